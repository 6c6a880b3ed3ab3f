// The line diff behind the review of a configuration edit: a longest common
// subsequence over whole lines, bounded so a huge file cannot stall the
// review (beyond the limits every old line is removed, every new one added).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Agents/DiffLine.hpp"

namespace velmora::LineDiff {

inline constexpr std::size_t maxLines = 4000;
inline constexpr std::size_t maxCells = 4'000'000;

// The lines of the text; a final line feed adds no empty line.
std::vector<std::string> lines(std::string_view text);

// The rows turning `oldText` into `newText`; on a tie the removal comes first.
std::vector<DiffLine> diff(std::string_view oldText, std::string_view newText);

}  // namespace velmora::LineDiff
