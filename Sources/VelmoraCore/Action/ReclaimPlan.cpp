#include "Action/ReclaimPlan.hpp"

#include "Protection/ProtectionList.hpp"

namespace velmora {

int64_t ReclaimPlan::totalBytes() const {
    int64_t total = 0;
    for (const auto& item : items) total += item.sizeBytes;
    return total;
}

PlanTier ReclaimPlan::tier() const {
    bool confirm = false;
    for (const auto& item : items) {
        if (item.safety == ReclaimSafety::destructive) return PlanTier::requiresConsequenceWarning;
        confirm = confirm || item.safety == ReclaimSafety::confirm;
    }
    return confirm ? PlanTier::requiresConfirmation : PlanTier::auto_;
}

ReclaimPlan ReclaimPlan::applyingProtection(const ProtectionList& list) const {
    if (list.protected_.empty() && !list.isUnreadable) return *this;
    std::vector<ReclaimPlanItem> kept;
    std::vector<ProtectedPlanItem> withheld;
    for (const auto& item : items) {
        const auto verdict = list.verdict(item);
        if (verdict.isAllowed()) {
            kept.push_back(item);
        } else {
            withheld.emplace_back(item, verdict);
        }
    }
    if (withheld.empty()) return *this;
    ReclaimPlan result = replacingItems(std::move(kept));
    result.protectedItems.insert(result.protectedItems.end(), withheld.begin(), withheld.end());
    return result;
}

ReclaimPlan ReclaimPlan::replacingItems(std::vector<ReclaimPlanItem> newItems) const {
    ReclaimPlan result = *this;
    result.items = std::move(newItems);
    return result;
}

}  // namespace velmora
