// A reviewed set of items from one scan: the items to reclaim, the items found
// gone before the run, the items the protection list withheld, the items
// the never-reclaimed rules left out and the picks the planner that made it
// refused.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Action/LeftOutPath.hpp"
#include "Action/PlanTier.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Protection/ProtectedPlanItem.hpp"

namespace velmora {

struct ProtectionList;

struct ReclaimPlan {
    std::string id;  // UUID text, upper case
    std::string scanId;
    std::chrono::system_clock::time_point createdAt;
    std::vector<ReclaimPlanItem> items;
    std::vector<ReclaimPlanItem> alreadyGone;
    std::vector<ProtectedPlanItem> protectedItems;
    // Items of a never-reclaimed place (NeverReclaimedPaths), each with its sentence.
    std::vector<LeftOutPath> neverReclaimed{};
    // Picks the page's planner refused (Large Files, Duplicates), each with
    // its sentence: never run, named in the review. One may also stand in
    // protectedItems or neverReclaimed.
    std::vector<LeftOutPath> leftOut{};

    // The sum of the items' planned sizes (gone and withheld items do not count).
    int64_t totalBytes() const;
    // A consequence warning as soon as one item is destructive, else a
    // confirmation when one is confirm, else auto (also for no items).
    PlanTier tier() const;

    // Moves every item the list withholds into protectedItems, after the
    // earlier ones, with its protecting path and reason; keeps the plan's id.
    // The plan's own items move when it is a temporary.
    ReclaimPlan applyingProtection(const ProtectionList& list) const&;
    ReclaimPlan applyingProtection(const ProtectionList& list) &&;
    // Whether anything is at the path; a dangling symbolic link counts, a path
    // too long for one status query is asked folder by folder, and a failed
    // status query (a folder that may not be searched) reads as absent.
    static bool entryExists(const std::string& path);
    // The plan with every file item whose path the test finds absent moved, in
    // order, after the earlier entries of alreadyGone. Pseudo URLs stay, and
    // so does an item whose folder is not the one the scan found it in (a
    // drive unmounted): it is not gone, and its run says why.
    ReclaimPlan checkingExistence(
        const std::function<bool(const std::string& path)>& exists = &ReclaimPlan::entryExists) const;

    // All eight keys; "createdAt" as seconds since 1970.
    nlohmann::json toJSON() const;
    // Needs "id" (a UUID in either case), "scanId", "createdAt" and "items";
    // a missing or null "alreadyGone", "protectedItems", "neverReclaimed" or
    // "leftOut" reads as empty (plans written before the last ones existed).
    // Throws std::invalid_argument (or an item's error) otherwise.
    static ReclaimPlan fromJSON(const nlohmann::json& json);

    // The same plan with other items.
    ReclaimPlan replacingItems(std::vector<ReclaimPlanItem> newItems) const;

    bool operator==(const ReclaimPlan&) const = default;
};

}  // namespace velmora
