/*
 * Derives an item's identity, its verdicts, its share in the totals and its plan item from the
 * stored fields. Nothing is cached: the signals are scanned at each call. planItem does not look
 * at the signals, so it also builds a plan item for a blocked item.
 */
#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

namespace {

std::vector<UnusedSignal> withVerdict(const std::vector<UnusedSignal>& signals, UnusedVerdict verdict) {
    std::vector<UnusedSignal> found;
    for (const auto& signal : signals) {
        if (signal.verdict == verdict) found.push_back(signal);
    }
    return found;
}

}  // namespace

std::string UnusedItem::id() const {
    const std::string_view name = rawValue(kind);
    std::string id;
    // The 1 is for the bar; reserving the full length avoids growing the text while appending.
    id.reserve(name.size() + 1 + path.size());
    return id.append(name).append(1, '|').append(path);
}

bool UnusedItem::isBlocked() const {
    for (const auto& signal : signals) {
        if (signal.verdict == UnusedVerdict::blocker) return true;
    }
    return false;
}

std::vector<UnusedSignal> UnusedItem::blockers() const {
    return withVerdict(signals, UnusedVerdict::blocker);
}

std::vector<UnusedSignal> UnusedItem::evidence() const {
    return withVerdict(signals, UnusedVerdict::unused);
}

bool UnusedItem::countsTowardTotal() const {
    if (isBlocked()) return false;
    // An unblocked item without worktree detail counts; testing for the detail first keeps the
    // role from being read when there is none.
    return !worktree || worktree->role != WorktreeDetail::Role::incrementalCache;
}

std::string UnusedItem::displayURL(std::string_view path) {
    return ReclaimPlanItem::planURL(path);
}

ReclaimPlanItem UnusedItem::planItem() const {
    const auto source = ReclaimSource::unused(std::string(rawValue(kind)), title);
    // An action made by UnusedAction::shell has an empty path, so the location comes from the item
    // itself, which may hold a pseudo-path. A Trash move names its own target, which becomes a
    // file URL.
    if (suggestedAction.kind == UnusedAction::Kind::shell) {
        return {displayURL(path), allocSize, safety,
                CleanCommand::shellCommand(suggestedAction.executable, suggestedAction.args), source};
    }
    return {ReclaimPlanItem::fileURL(suggestedAction.path), allocSize, safety,
            CleanCommand::removeDirectory(), source};
}

}  // namespace velmora
