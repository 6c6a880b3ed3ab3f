#include "Model/UndoLogEntry.hpp"

namespace velmora {

int64_t UndoLogEntry::freedBy(const ReclaimPlanItem& item) const {
    const auto freed = freedBytes.find(item.path);
    return freed == freedBytes.end() ? item.sizeBytes : freed->second;
}

int64_t UndoLogEntry::reclaimedBytes() const {
    int64_t total = 0;
    for (const auto& item : succeededItems) total += freedBy(item);
    for (const auto& failure : failedItems) {
        const auto freed = freedBytes.find(failure.item.path);
        if (freed != freedBytes.end()) total += freed->second;
    }
    return total;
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
