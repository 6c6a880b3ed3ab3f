// A reviewed set of items from one scan: the items to reclaim, the items found
// gone before the run and the items the protection list withheld.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Action/PlanTier.hpp"
#include "Action/ReclaimPlanItem.hpp"
#include "Protection/ProtectedPlanItem.hpp"

namespace velmora {

struct ProtectionList;

struct ReclaimPlan {
    std::string id;  // UUID text
    std::string scanId;
    std::chrono::system_clock::time_point createdAt;
    std::vector<ReclaimPlanItem> items;
    std::vector<ReclaimPlanItem> alreadyGone;
    std::vector<ProtectedPlanItem> protectedItems;

    // The sum of the items' planned sizes (gone and withheld items do not count).
    int64_t totalBytes() const;
    // A consequence warning as soon as one item is destructive, else a
    // confirmation when one is confirm, else auto (also for no items).
    PlanTier tier() const;

    // Moves every item the list withholds into protectedItems, after the
    // earlier ones, with its protecting path and reason; keeps the plan's id.
    ReclaimPlan applyingProtection(const ProtectionList& list) const;
    // The same plan with other items.
    ReclaimPlan replacingItems(std::vector<ReclaimPlanItem> newItems) const;

    bool operator==(const ReclaimPlan&) const = default;
};

}  // namespace velmora
