// An open file descriptor that closes itself, once, when its holder goes.
#pragma once

namespace velmora {

class FileDescriptor {
public:
    FileDescriptor() = default;
    // Takes `fd` over; a negative value stands for "nothing open".
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    // Closes the descriptor; errno is left as it was, so callers may read it after.
    ~FileDescriptor();

    FileDescriptor(FileDescriptor&& other) noexcept;
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const noexcept { return fd_; }
    bool valid() const noexcept { return fd_ >= 0; }

private:
    void reset() noexcept;

    int fd_ = -1;
};

}  // namespace velmora
