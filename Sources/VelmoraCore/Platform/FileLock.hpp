// An exclusive flock on a lock file, held from construction to destruction,
// so that a read-change-write of a shared file by two processes (the app and
// velmora-scan) happens one after the other and loses neither change, or
// that work which must not run twice at once finds out that it would.
#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class FileLock {
public:
    // Opens (creating it 0600, never through a link) the lock file and waits
    // for the exclusive lock. Throws std::filesystem::filesystem_error when
    // the file cannot be opened or locked.
    explicit FileLock(const std::filesystem::path& file);
    // The lock taken without waiting: nothing while another holder (in this
    // process or another) has it. Throws as the constructor does.
    static std::optional<FileLock> tryTake(const std::filesystem::path& file);
    // Whether `file` names the locked file now (its link not followed): a
    // lock file removed or replaced since it was opened names another one,
    // and a lock on the old file no longer keeps anyone out.
    bool isNamedBy(const std::filesystem::path& file) const;
    // Closing the descriptor releases the lock.
    ~FileLock() = default;
    FileLock(FileLock&&) = default;
    FileLock& operator=(FileLock&&) = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(FileDescriptor fd) : fd_(std::move(fd)) {}
    static FileDescriptor opened(const std::filesystem::path& file);
    // flock(operation) until it is not interrupted; false when it would
    // block (LOCK_NB); throws on any other failure.
    static bool locked(const FileDescriptor& fd, int operation, const std::filesystem::path& file);

    FileDescriptor fd_;
};

}  // namespace velmora
