// An item of a scan that shows no sign of use: a candidate the unused rule
// accepted, with its confidence. The store keeps its plain fields in columns
// and its action, signals and worktree detail as JSON; this is also where the
// plan item that reclaims it is made.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Model/ReclaimPlanItem.hpp"
#include "Model/ReclaimSafety.hpp"
#include "UnusedValues/UnusedAction.hpp"
#include "UnusedValues/UnusedConfidence.hpp"
#include "UnusedValues/UnusedKind.hpp"
#include "UnusedValues/UnusedSignal.hpp"
#include "UnusedValues/WorktreeDetail.hpp"

namespace velmora {

struct UnusedItem {
    std::string path;  // an absolute path or a pseudo-path (scheme://rest)
    std::string title;
    int64_t allocSize = 0;
    UnusedKind kind = UnusedKind::staleDocument;
    std::vector<UnusedSignal> signals;  // in the rule's order: blockers first
    UnusedConfidence confidence = UnusedConfidence::medium;
    UnusedAction suggestedAction;
    ReclaimSafety safety = ReclaimSafety::confirm;
    std::optional<WorktreeDetail> worktree;

    // The kind's stored name, "|", the path: two items with both equal are
    // the same item.
    std::string id() const;
    // Some signal says the item must not be reclaimed.
    bool isBlocked() const;
    // The blocker signals and the unused evidence, each in the item's order.
    std::vector<UnusedSignal> blockers() const;
    std::vector<UnusedSignal> evidence() const;
    // Whether the item's bytes count toward reclaimable totals: never when it
    // is blocked or stands for a worktree's incremental build caches.
    bool countsTowardTotal() const;

    // The plan item: a shell action runs at the item's own plan URL, a Trash
    // move at its action's path.
    ReclaimPlanItem planItem() const;
    // The URL of a stored path (the plan URL of a location text).
    static std::string displayURL(std::string_view path);

    bool operator==(const UnusedItem&) const = default;
};

}  // namespace velmora
