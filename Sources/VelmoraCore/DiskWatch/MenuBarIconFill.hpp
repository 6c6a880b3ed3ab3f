// How full each of the five tiles of the tray glyph is drawn for the used
// fraction of the disk, in a given number of steps.
#pragma once

#include <array>
#include <optional>

namespace velmora::MenuBarIconFill {

inline constexpr int tileCount = 5;

// The fill (0 to 1) of each tile, left to right.
std::array<double, tileCount> tileFills(double fraction, int steps);
// The first tile that is not full; absent when all are.
std::optional<int> activeTile(double fraction, int steps);

}  // namespace velmora::MenuBarIconFill
