// One finished item of a run that is still being recorded, as the undo log
// appends it to the run's row: how the item ended and which item the run
// goes on with. The run's whole row is written once, at its end; until then
// its row and its steps together tell what ran.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/ReclaimItemFailure.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/UndoLogEntry.hpp"
#include "Model/WorktreeRemovalRecord.hpp"

namespace velmora {

struct UndoLogStep {
    std::optional<ReclaimPlanItem> succeeded;
    std::optional<ReclaimItemFailure> failed;
    std::optional<std::string> trashURL;  // where the succeeded item now lies
    std::optional<WorktreeRemovalRecord> worktree;
    std::optional<int64_t> freedBytes;    // when not the item's planned size
    std::optional<ReclaimPlanItem> next;  // the item the run carries out next
    // Items whose moves to the Trash are about to be carried out together:
    // until a later step says how they ended, each may have moved.
    std::vector<ReclaimPlanItem> moving = {};
    // Where each of them goes in the Trash, in the same order (a file URL;
    // steps written before it was kept name none), written before any of
    // their info files: an item moved right before a crash can still be put
    // back, and the info file of one that did not move is taken back.
    std::vector<std::string> movingTo = {};

    // Only the members that are set; "failed" and the items in their JSON forms.
    nlohmann::json toJSON() const;
    // Throws std::invalid_argument (or a member's error) on a malformed step.
    static UndoLogStep fromJSON(const nlohmann::json& json);

    // Adds the item's ending to the entry.
    void addTo(UndoLogEntry& entry) const;
    // The items that may have moved when this is the last step on record:
    // `next` and `moving`.
    std::vector<ReclaimPlanItem> inFlight() const;
    // Where the items of `moving` go in the Trash: item URL -> Trash URL.
    std::map<std::string, std::string> movingPlaces() const;

    bool operator==(const UndoLogStep&) const = default;
};

}  // namespace velmora
