#include "Platform/RegularFileReading.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "Platform/FileDescriptor.hpp"

namespace velmora::RegularFileReading {

namespace {

// O_NONBLOCK for the open, the type checked on the descriptor, then blocking
// reads again.
FileDescriptor openRegular(const std::string& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) return file;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileDescriptor();
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return FileDescriptor();
    return file;
}

// Up to `count` bytes, or nothing on a read error.
std::optional<std::string> readUpTo(int fd, std::size_t count) {
    std::string bytes(count, '\0');
    std::size_t used = 0;
    while (used < count) {
        const auto n = ::read(fd, bytes.data() + used, count - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace

std::optional<std::string> whole(const std::string& path, std::size_t limit) {
    const FileDescriptor file = openRegular(path);
    if (!file.valid()) return std::nullopt;
    // One byte past the limit tells a file too large.
    auto bytes = readUpTo(file.get(), limit + 1);
    if (!bytes || bytes->size() > limit) return std::nullopt;
    return bytes;
}

std::optional<std::string> prefix(const std::string& path, std::size_t count) {
    const FileDescriptor file = openRegular(path);
    if (!file.valid()) return std::nullopt;
    return readUpTo(file.get(), count);
}

}  // namespace velmora::RegularFileReading
