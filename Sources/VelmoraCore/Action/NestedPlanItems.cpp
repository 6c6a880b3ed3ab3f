/*
 * Folds plan items that a whole-folder move already takes along. The first pass maps each path to
 * its first move, the second finds each item's outermost cover, and the last ones record the
 * covered items, pass their strictness to the cover and keep the rest in plan order. Paths are
 * compared as text without trailing slashes.
 */
#include "Action/NestedPlanItems.hpp"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace velmora {

namespace {

std::string trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::optional<std::string> parentOf(const std::string& path) {
    if (path == "/") return std::nullopt;
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Ranks the safeties as 0, 1 and 2, so that std::max can pick the strictest.
int strictness(ReclaimSafety safety) {
    switch (safety) {
        case ReclaimSafety::auto_:
            return 0;
        case ReclaimSafety::confirm:
            return 1;
        case ReclaimSafety::destructive:
            break;
    }
    return 2;
}

}  // namespace

NestedPlanItems::Result NestedPlanItems::fold(ReclaimPlan plan) {
    // The first whole move at each path.
    std::unordered_map<std::string, std::size_t> moves;
    std::vector<std::optional<std::string>> paths;
    paths.reserve(plan.items.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const auto& item = plan.items[i];
        auto path = item.filePath();
        if (path) path = trimmed(*path);
        paths.push_back(path);
        // emplace leaves an existing entry alone, so a repeat of a path never replaces its first
        // move.
        if (path && item.cleanCommand.kind == CleanCommand::Kind::removeDirectory) moves.emplace(*path, i);
    }

    // For every item, the outermost move at or above its path (itself aside).
    std::vector<std::optional<std::size_t>> coverOf(plan.items.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        if (!paths[i]) continue;
        std::optional<std::size_t> found;
        const auto same = moves.find(*paths[i]);
        // The first move at a path covers later items there, but not itself.
        if (same != moves.end() && same->second != i) found = same->second;
        for (auto folder = parentOf(*paths[i]); folder; folder = parentOf(*folder)) {
            const auto above = moves.find(*folder);
            // The climb goes on up to the root and each hit replaces the last: with moves at /a
            // and /a/b, an item /a/b/c ends with /a. A cover therefore has no cover of its own,
            // and strictness reaches a kept item in one step.
            if (above != moves.end()) found = above->second;
        }
        coverOf[i] = found;
    }

    Result result;
    std::vector<ReclaimPlanItem> kept;
    kept.reserve(plan.items.size());
    std::vector<int> strictest(plan.items.size());
    for (std::size_t i = 0; i < plan.items.size(); ++i) strictest[i] = strictness(plan.items[i].safety);
    // This has to finish before the next loop, which moves the items out of the plan that are
    // copied here.
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        if (const auto cover = coverOf[i]) {
            strictest[*cover] = std::max(strictest[*cover], strictest[i]);
            result.covered.push_back({plan.items[i], *paths[*cover]});
            const bool repeat = *paths[*cover] == *paths[i];
            if (repeat &&
                std::find(result.repeated.begin(), result.repeated.end(), *paths[i]) == result.repeated.end())
                result.repeated.push_back(*paths[i]);
        }
    }
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        if (coverOf[i]) continue;
        ReclaimPlanItem item = std::move(plan.items[i]);
        // Safety is only ever raised: an auto_ folder that covers a confirm item becomes confirm.
        if (strictest[i] > strictness(item.safety)) {
            item.safety = strictest[i] == 2 ? ReclaimSafety::destructive : ReclaimSafety::confirm;
        }
        kept.push_back(std::move(item));
    }
    plan.items = std::move(kept);
    result.plan = std::move(plan);
    return result;
}

std::vector<CoveredPlanItem> NestedPlanItems::insideOthers(const std::vector<CoveredPlanItem>& covered) {
    std::vector<CoveredPlanItem> inside;
    for (const auto& item : covered) {
        // Trimmed as in fold(), so that "/a/" covered by "/a" counts as a repeat and not as an
        // item inside.
        if (trimmed(item.item.filePath().value_or(item.item.path)) != item.coveringPath)
            inside.push_back(item);
    }
    return inside;
}

}  // namespace velmora
