#include "Model/UndoLogEntry.hpp"

#include "Model/FreedBytes.hpp"

namespace velmora {

int64_t UndoLogEntry::freedBy(const ReclaimPlanItem& item) const {
    return FreedBytes::of(item, freedBytes);
}

int64_t UndoLogEntry::reclaimedBytes() const {
    return FreedBytes::total(succeededItems, failedItems, freedBytes);
}

std::vector<const ReclaimPlanItem*> UndoLogEntry::mayHaveMoved() const {
    std::vector<const ReclaimPlanItem*> items;
    for (const auto& failure : failedItems) {
        if (failure.errorDescription == interruptedItemDescription()) items.push_back(&failure.item);
    }
    return items;
}

std::string UndoLogEntry::interruptedItemDescription() {
    return "The run was stopped while this item was being reclaimed; it may have moved.";
}

}  // namespace velmora
