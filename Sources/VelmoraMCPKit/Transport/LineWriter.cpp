#include "Transport/LineWriter.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "Transport/Log.hpp"

namespace velmora {

LineWriter::LineWriter(int fileDescriptor, bool ownsDescriptor)
    : fileDescriptor_(fileDescriptor), ownsDescriptor_(ownsDescriptor) {}

bool LineWriter::write(std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + 1);
    bytes.append(line);
    bytes += '\n';

    std::lock_guard guard(lock_);
    if (closed_) return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fileDescriptor_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            Log::error("write failed on fd " + std::to_string(fileDescriptor_) + ": " + std::strerror(errno));
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

void LineWriter::close() {
    std::lock_guard guard(lock_);
    if (closed_) return;
    closed_ = true;
    if (ownsDescriptor_) ::close(fileDescriptor_);
}

}  // namespace velmora
