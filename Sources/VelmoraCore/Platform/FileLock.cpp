// Waits for and holds an exclusive flock on a lock file.
#include "Platform/FileLock.hpp"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <system_error>

namespace velmora {

FileLock::FileLock(const std::filesystem::path& file)
    : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {
    if (!fd_.valid()) {
        throw std::filesystem::filesystem_error("cannot open the lock file", file,
                                                std::error_code(errno, std::generic_category()));
    }
    while (::flock(fd_.get(), LOCK_EX) != 0) {
        if (errno == EINTR) continue;
        throw std::filesystem::filesystem_error("cannot lock the file", file,
                                                std::error_code(errno, std::generic_category()));
    }
}

}  // namespace velmora
