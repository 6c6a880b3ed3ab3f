/*
 * Forwards each call straight to the kernel through one stateless object shared by the whole
 * process. Nothing is retried, so short writes and EINTR reach the caller, who must handle them.
 */
#include "Platform/FileSystemCalls.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace velmora {

namespace {

class SystemFileSystemCalls final : public FileSystemCalls {
public:
    int openAt(int folder, const char* name, int flags, mode_t mode) override {
        return ::openat(folder, name, flags, mode);
    }
    ssize_t write(int fd, const void* data, std::size_t size) override { return ::write(fd, data, size); }
    int dataSync(int fd) override { return ::fdatasync(fd); }
    int sync(int fd) override { return ::fsync(fd); }
    int fileSystemSync(int fd) override { return ::syncfs(fd); }
    int renameAt(int fromFolder, const char* from, int toFolder, const char* to) override {
        // RENAME_NOREPLACE makes an occupied target fail with EEXIST instead of being overwritten,
        // with no gap between check and rename.
        return ::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE);
    }
    // Flags of 0 make it refuse a folder.
    int unlinkAt(int folder, const char* name) override { return ::unlinkat(folder, name, 0); }
};

}  // namespace

std::shared_ptr<FileSystemCalls> FileSystemCalls::system() {
    static const auto calls = std::make_shared<SystemFileSystemCalls>();
    return calls;
}

}  // namespace velmora
