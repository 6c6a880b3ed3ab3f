/*
 * Works out a run's figures from its stored readings and items at each call, so a path added to
 * restoredPaths lowers inTrashBytes and removedBytes from then on.
 */
#include "Ledger/ReclaimLedgerEntry.hpp"

#include <string_view>
#include <unordered_set>

#include "Ledger/ShortfallRule.hpp"

namespace velmora {

std::optional<std::int64_t> ReclaimLedgerEntry::measuredFreedBytes() const {
    if (!freeBefore) return std::nullopt;
    // A settled reading wins over the after one: before 100, after 120 and settled 150 give 50. A
    // fall comes out negative.
    const auto later = freeSettled ? freeSettled : freeAfter;
    if (!later) return std::nullopt;
    return *later - *freeBefore;
}

std::int64_t ReclaimLedgerEntry::inTrashBytes() const {
    const std::unordered_set<std::string_view> restored(restoredPaths.begin(), restoredPaths.end());
    std::int64_t sum = 0;
    for (const auto& item : items) {
        if (item.how == ReclaimLedgerItem::How::trashed && !restored.contains(item.path))
            sum += item.plannedBytes;
    }
    return sum;
}

std::int64_t ReclaimLedgerEntry::removedBytes() const {
    std::int64_t sum = inTrashBytes() + cleanedBytes;
    for (const auto& item : items) {
        // The freed bytes of measured items are already in cleanedBytes; adding their planned size
        // as well would count them twice.
        if (item.how == ReclaimLedgerItem::How::cleaned && !item.remainingBytes) sum += item.plannedBytes;
    }
    return sum;
}

bool ReclaimLedgerEntry::isShort() const {
    const auto measured = measuredFreedBytes();
    if (!measured) return false;
    return ShortfallRule::needsSystemCheck(removedBytes(), inTrashBytes(), *measured);
}

}  // namespace velmora
