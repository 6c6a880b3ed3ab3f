/*
 * Reads a file in a single pass: it opens the path, checks on the open descriptor what kind of
 * file it is and how large, then reads to end of file into a buffer that cannot outgrow the limit
 * by more than one byte.
 */
#include "Platform/BoundedRead.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "Platform/FileDescriptor.hpp"

namespace velmora {

std::string readBounded(const std::string& path, std::size_t limit) {
    const auto fail = [&](int error) {
        throw std::filesystem::filesystem_error("read", path,
                                                std::error_code(error, std::generic_category()));
    };
    // Non-blocking, so that a FIFO put in the file's place cannot stall a run.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC));
    if (!file.valid()) fail(errno);
    struct stat info {};
    // The checks use the descriptor, not the path, so they describe the very file that is read
    // even if the path is replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) fail(errno);
    if (S_ISDIR(info.st_mode)) fail(EISDIR);
    if (!S_ISREG(info.st_mode)) fail(EINVAL);
    if (static_cast<std::uint64_t>(info.st_size) > limit) fail(EFBIG);
    // One byte past the limit tells a file that grew since fstat.
    std::string bytes(std::min<std::uint64_t>(static_cast<std::uint64_t>(info.st_size), limit) + 1, '\0');
    std::size_t used = 0;
    while (true) {
        if (used == bytes.size()) {
            if (used > limit) break;
            // With a limit of 100 and a size of 10 the buffer starts at 11 bytes; if the file
            // grew, it becomes 22, 44, 88 and at last 101.
            bytes.resize(std::min<std::size_t>(limit + 1, bytes.size() * 2));
        }
        const auto n = ::read(file.get(), bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    if (used > limit) fail(EFBIG);
    bytes.resize(used);
    return bytes;
}

}  // namespace velmora
