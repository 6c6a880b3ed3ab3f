#include "Platform/NoCacheReader.hpp"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {

namespace {

// The kernel keeps the pages that a range only touches, so the range is
// widened to whole pages: a page that a read had to bring in was not cached
// before, and goes whole (length 0: to the end of the file).
void dropPages(int fd, std::int64_t offset, std::int64_t length) {
    static const std::int64_t page = [] {
        const long size = ::sysconf(_SC_PAGESIZE);
        return size > 0 ? static_cast<std::int64_t>(size) : 4096;
    }();
    const std::int64_t start = offset / page * page;
    const std::int64_t end = length == 0 ? 0 : (offset + length + page - 1) / page * page;
    ::posix_fadvise(fd, static_cast<off_t>(start), static_cast<off_t>(length == 0 ? 0 : end - start),
                    POSIX_FADV_DONTNEED);
}

}  // namespace

NoCacheReader::NoCacheReader(int fd, Access access) : fd_(fd), access_(access) {
    if (access_ != Access::whole) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_RANDOM);
}

NoCacheReader::~NoCacheReader() {
    // Large folios reach past the pages a read asked for, and a folio goes
    // only whole: a file that had to come from the disk leaves nothing of
    // itself behind.
    if (fromDisk_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_DONTNEED);
}

void NoCacheReader::fromDisk(std::int64_t offset, std::int64_t length) {
    if (access_ != Access::sequential || offset < dropFrom_) {
        fromDisk_ = true;
        dropPages(fd_, offset, length);
        return;
    }
    if (!fromDisk_) {
        fromDisk_ = true;
        dropFrom_ = offset;
    }
    // Only whole steps behind the reads go, so no folio is cut.
    const std::int64_t end = (offset + length) / dropStep * dropStep;
    if (end > dropFrom_) {
        dropPages(fd_, dropFrom_, end - dropFrom_);
        dropFrom_ = end;
    }
}

ssize_t NoCacheReader::read(void* buffer, std::size_t count, std::int64_t offset) {
    const auto at = static_cast<off_t>(offset);
    if (nowaitWorks_ && !fromDisk_) {
        iovec piece{buffer, count};
        for (;;) {
            // Never 0 for a range that is not cached (that is EAGAIN), so 0
            // is the end of the file.
            const ssize_t n = ::preadv2(fd_, &piece, 1, at, RWF_NOWAIT);
            if (n >= 0) return n;
            if (errno == EINTR) continue;
            if (errno == EOPNOTSUPP || errno == ENOSYS || errno == EINVAL) {
                nowaitWorks_ = false;
            } else if (errno != EAGAIN) {
                return -1;
            }
            break;  // from the disk (or a blocking read reports the real error)
        }
    }
    if (access_ == Access::sequential && !fromDisk_) ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, count, at);
        if (n < 0 && errno == EINTR) continue;
        if (n > 0) fromDisk(offset, n);
        return n;
    }
}

}  // namespace velmora
