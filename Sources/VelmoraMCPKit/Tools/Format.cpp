#include "Tools/Format.hpp"

#include <cmath>

#include <fmt/format.h>

namespace velmora::Format {

std::string bytes(std::int64_t n) {
    double value = static_cast<double>(n);
    if (std::fabs(value) < 1000) return std::to_string(n) + " B";
    static const char* const units[] = {"KB", "MB", "GB", "TB", "PB"};
    std::size_t unit = 0;
    value /= 1000;
    while (std::fabs(value) >= 1000 && unit + 1 < std::size(units)) {
        value /= 1000;
        ++unit;
    }
    return fmt::format("{:.2f} {}", value, units[unit]);
}

}  // namespace velmora::Format
