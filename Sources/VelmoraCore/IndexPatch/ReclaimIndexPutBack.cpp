// An item put back out of the Trash without the receipt of the run that
// moved it there: ReclaimIndexPatch::applyPutBack. Its developer-cache rows
// come back from what the run's patch kept of them, as an undo's do.
#include "IndexPatch/PatchSession.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexPatch/ReclaimIndexTransaction.hpp"
#include "IndexPatch/ReclaimedDevCaches.hpp"
#include "IndexStore/ScanNotFoundError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

void ReclaimIndexPatch::applyPutBack(IndexStore& store, const std::string& scanId, const std::string& trashedPath,
                                     const Restored& restored) {
    const auto to = normalizedEditPath(restored.path);
    if (!to) return;
    const auto from = normalizedEditPath(trashedPath);
    std::vector<ScanRecord> ofScan;
    for (const auto& record : restored.records) {
        if (record.scanId == scanId) ofScan.push_back(record);
    }
    reclaimIndexTransaction(store, [&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        if (!scanStillIndexed(db, scanId)) throw ScanNotFoundError();
        PatchSession session(db, scanId);
        // A scan made while the item was in the Trash holds it there.
        if (from && *from != *to) session.remove(*from);
        session.remove(*to);
        session.add(*to, ofScan, true);
        session.finish();
        // The developer-cache rows the run's patch took, as an undo revives them.
        ReclaimedDevCaches::reviveTouching(db, ReclaimedDevCaches::kept(db, scanId), {*to});
    });
}

}  // namespace velmora
