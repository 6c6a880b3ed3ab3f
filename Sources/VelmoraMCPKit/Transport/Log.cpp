/*
 * Builds each diagnostic as one string and hands it straight to descriptor 2; error and info
 * differ only in the level word.
 */
#include "Transport/Log.hpp"

#include <unistd.h>

#include <cerrno>

namespace velmora {

std::string Log::component = "velmora-mcp";

void Log::error(std::string_view message) { write("error", message); }

void Log::info(std::string_view message) { write("info", message); }

void Log::write(std::string_view level, std::string_view message) {
    std::string line;
    // The fixed characters come to 5 (two before the level, two after it and the line feed), so 6
    // is room enough.
    line.reserve(component.size() + level.size() + message.size() + 6);
    line += component;
    line += " [";
    line += level;
    line += "] ";
    line += message;
    line += '\n';
    // One write request per line; a line that cannot be written is dropped.
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        const ssize_t n = ::write(2, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace velmora
