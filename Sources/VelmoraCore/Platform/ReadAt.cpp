/*
 * Repeats positioned reads until the count is reached or the file ends, since one call may return
 * less.
 */
#include "Platform/ReadAt.hpp"

#include <unistd.h>

#include <cerrno>

namespace velmora {

std::optional<std::string> readAt(int fd, std::int64_t offset, std::size_t count) {
    std::string data(count, '\0');
    std::size_t filled = 0;
    while (filled < data.size()) {
        const ssize_t n =
            ::pread(fd, data.data() + filled, data.size() - filled, offset + static_cast<off_t>(filled));
        if (n < 0) {
            // A signal interrupted the call before any data arrived, so the same range is asked
            // for again.
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        filled += static_cast<std::size_t>(n);
    }
    data.resize(filled);
    return data;
}

}  // namespace velmora
