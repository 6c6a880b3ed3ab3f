// The bell menu's rules.
#include "Features/DevCaches/WatchRuleMenu.hpp"

#include <algorithm>

#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatch/WatchRuleSettings.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

namespace velmora::WatchRuleMenu {

// Turns a rule's optional limit and the tool's total into the menu's entries, texts and colour,
// with an empty optional meaning no rule throughout.
std::vector<std::int64_t> choices(std::optional<std::int64_t> limit, std::int64_t totalBytes) {
    auto offered = WatchRuleSettings::suggestedLimits(totalBytes, suggestedCount);
    // With a limit of 5 GB and a total of 7 GB, the ladder limits above the total cannot include 5
    // GB. Adding it keeps the current rule in the menu, and the search avoids listing it twice.
    if (limit && std::find(offered.begin(), offered.end(), *limit) == offered.end())
        offered.push_back(*limit);
    std::sort(offered.begin(), offered.end());
    return offered;
}

bool isOver(std::optional<std::int64_t> limit, std::int64_t totalBytes) {
    // Reaching the limit exactly already counts: 20 GB against a limit of 20 GB is over.
    return limit && totalBytes >= *limit;
}

std::string choiceTitle(std::int64_t bytes) {
    return L10n::tr("Over {}", ByteUnits::format(bytes, " "));
}

std::string symbol(std::optional<std::int64_t> limit) {
    return limit ? "bell.fill" : "bell";
}

std::string label(std::optional<std::int64_t> limit) {
    return limit ? WatchRuleCopy::headerLabel(limit) : std::string();
}

std::string faceColor(std::optional<std::int64_t> limit, std::int64_t totalBytes) {
    // This test has to come first, because an exceeded rule also has a limit and would otherwise
    // get "fg2".
    if (isOver(limit, totalBytes)) return "warnText";
    return limit ? "fg2" : "fg3";
}

std::string help(std::optional<std::int64_t> limit) {
    if (!limit) return L10n::tr("Alert when this passes a size");
    return L10n::tr("Alerts with a ready plan when this passes {}", ByteUnits::format(*limit, " "));
}

std::string accessibleName(std::optional<std::int64_t> limit) {
    return limit ? WatchRuleCopy::headerLabel(limit) : L10n::tr("Set an alert");
}

}  // namespace velmora::WatchRuleMenu
