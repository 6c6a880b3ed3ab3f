#include "Tools/TextChart.hpp"

#include <algorithm>
#include <cmath>

#include "Model/ByteUnits.hpp"
#include "Query/PromptFormat.hpp"
#include "Tools/Human.hpp"

namespace velmora::TextChart {
namespace {

const char* const eighths[] = {"", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};
constexpr const char* fullCell = "\u2588";
constexpr const char* emptyCell = "\u2591";
constexpr const char* chartCutMark = "\u2026";

std::string padRight(std::string text, std::size_t width) {
    const auto count = PromptFormat::characterCount(text);
    if (count < width) text.append(width - count, ' ');
    return text;
}

std::string labelCell(const std::string& label) {
    std::string text = Human::name(label);
    if (PromptFormat::characterCount(text) > labelWidth) return PromptFormat::prefix(text, labelWidth - 1) + chartCutMark;
    return padRight(std::move(text), labelWidth);
}

}  // namespace

std::string bar(std::int64_t value, std::int64_t total, int width) {
    if (value < 1 || total < 1) return "";
    const double cells = width * std::min(static_cast<double>(value) / static_cast<double>(total), 1.0);
    const int whole = static_cast<int>(cells);
    const int eighth = static_cast<int>((cells - whole) * 8);
    std::string text;
    for (int i = 0; i < whole; ++i) text += fullCell;
    text += eighths[std::clamp(eighth, 0, 7)];
    return text.empty() ? eighths[1] : text;
}

std::vector<std::string> bars(std::vector<Row> rows, std::size_t maxRows) {
    std::erase_if(rows, [](const Row& r) { return r.bytes <= 0; });
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.bytes > b.bytes; });
    if (rows.size() > maxRows) rows.resize(maxRows);
    if (rows.empty()) return {};

    const std::int64_t total = rows.front().bytes;
    std::vector<std::string> sizes;
    std::size_t sizeWidth = 0;
    for (const auto& row : rows) {
        sizes.push_back(ByteUnits::format(row.bytes, " "));
        sizeWidth = std::max(sizeWidth, PromptFormat::characterCount(sizes.back()));
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string line = labelCell(rows[i].label) + "  " + padRight(bar(rows[i].bytes, total, barWidth), barWidth) + "  ";
        line.append(sizeWidth - PromptFormat::characterCount(sizes[i]), ' ');
        line += sizes[i];
        if (rows[i].tag) line += "  " + *rows[i].tag;
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string meter(const std::string& label, double fraction, const std::string& tag) {
    int filled = 0;
    if (!std::isnan(fraction) && fraction >= 0) filled = static_cast<int>(std::round(std::min(fraction, 1.0) * barWidth));
    std::string cells;
    for (int i = 0; i < barWidth; ++i) cells += i < filled ? fullCell : emptyCell;
    return padRight(label, labelWidth) + "  " + cells + "  " + tag;
}

}  // namespace velmora::TextChart
