/*
 * Works out what a recorded run freed and which failed items it may still have moved, recognizing
 * the latter by their failure text alone.
 */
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
        // The pointers refer into `failedItems`, so they hold only while the entry lives and that
        // list is unchanged.
        if (isInterruptedItemDescription(failure.errorDescription)) items.push_back(&failure.item);
    }
    return items;
}

std::string UndoLogEntry::interruptedItemDescription(ReclaimMode mode) {
    if (mode == ReclaimMode::permanent)
        return "The run was stopped while this item was being deleted; it may have been deleted, wholly or "
               "in part.";
    return "The run was stopped while this item was being reclaimed; it may have moved.";
}

bool UndoLogEntry::isInterruptedItemDescription(const std::string& text) {
    // Compares the whole text, so after a change of wording, entries stored with the old sentence
    // are no longer recognized.
    return text == interruptedItemDescription(ReclaimMode::trash) ||
           text == interruptedItemDescription(ReclaimMode::permanent);
}

}  // namespace velmora
