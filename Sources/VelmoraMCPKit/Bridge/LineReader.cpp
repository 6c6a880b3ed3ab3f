#include "Bridge/LineReader.hpp"

#include <unistd.h>

#include <cerrno>

#include "Protocol/UTF8.hpp"

namespace velmora {

LineReader::LineReader(int fd) : fd_(fd), chunk_(chunkBytes, 0) {}

std::optional<std::string> LineReader::next() {
    std::size_t end;
    while ((end = buffer_.find('\n', scanned_)) == std::string::npos) {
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
    std::string line = buffer_.substr(0, end);
    buffer_.erase(0, end + 1);
    scanned_ = 0;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return UTF8::repaired(line);
}

}  // namespace velmora
