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

    bool operator==(const UndoLogEntry&) const = default;
};

}  // namespace velmora
