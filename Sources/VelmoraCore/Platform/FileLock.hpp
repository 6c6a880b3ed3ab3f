// An exclusive flock on a lock file, held from construction to destruction,
// so that a read-change-write of a shared file by two processes (the app and
// velmora-scan) happens one after the other and loses neither change.
#pragma once

#include <filesystem>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

class FileLock {
public:
    // Opens (creating it 0600, never through a link) the lock file and waits
    // for the exclusive lock. Throws std::filesystem::filesystem_error when
    // the file cannot be opened or locked.
    explicit FileLock(const std::filesystem::path& file);
    // Closing the descriptor releases the lock.
    ~FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    FileDescriptor fd_;
};

}  // namespace velmora
