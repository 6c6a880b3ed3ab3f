#include "Platform/NoCacheReader.hpp"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

NoCacheReader::NoCacheReader(int fd, Access access) : fd_(fd), access_(access) {
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
}

NoCacheReader::~NoCacheReader() {
    // What the read-ahead fetched past the last read (length 0: to the end).
    if (access_ == Access::sequential && fromDisk_) ::posix_fadvise(fd_, end_, 0, POSIX_FADV_DONTNEED);
}

ssize_t NoCacheReader::read(void* buffer, std::size_t count, std::int64_t offset) {
    const auto at = static_cast<off_t>(offset);
    if (nowaitWorks_ && !(access_ == Access::sequential && fromDisk_)) {
        iovec piece{buffer, count};
        for (;;) {
            // Never 0 for a range that is not cached (that is EAGAIN), so 0
            // is the end of the file.
            const ssize_t n = ::preadv2(fd_, &piece, 1, at, RWF_NOWAIT);
            if (n >= 0) {
                end_ = offset + n;
                return n;
            }
            if (errno == EINTR) continue;
            if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL)
                nowaitWorks_ = false;
            else if (errno != EAGAIN)
                return -1;
            break;  // from the disk (or a blocking read reports the real error)
        }
    }
    if (access_ == Access::sequential && !fromDisk_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_NORMAL);
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) {
            fromDisk_ = true;
            ::posix_fadvise(fd_, at, static_cast<off_t>(n), POSIX_FADV_DONTNEED);
            end_ = offset + n;
        }
        return n;
    }
}

}  // namespace velmora
