/*
 * Renders a digest as plain text within fixed limits: each element is cut by itself, then all are
 * joined and long dashes become hyphens.
 */
#include "Tools/ToolSummary.hpp"

#include <algorithm>

#include "Query/PromptFormat.hpp"

namespace velmora {
namespace {

constexpr std::size_t maxLines = 3;
constexpr std::size_t maxChartRows = 6;
constexpr std::size_t maxWidth = 100;
constexpr const char* fence = "```";

// Counts characters, not bytes: 100 pass unchanged, while 101 become the first 99 and an ellipsis.
std::string cutSummary(const std::string& text) {
    if (PromptFormat::characterCount(text) <= maxWidth) return text;
    return PromptFormat::prefix(text, maxWidth - 1) + "\u2026";
}

// The search resumes behind the inserted text, so a replacement is never matched again. `from`
// must not be empty, or the loop would not end.
void replaceText(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string ToolSummary::text() const {
    std::vector<std::string> elements{cutSummary(headline)};
    for (std::size_t i = 0; i < std::min(lines.size(), maxLines); ++i) elements.push_back(cutSummary(lines[i]));
    // An empty chart leaves out the fences as well.
    if (!chart.empty()) {
        elements.push_back(fence);
        for (std::size_t i = 0; i < std::min(chart.size(), maxChartRows); ++i) elements.push_back(cutSummary(chart[i]));
        elements.push_back(fence);
    }
    std::string joined;
    for (std::size_t i = 0; i < elements.size(); ++i) joined += (i ? "\n" : "") + elements[i];
    replaceText(joined, "\u2014", "-");
    replaceText(joined, "\u2013", "-");
    return joined;
}

}  // namespace velmora
