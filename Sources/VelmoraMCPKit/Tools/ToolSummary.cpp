#include "Tools/ToolSummary.hpp"

#include <algorithm>

#include "Query/PromptFormat.hpp"

namespace velmora {
namespace {

constexpr std::size_t maxLines = 3;
constexpr std::size_t maxChartRows = 6;
constexpr std::size_t maxWidth = 100;
constexpr const char* fence = "```";

std::string cut(const std::string& text) {
    if (PromptFormat::characterCount(text) <= maxWidth) return text;
    return PromptFormat::prefix(text, maxWidth - 1) + "\u2026";
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string ToolSummary::text() const {
    std::vector<std::string> elements{cut(headline)};
    for (std::size_t i = 0; i < std::min(lines.size(), maxLines); ++i) elements.push_back(cut(lines[i]));
    if (!chart.empty()) {
        elements.push_back(fence);
        for (std::size_t i = 0; i < std::min(chart.size(), maxChartRows); ++i) elements.push_back(cut(chart[i]));
        elements.push_back(fence);
    }
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) joined += (i ? "\n" : "") + elements[i];
    replaceAll(joined, "\u2014", "-");
    replaceAll(joined, "\u2013", "-");
    return joined;
}

}  // namespace velmora
