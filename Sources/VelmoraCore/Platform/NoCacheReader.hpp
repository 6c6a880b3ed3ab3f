// Reads one open file without filling the page cache, as a descriptor with
// caching turned off reads: what the cache already holds is read from it and
// stays there, and what has to come from the disk is dropped again
// (POSIX_FADV_DONTNEED) once it is read. So a file that was warm before stays
// warm, and a cold one leaves nothing behind. Whether a range is cached is
// learnt by reading it with RWF_NOWAIT first; where the file system cannot
// tell, every read counts as one from the disk.
//
// Read-ahead stays off while the reads find the cache warm, so that nothing
// is brought in beyond what is asked for. From the first read that needs the
// disk on, every later read counts as one from the disk too: what it finds
// cached then is what the reader itself brought in (read-ahead, or a large
// folio that reaches past the range asked for). A sequential reader turns
// read-ahead on at that point, as wide as the kernel reads ahead for a file
// read in order (POSIX_FADV_SEQUENTIAL). A random or whole reader drops each
// read from the disk at once. A sequential one drops what it read behind
// itself, up to each multiple of `dropStep` it passes: the kernel drops a
// folio only whole, and large folios (up to 2 MiB) lie inside one step, where
// a drop of each 128 KiB read alone freed none of them, so the cache grew
// by the whole file while the drops slowed every read (a cold 1 GiB
// comparison took twice as long). When the reader goes, a file that had to
// come from the disk is dropped whole: what lies past the last step, and a
// folio straddling where the disk reads began.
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
    // whole: each read asks for all of the file from its offset on, so that
    // read-ahead, which stops at the end of the file, brings in nothing
    // beyond it; the reader leaves read-ahead as it is (one system call less
    // for a small file read at once).
    enum class Access { sequential, random, whole };

    // How far a sequential reader gets before it drops what it read behind
    // it (a multiple of the largest folio the page cache makes).
    static constexpr std::int64_t dropStep = 8 * 1'048'576;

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
    void fromDisk(std::int64_t offset, std::int64_t length);

    int fd_;
    Access access_;
    bool fromDisk_ = false;
    bool nowaitWorks_ = true;
    // A sequential reader's disk reads that are not dropped yet begin here.
    std::int64_t dropFrom_ = 0;
};

}  // namespace velmora
