#include "Bridge/LineReader.hpp"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "Protocol/UTF8.hpp"

namespace velmora {

LineReader::LineReader(int fd) : fd_(fd), chunk_(chunkBytes, 0) {}

std::optional<std::string> LineReader::next() {
    std::size_t end;
    while ((end = buffer_.find('\n', scanned_)) == std::string::npos) {
        // The lines handed out leave before more is read, once per read
        // rather than once per line: a burst of long lines is not moved
        // again for every line taken from its front.
        if (start_ > 0) {
            buffer_.erase(0, start_);
            start_ = 0;
        }
        scanned_ = buffer_.size();
        if (buffer_.size() > maxBufferedBytes) return std::nullopt;
        const ssize_t n = ::read(fd_, chunk_.data(), chunk_.size());
        if (n > 0) {
            buffer_.append(chunk_.data(), static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return std::nullopt;
    }
    std::string_view line(buffer_.data() + start_, end - start_);
    start_ = end + 1;
    scanned_ = start_;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return UTF8::repaired(line);
}

}  // namespace velmora
