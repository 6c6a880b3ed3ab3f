// One executed plan as the undo log keeps it. Items that were already gone
// are not part of an entry. A run is recorded before its first item and
// after every item, so an entry of a run that did not get to its end (a
// signal, a kill, a failed write) says so and lists what did run.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Model/ReclaimItemFailure.hpp"
#include "Model/ReclaimMode.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/WorktreeRemovalRecord.hpp"

namespace velmora {

struct UndoLogEntry {
    std::optional<int64_t> id;  // the row id once stored
    std::string planId;         // UUID text
    std::string scanId;
    std::chrono::system_clock::time_point createdAt;
    ReclaimMode mode = ReclaimMode::trash;
    std::vector<ReclaimPlanItem> succeededItems;
    std::vector<ReclaimItemFailure> failedItems;
    std::map<std::string, std::string> trashURLs;  // item path URL -> its URL in the Trash
    std::vector<WorktreeRemovalRecord> worktreeRemovals;
    bool interrupted = false;  // the run did not get to its end (or is still running)
    // What an item freed where that is not its planned size (what its tool
    // reported, or what a deletion stopped part-way had deleted).
    std::map<std::string, int64_t> freedBytes{};

    // What the item freed: its entry in `freedBytes`, else its planned size.
    int64_t freedBy(const ReclaimPlanItem& item) const;
    // What the run freed: its succeeded items and what failures freed part-way.
    int64_t reclaimedBytes() const;
    // The failures that name an item the run was carrying out when its
    // record was last written: the item may have moved (in the permanent
    // mode, been deleted).
    std::vector<const ReclaimPlanItem*> mayHaveMoved() const;
    // The failure text of such an item: in the Trash mode it may have moved,
    // in the permanent mode it may have been deleted, wholly or in part.
    static std::string interruptedItemDescription(ReclaimMode mode = ReclaimMode::trash);
    // Whether a failure text is one of those.
    static bool isInterruptedItemDescription(const std::string& text);

    bool operator==(const UndoLogEntry&) const = default;
};

}  // namespace velmora
