// When the reclaim sheet runs a plan by itself: only to clear paths that are
// already gone, and never for a plan an agent proposed.
#pragma once

#include "Action/ReclaimPlan.hpp"

namespace velmora {

namespace ReclaimSheetAutoRun {

inline bool clearsGonePaths(const ReclaimPlan& plan, bool proposedByAgent, bool hasOutcome) {
    if (proposedByAgent || hasOutcome) return false;
    return plan.items.empty() && !plan.alreadyGone.empty();
}

}  // namespace ReclaimSheetAutoRun

}  // namespace velmora
