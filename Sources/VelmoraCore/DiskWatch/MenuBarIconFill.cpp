// The tray glyph's tile fills.
#include "DiskWatch/MenuBarIconFill.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::MenuBarIconFill {

std::array<double, tileCount> tileFills(double fraction, int steps) {
    double f = std::isfinite(fraction) && fraction > 0 ? std::min(fraction, 1.0) : 0.0;
    const int s = std::max(steps, 1);
    const double level = std::floor(f * s);
    const double perTile = static_cast<double>(s) / tileCount;
    std::array<double, tileCount> fills{};
    for (int i = 0; i < tileCount; ++i) fills[static_cast<std::size_t>(i)] = std::clamp(level / perTile - i, 0.0, 1.0);
    return fills;
}

std::optional<int> activeTile(double fraction, int steps) {
    const auto fills = tileFills(fraction, steps);
    for (int i = 0; i < tileCount; ++i) {
        if (fills[static_cast<std::size_t>(i)] < 1) return i;
    }
    return std::nullopt;
}

}  // namespace velmora::MenuBarIconFill
