// One cleanup of the application as the toolbar follows it: the plan (and
// the application removal it belongs to), whether it is busy and how, its
// outcome once a run ended, and whether the user has seen that outcome. The
// review sheet that runs it writes these fields and tells the shared
// activity (ReclaimActivity::sessionChanged) after each change.
#pragma once

#include <optional>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimPlan.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"

namespace velmora {

struct ReclaimSession {
    enum class Busy { running, retrying, undoing };

    ReclaimPlan plan;
    std::optional<AppRemovalPlan> appRemoval;
    // What the session is doing now; none while it is idle.
    std::optional<Busy> busy;
    // The outcome of the last run, retry or undo.
    std::optional<ReclaimOutcome> outcome;
    // The user has looked at `outcome` in the session's sheet.
    bool outcomeSeen = false;
    // The index and free-space totals of the last run are still being updated.
    bool updatingTotals = false;
    // The session's own sheet is on screen.
    bool sheetShown = false;

    // A run, retry or undo is under way, or its totals are still being updated.
    bool isWorking() const { return busy.has_value() || updatingTotals; }
};

}  // namespace velmora
