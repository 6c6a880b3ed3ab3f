/*
 * Builds the review's line about left-out items from the three lists of a plan. The lists are
 * first merged into one, with each path kept once, and then grouped by reason for the short text.
 * The help is written from the merged list instead, so it follows the order of the items and not
 * of the groups. Counts come from the full lists, so the limits shorten what is named but not the
 * numbers.
 */
#include "Features/Reclaim/LeftOutLine.hpp"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "Design/Formatting/Formatting.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

namespace {

// The names of one reason's items: the first few, then "and N more".
std::string namesOf(const std::vector<std::string>& names) {
    // With a limit of two, the names a, b and c give "a, b and 1 more".
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < LeftOutLine::nameLimit; ++i)
        text += (i == 0 ? "" : ", ") + names[i];
    if (names.size() > LeftOutLine::nameLimit)
        text += " " + L10n::tr("and {} more", names.size() - LeftOutLine::nameLimit);
    return text;
}

}  // namespace

std::string LeftOutLine::nameOf(const std::string& path) {
    // A Docker part can come in its URL form or its stored form, so both are tried before the path
    // is read as a file path.
    auto kind = DockerPruneKind::fromURL(path);
    if (!kind) kind = DockerPruneKind::fromStoredPath(path);
    if (kind) return kind->label();
    // Trailing slashes go first, or the last component would be empty: "/x/Cache/" gives "Cache".
    // The size check keeps "/" itself, which is then shown whole.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const auto slash = trimmed.find_last_of('/');
    return VisibleName::of(
        slash == std::string::npos || slash + 1 == trimmed.size() ? trimmed : trimmed.substr(slash + 1));
}

LeftOutLine LeftOutLine::of(const ReclaimPlan& plan) {
    std::vector<LeftOutPath> all;
    std::set<std::string> seen;
    const auto add = [&](const std::string& path, const std::string& reason) {
        // The first reason given for a path wins, so the order of the three loops below decides
        // which one is shown.
        if (seen.insert(path).second) all.push_back({path, reason});
    };
    for (const auto& held : plan.protectedItems) add(held.item.storedLocation(), held.reason);
    for (const auto& left : plan.neverReclaimed) add(left.path, left.message);
    for (const auto& left : plan.leftOut) add(left.path, left.message);
    LeftOutLine line;
    // A plan left with nothing to run names its items in its rows and sections.
    if (all.empty() || plan.items.empty()) return line;

    // One reason says why for all its items, in the order they first came.
    std::vector<std::pair<std::string, std::vector<std::string>>> reasons;
    // A linear search keeps the reasons in the order they were first met, which a sorted map would
    // lose.
    for (const auto& left : all) {
        auto found = std::find_if(reasons.begin(), reasons.end(),
                                  [&](const auto& reason) { return reason.first == left.message; });
        // insert returns the new group's position, so found is valid again after the vector has
        // grown.
        if (found == reasons.end()) found = reasons.insert(reasons.end(), {left.message, {}});
        found->second.push_back(nameOf(left.path));
    }
    std::string why;
    for (std::size_t i = 0; i < reasons.size() && i < reasonLimit; ++i)
        why += (i == 0 ? "" : " \u00b7 ") + namesOf(reasons[i].second) + ": " +
               VisibleName::of(reasons[i].first);
    if (reasons.size() > reasonLimit) {
        const auto more = static_cast<std::int64_t>(reasons.size() - reasonLimit);
        why += " \u00b7 " + L10n::plural(more, "{} more reason", "{} more reasons");
    }
    // Three items a, b and c for reason R and one item d for reason S read "4 items left out: a, b
    // and 1 more: R · d: S".
    line.text = L10n::plural(static_cast<std::int64_t>(all.size()), "{} item left out", "{} items left out") +
                ": " + why;
    for (std::size_t i = 0; i < all.size() && i < helpLimit; ++i) {
        line.help +=
            (i == 0 ? "" : "\n") + abbreviateHome(all[i].path) + ": " + VisibleName::of(all[i].message);
    }
    if (all.size() > helpLimit) line.help += "\n" + L10n::tr("+{} more items", all.size() - helpLimit);
    return line;
}

}  // namespace velmora
