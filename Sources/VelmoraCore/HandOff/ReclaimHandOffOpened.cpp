/*
 * Condenses a reclaim plan into the ids, counts, byte total and tier that an agent is told,
 * without any item paths. The application name is not taken from the plan; the caller passes it
 * in.
 */
#include "HandOff/ReclaimHandOffOpened.hpp"

#include "Action/ReclaimPlan.hpp"

namespace velmora {

ReclaimHandOffOpened ReclaimHandOffOpened::from(const ReclaimPlan& plan, std::optional<std::string> appName) {
    ReclaimHandOffOpened opened;
    opened.planId = plan.id;
    opened.scanId = plan.scanId;
    opened.itemCount = static_cast<std::int64_t>(plan.items.size());
    opened.totalBytes = plan.totalBytes();
    opened.tier = plan.tier();
    opened.protectedCount = static_cast<std::int64_t>(plan.protectedItems.size());
    opened.alreadyGoneCount = static_cast<std::int64_t>(plan.alreadyGone.size());
    opened.appName = std::move(appName);
    return opened;
}

}  // namespace velmora
