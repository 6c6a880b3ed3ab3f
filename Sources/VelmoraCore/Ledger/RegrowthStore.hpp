// Regrowth measured against the index: the report of one scan from the newest
// ledger entries and the sizes that scan indexed, and the test whether a
// trashed item's very file is back at its path.
#pragma once

#include <cstddef>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Ledger/ReclaimLedgerItem.hpp"
#include "Ledger/RegrowthReport.hpp"

namespace velmora {

class RegrowthStore {
public:
    // Reads the newest `ledgerLimit` entries and looks up, once per chosen
    // path under one of the scan's roots, the size the scan indexed there
    // (under the path with its links resolved first). A scan without a start
    // date gives an empty report without reading anything. Throws
    // IndexStoreError readFailed when the ledger or any size cannot be read;
    // no partial report.
    static RegrowthReport regrowthReport(IndexStore& store, const ScanSummary& scan, std::size_t ledgerLimit);

    // A trashed item with a file identity whose file, the same device and
    // inode, is back at its path (or its resolved path). A new file of the same
    // name is not. False when the path cannot be read.
    static bool isPutBack(const ReclaimLedgerItem& item);
};

}  // namespace velmora
