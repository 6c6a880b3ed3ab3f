// Fixed-width text charts for the summaries: bar rows of byte sizes and a
// twelve-cell meter. Widths count user-perceived characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::TextChart {

struct Row {
    std::string label;
    std::int64_t bytes = 0;
    std::optional<std::string> tag;
};

inline constexpr std::size_t labelWidth = 22;
inline constexpr int barWidth = 12;

// One line per positive row, largest first, at most `maxRows`.
std::vector<std::string> bars(std::vector<Row> rows, std::size_t maxRows);

// Whole cells of "█" and one partial eighth; a positive value far smaller
// than the total still shows "▏".
std::string bar(std::int64_t value, std::int64_t total, int width);

// label, twelve cells of "█" and "░", tag.
std::string meter(const std::string& label, double fraction, const std::string& tag);

}  // namespace velmora::TextChart
