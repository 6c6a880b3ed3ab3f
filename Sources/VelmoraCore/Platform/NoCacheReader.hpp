// Reads one open file without filling the page cache, as a descriptor with
// caching turned off reads: what the cache already holds is read from it and
// stays there, and what has to come from the disk is dropped again
// (POSIX_FADV_DONTNEED) once it is read. So a file that was warm before stays
// warm, and a cold one leaves nothing behind. Whether a range is cached is
// learnt by reading it with RWF_NOWAIT first; where the file system cannot
// tell, every read counts as one from the disk.
//
// Read-ahead stays off while the reads find the cache warm, so that nothing
// is brought in beyond what is asked for. A sequential reader turns it on at
// its first read that needs the disk, reads everything after from the disk
// and drops it, and drops what the read-ahead fetched past its last read when
// it goes; a random reader keeps it off.
//
// One reader per descriptor, used by one thread; it does not own the
// descriptor and never moves its file offset.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>

namespace velmora {

class NoCacheReader {
public:
    enum class Access { sequential, random };

    NoCacheReader(int fd, Access access);
    ~NoCacheReader();
    NoCacheReader(const NoCacheReader&) = delete;
    NoCacheReader& operator=(const NoCacheReader&) = delete;

    // As pread: up to `count` bytes at `offset` (possibly fewer), 0 at the
    // end of the file, -1 with errno set on a read error.
    ssize_t read(void* buffer, std::size_t count, std::int64_t offset);

    // Whether any read so far needed the disk.
    bool readFromDisk() const { return fromDisk_; }

private:
    int fd_;
    Access access_;
    bool fromDisk_ = false;
    bool nowaitWorks_ = true;
    std::int64_t end_ = 0;  // the end of the last read
};

}  // namespace velmora
