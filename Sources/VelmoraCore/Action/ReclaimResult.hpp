// The outcome of one run of a plan: every item succeeded, failed or was
// already gone, and where the trashed ones now lie.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Model/ReclaimItemFailure.hpp"
#include "Model/ReclaimMode.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora {

struct ReclaimResult {
    std::string planId;
    ReclaimMode mode = ReclaimMode::trash;
    std::vector<ReclaimPlanItem> succeededItems;
    std::vector<ReclaimItemFailure> failedItems;
    std::vector<ReclaimPlanItem> alreadyGoneItems;
    std::map<std::string, std::string> trashURLs;  // item path URL -> its URL in the Trash
    // Items the run never started: it was asked to stop, or it could no
    // longer record what it did. Not part of the JSON form.
    std::vector<ReclaimPlanItem> notRunItems;
    // What an item freed where that is not its planned size: what its tool
    // reported, or what a deletion stopped part-way had deleted (the item
    // is then among the failures). Not part of the JSON form.
    std::map<std::string, int64_t> freedBytes{};
    // A stop was asked for while the run went on, also during its last item.
    bool stopped = false;
    // What deletions stopped part-way had deleted, by item URL (those items
    // are among the failures), as paths relative to the item; a folder
    // deleted whole stands for what was in it. Not part of the JSON form.
    std::map<std::string, std::vector<std::string>> partlyRemoved{};
    // Moved items whose measure is short of what moved, by item URL: a
    // folder inside could not be read. Not part of the JSON form.
    std::set<std::string> measuredInPart{};

    // The freed bytes of the succeeded items (their planned size unless
    // `freedBytes` says otherwise) and what failed items freed part-way.
    int64_t totalReclaimedBytes() const;
    // No item failed (items already gone do not count against a run).
    bool succeeded() const { return failedItems.empty(); }

    // Whether the run was stopped or ended before its last item.
    bool interrupted() const { return stopped || !notRunItems.empty(); }

    // All six keys; "trashURLs" as an object from item URL to Trash URL.
    nlohmann::json toJSON() const;
    // "planId", "mode", "succeededItems" and "failedItems" are required.
    static ReclaimResult fromJSON(const nlohmann::json& json);

    bool operator==(const ReclaimResult&) const = default;
};

}  // namespace velmora
