/*
 * Keeps an flock on an open descriptor for as long as the object holds the lock; `fd_` is the
 * whole state, with -1 meaning not held. Probing opens the file separately.
 */
#include "Platform/JournalLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

JournalLock::JournalLock(std::filesystem::path file) : file_(std::move(file)) {}

JournalLock::~JournalLock() {
    release();
}

bool JournalLock::tryAcquire() {
    if (fd_ >= 0) return true;
    const int fd = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void JournalLock::release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

bool JournalLock::isHeld(const std::filesystem::path& file) {
    // flock belongs to the open file, not the process, so this fresh descriptor also conflicts
    // with a lock held in this process.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    bool held = false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        // Other flock failures do not count as held.
        held = errno == EWOULDBLOCK;
    } else {
        ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return held;
}

}  // namespace velmora
