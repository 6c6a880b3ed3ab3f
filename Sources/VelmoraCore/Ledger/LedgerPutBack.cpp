/*
 * Records put-back paths in the ledger, building an entry from the undo log when the run has none.
 * mark first updates an existing entry and then looks one up, so the rebuilt entry is written only
 * if the lookup finds nothing.
 */
#include "Ledger/LedgerPutBack.hpp"

#include <algorithm>

#include "Action/ReclaimOutcome.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "Ledger/ReclaimLedgerStore.hpp"

namespace velmora {

ReclaimLedgerEntry LedgerPutBack::entryOf(const UndoLogEntry& run, const std::vector<std::string>& paths) {
    using Status = ReclaimItemOutcome::Status;
    std::vector<ReclaimItemOutcome> items;
    for (const auto& item : run.succeededItems) {
        const bool trashed = run.trashURLs.contains(item.path);
        // An item without a Trash location counts as cleaned, with the bytes the run reports for
        // it.
        items.push_back({item, trashed ? Status::trashed() : Status::cleaned(run.freedBy(item))});
    }
    const ReclaimOutcome outcome(run.scanId, std::move(items), run.trashURLs);
    ReclaimLedgerEntry entry = ReclaimLedgerEntryBuilder::make(
        run.planId, outcome, std::nullopt, std::nullopt,
        std::chrono::time_point_cast<std::chrono::microseconds>(run.createdAt));
    // The built entry's items are compared, not the run's, so paths of other runs are ignored. The
    // check against restoredPaths keeps a path from being added twice.
    for (const auto& item : entry.items) {
        const bool back = std::find(paths.begin(), paths.end(), item.path) != paths.end();
        const bool known =
            std::find(entry.restoredPaths.begin(), entry.restoredPaths.end(), item.path) != entry.restoredPaths.end();
        if (back && !known) entry.restoredPaths.push_back(item.path);
    }
    return entry;
}

void LedgerPutBack::mark(IndexStore& store, const UndoLogEntry& run, const std::vector<std::string>& paths, Date at) {
    // With no paths nothing is written, not even an entry for a run that lacks one.
    if (paths.empty()) return;
    ReclaimLedgerStore::markLedgerRestored(store, {run.planId}, paths, at);
    if (!ReclaimLedgerStore::ledgerEntries(store, {run.planId}).empty()) return;
    ReclaimLedgerStore::recordLedger(store, entryOf(run, paths));
}

}  // namespace velmora
