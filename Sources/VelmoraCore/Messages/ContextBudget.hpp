// The share of a model's context that one tool result may fill, and the
// trimmer that cuts a tool result to whole lines within a character budget,
// so a model never sees half a line or half a quoted path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct ContextBudget {
    static constexpr std::int64_t charsPerToken = 3;

    std::int64_t contextTokens = 4096;
    std::int64_t reservedTokens = 0;
    std::int64_t maxToolCalls = 1;

    // A context of 0 or less counts as 4096 tokens, fewer than one call as one.
    ContextBudget(std::int64_t contextTokens, std::int64_t reservedTokens, std::int64_t maxToolCalls);

    // (context - reserved) / calls, at least 250.
    std::int64_t toolOutputTokens() const;
    std::int64_t toolOutputChars() const { return toolOutputTokens() * charsPerToken; }

    // Characters / 3, rounded up.
    static std::int64_t estimateTokens(std::string_view text);

    // The leading lines that fit (each costs its characters plus a line
    // break), then "(k more line(s) omitted to fit)" when some did not;
    // joined with "\n".
    static std::string trim(const std::vector<std::string>& lines, std::int64_t maxChars);

    bool operator==(const ContextBudget&) const = default;
};

}  // namespace velmora
