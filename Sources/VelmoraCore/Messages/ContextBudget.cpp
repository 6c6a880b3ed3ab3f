/*
 * Divides a model's context among its tool calls and cuts a result to whole lines; lengths are
 * counted by PromptFormat::characterCount, not in bytes.
 */
#include "Messages/ContextBudget.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "Query/PromptFormat.hpp"

namespace velmora {

// The reserve is kept as given. One larger than the context makes the share negative, which the
// floor in toolOutputTokens() absorbs.
ContextBudget::ContextBudget(std::int64_t contextTokens, std::int64_t reservedTokens, std::int64_t maxToolCalls)
    : contextTokens(contextTokens <= 0 ? 4096 : contextTokens),
      reservedTokens(reservedTokens),
      maxToolCalls(maxToolCalls < 1 ? 1 : maxToolCalls) {}

std::int64_t ContextBudget::toolOutputTokens() const {
    // A context of 4096 with 1096 reserved and 4 calls gives 750 tokens each.
    return std::max<std::int64_t>((contextTokens - reservedTokens) / maxToolCalls, 250);
}

std::int64_t ContextBudget::estimateTokens(std::string_view text) {
    return (static_cast<std::int64_t>(PromptFormat::characterCount(text)) + 2) / 3;
}

std::string ContextBudget::trim(const std::vector<std::string>& lines, std::int64_t maxChars) {
    std::string text;
    std::int64_t used = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t cost = static_cast<std::int64_t>(PromptFormat::characterCount(lines[i])) + 1;
        // The closing note is not charged to the budget, so the text may exceed maxChars by its
        // length.
        if (used + cost > maxChars) {
            const std::size_t left = lines.size() - i;
            if (!text.empty()) text += '\n';
            text += fmt::format("({} more line{} omitted to fit)", left, left == 1 ? "" : "s");
            return text;
        }
        if (i > 0) text += '\n';
        text += lines[i];
        used += cost;
    }
    return text;
}

}  // namespace velmora
