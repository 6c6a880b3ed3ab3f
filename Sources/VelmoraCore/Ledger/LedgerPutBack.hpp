// Put-back paths of a run, recorded in the ledger whoever made the run. The
// application's runs have a ledger entry, which gains the paths; a run the
// ledger has no entry for (one the command line made) gets an entry from its
// undo-log entry, unmeasured, with the paths already put back, so that what
// came back is no longer counted as reclaimed.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Model/Date.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora {

struct LedgerPutBack {
    // The ledger entry of a run made without one: its succeeded items, trashed
    // where the run has a Trash location for them, else cleaned; no free-space
    // readings; `paths` (those of its items) put back.
    static ReclaimLedgerEntry entryOf(const UndoLogEntry& run, const std::vector<std::string>& paths);

    // Marks `paths` put back in the run's entry (ReclaimLedgerStore::markLedgerRestored) and,
    // when the ledger holds no entry for the run, records entryOf(run, paths).
    // Throws what the ledger's reads and writes throw.
    static void mark(IndexStore& store, const UndoLogEntry& run, const std::vector<std::string>& paths, Date at);
};

}  // namespace velmora
