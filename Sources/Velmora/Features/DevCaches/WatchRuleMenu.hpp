// What the bell menu of a tool's header shows for its watch rule: the limits
// it offers, whether the tool is over its limit, the face's symbol, label and
// colour, and its help and accessible texts. Pure rules over the rule's limit
// (none without a rule) and the tool's current total as the page shows it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora::WatchRuleMenu {

// How many ladder limits above the current total the menu offers.
inline constexpr int suggestedCount = 4;

// The first four ladder limits above the total, with the current limit added
// when it is not among them, in ascending order.
std::vector<std::int64_t> choices(std::optional<std::int64_t> limit, std::int64_t totalBytes);
// Over when a limit exists and the total is at or above it.
bool isOver(std::optional<std::int64_t> limit, std::int64_t totalBytes);

// "Over 5.00 GB": a limit's menu entry.
std::string choiceTitle(std::int64_t bytes);
// "bell" without a rule, "bell.fill" with one.
std::string symbol(std::optional<std::int64_t> limit);
// The face's text: empty without a rule, else "Alert over 20 GB".
std::string label(std::optional<std::int64_t> limit);
// The theme colour of the face: "warnText" when over, "fg3" without a rule, else "fg2".
std::string faceColor(std::optional<std::int64_t> limit, std::int64_t totalBytes);
std::string help(std::optional<std::int64_t> limit);
std::string accessibleName(std::optional<std::int64_t> limit);

}  // namespace velmora::WatchRuleMenu
