// Takes and holds an exclusive flock on a lock file.
#include "Platform/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace velmora {

FileLock::FileLock(const std::filesystem::path& file) : fd_(opened(file)) {
    // Without LOCK_NB this returns true or throws, so the result needs no test; on a throw the
    // finished fd_ closes the file.
    locked(fd_, LOCK_EX, file);
}

std::optional<FileLock> FileLock::tryTake(const std::filesystem::path& file) {
    FileDescriptor fd = opened(file);
    if (!locked(fd, LOCK_EX | LOCK_NB, file)) return std::nullopt;
    // The flock belongs to the open file, not to the object holding its number, so moving the
    // descriptor keeps the lock.
    return FileLock(std::move(fd));
}

bool FileLock::isNamedBy(const std::filesystem::path& file) const {
    struct stat locked {};
    struct stat named {};
    // Inode numbers are unique only within one device, so both must match; a failed call also
    // gives false.
    return ::fstat(fd_.get(), &locked) == 0 && ::lstat(file.c_str(), &named) == 0 &&
           locked.st_dev == named.st_dev && locked.st_ino == named.st_ino;
}

FileDescriptor FileLock::opened(const std::filesystem::path& file) {
    // An existing file is not truncated, and 0600 matters only when the file is created here.
    FileDescriptor fd(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (!fd.valid()) {
        throw std::filesystem::filesystem_error("cannot open the lock file", file,
                                                std::error_code(errno, std::generic_category()));
    }
    return fd;
}

bool FileLock::locked(const FileDescriptor& fd, int operation, const std::filesystem::path& file) {
    while (::flock(fd.get(), operation) != 0) {
        // A signal ended the wait, so ask again.
        if (errno == EINTR) continue;
        if (errno == EWOULDBLOCK && (operation & LOCK_NB) != 0) return false;
        throw std::filesystem::filesystem_error("cannot lock the file", file,
                                                std::error_code(errno, std::generic_category()));
    }
    return true;
}

}  // namespace velmora
