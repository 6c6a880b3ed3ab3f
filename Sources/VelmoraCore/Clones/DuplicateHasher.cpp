#include "Clones/DuplicateHasher.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "Clones/DuplicateReadError.hpp"
#include "Platform/NoCacheReader.hpp"

namespace velmora::DuplicateHasher {

namespace {

struct FreeBuffer {
    void operator()(std::uint8_t* buffer) const { std::free(buffer); }
};

// The block buffers of this thread, made once and never cleared: each call
// reads into them before it looks at them. Two, for the two sides of a
// comparison. Each starts a page: a warm file read into a buffer that is
// not aligned to 64 bytes was read and hashed at about 60 % of the pace
// (the kernel's copy out of the page cache, on an AMD EPYC), and where the
// allocator puts a buffer of 128 KiB depends on what it was asked before.
std::uint8_t* scratch(int which) {
    constexpr std::size_t page = 4096;
    static_assert(blockBytes % page == 0);
    thread_local std::unique_ptr<std::uint8_t[], FreeBuffer> buffers[2];
    auto& buffer = buffers[which];
    if (!buffer) {
        buffer.reset(
            static_cast<std::uint8_t*>(std::aligned_alloc(page, static_cast<std::size_t>(blockBytes))));
        if (!buffer) throw std::bad_alloc();
    }
    return buffer.get();
}

// Reads until the buffer is full or the file ends; -1 on a read error.
ssize_t fill(int fd, std::uint8_t* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n = ::read(fd, buffer + filled, size - filled);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(filled);
}

// The same through a reader, from `offset`.
ssize_t fill(NoCacheReader& reader, std::int64_t offset, std::uint8_t* buffer, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n =
            reader.read(buffer + filled, size - filled, offset + static_cast<std::int64_t>(filled));
        if (n < 0) return -1;
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(filled);
}

std::int64_t sizeOf(int fd, const std::string& label) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) throw DuplicateReadError::unreadable(label);
    return st.st_size;
}

// The opening of `open` up to its check, its status in `st`; the descriptor
// is still non-blocking, which reads of a regular file do not heed.
FileDescriptor openRegular(const std::string& path, struct stat& st) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) throw DuplicateReadError::unreadable(path);
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) throw DuplicateReadError::unreadable(path);
    return fd;
}

}  // namespace

FileDescriptor open(const std::string& path) {
    struct stat st {};
    FileDescriptor fd = openRegular(path, st);
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) throw DuplicateReadError::unreadable(path);
    return fd;
}

Digest partialHash(const std::string& path, std::int64_t size) {
    struct stat st {};
    const FileDescriptor fd = openRegular(path, st);
    if (st.st_size != size) throw DuplicateReadError::unreadable(path);
    // Two edges are two places; a file up to twice the edge is read whole, in
    // order, and one up to the edge by one read (when it is not cut short).
    const auto access = size > 2 * edgeBytes ? NoCacheReader::Access::random
                        : size > edgeBytes   ? NoCacheReader::Access::sequential
                                             : NoCacheReader::Access::whole;
    NoCacheReader reader(fd.get(), access);
    std::uint8_t* buffer = scratch(0);
    SHA256 hash;
    const auto add = [&](std::int64_t offset, std::int64_t count) {
        const ssize_t n = fill(reader, offset, buffer, static_cast<std::size_t>(count));
        if (n < 0) throw DuplicateReadError::unreadable(path);
        hash.update(buffer, static_cast<std::size_t>(n));
    };
    if (size > 2 * edgeBytes) {
        add(0, edgeBytes);
        add(size - edgeBytes, edgeBytes);
    } else {
        for (std::int64_t offset = 0; offset < size; offset += std::min(edgeBytes, size - offset)) {
            add(offset, std::min(edgeBytes, size - offset));
        }
    }
    return hash.finish();
}

std::optional<Digest> fullHash(const std::string& path, const std::function<bool()>& isCancelled,
                               const std::function<void(std::int64_t)>& progress) {
    struct stat st {};
    const FileDescriptor fd = openRegular(path, st);
    if (isCancelled && isCancelled()) return std::nullopt;
    NoCacheReader reader(fd.get(), NoCacheReader::Access::sequential);
    // Each block is hashed before the callbacks run, so they may hash too.
    std::uint8_t* buffer = scratch(0);
    SHA256 hash;
    std::int64_t offset = 0;
    for (;;) {
        const ssize_t n = reader.read(buffer, static_cast<std::size_t>(blockBytes), offset);
        if (n < 0) throw DuplicateReadError::unreadable(path);
        if (n == 0) return hash.finish();
        hash.update(buffer, static_cast<std::size_t>(n));
        offset += n;
        if (progress) progress(n);
        if (isCancelled && isCancelled()) return std::nullopt;
    }
}

bool compare(int fd, const std::string& label, const std::string& path) {
    const FileDescriptor other = open(path);
    const std::int64_t size = sizeOf(fd, label);
    if (size != sizeOf(other.get(), path)) return false;
    NoCacheReader reader(other.get(), NoCacheReader::Access::sequential);
    std::uint8_t* left = scratch(0);
    std::uint8_t* right = scratch(1);
    const auto block = static_cast<std::size_t>(blockBytes);
    std::int64_t offset = 0;
    for (;;) {
        const ssize_t a = fill(fd, left, block);
        if (a < 0) throw DuplicateReadError::unreadable(label);
        const ssize_t b = fill(reader, offset, right, block);
        if (b < 0) throw DuplicateReadError::unreadable(path);
        offset += b;
        if (a != b) return false;
        if (a == 0) return true;
        if (std::memcmp(left, right, static_cast<std::size_t>(a)) != 0) return false;
    }
}

bool sameContents(const std::string& first, const std::string& second) {
    const FileDescriptor fd = open(first);
    return compare(fd.get(), first, second);
}

bool sameContents(int fd, const std::string& path) {
    const FileDescriptor copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (copy.get() < 0 || ::lseek(copy.get(), 0, SEEK_SET) != 0) throw DuplicateReadError::unreadable(path);
    return compare(copy.get(), "clone", path);
}

}  // namespace velmora::DuplicateHasher
