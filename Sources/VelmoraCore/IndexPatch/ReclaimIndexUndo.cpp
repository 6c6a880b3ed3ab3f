// The undo of a reclaim patch: ReclaimIndexPatch::undoReclaim.

#include <map>

#include "IndexPatch/PatchSession.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexPatch/ReclaimIndexTransaction.hpp"
#include "IndexPatch/ReclaimedDevCaches.hpp"
#include "IndexStore/ScanNotFoundError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {
namespace {

void reviveUnused(SQLiteDatabase& db, const std::string& scanId, const UnusedRowSnapshot& row) {
    // The snapshot has no scan id of its own, so the caller's is bound. OR REPLACE lets the saved
    // row win over one that clashes with it on a unique key, for instance its shrunk successor.
    db.run(
        "INSERT OR REPLACE INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety,"
        " actionJSON, signalsJSON, worktreeJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        scanId, row.kind, row.path, row.title, static_cast<long long>(row.allocSize), row.confidence,
        row.safety, row.actionJSON, row.signalsJSON, row.worktreeJSON);
}

}  // namespace

// Rows put back under the id of a scan deleted since would make it look like
// a complete scan again.
bool ReclaimIndexPatch::scanStillIndexed(SQLiteDatabase& db, const std::string& scanId) {
    // One `scans` row settles it. Records are looked up only when there is none, so a scan that
    // has records but no `scans` row still counts as indexed.
    auto scans = db.prepare("SELECT 1 FROM scans WHERE scanId = ? LIMIT 1");
    scans.bind(1, scanId);
    if (scans.step()) return true;
    auto records =
        db.prepare("SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? LIMIT 1");
    records.bind(1, scanId);
    return records.step();
}

void ReclaimIndexPatch::undoReclaim(IndexStore& store, const ReclaimIndexReceipt& receipt,
                                    const std::vector<Restored>& restored,
                                    const std::vector<std::string>& alsoMatching) {
    // Selects only the developer-cache and unused rows below. Paths from `alsoMatching` never get
    // records put back.
    std::vector<std::string> matchList;
    for (const auto& entry : restored) {
        if (auto p = normalizedEditPath(entry.path)) matchList.push_back(std::move(*p));
    }
    for (const auto& path : alsoMatching) {
        if (auto p = normalizedEditPath(path)) matchList.push_back(std::move(*p));
    }
    const std::string& scanId = receipt.scanId;

    reclaimIndexTransaction(store, [&](SQLiteDatabase& db) {
        // Both checks come before the first write, inside the same transaction as the writes.
        ScanRecordStore::checkNotAbandoned(store, scanId);
        if (!scanStillIndexed(db, scanId)) throw ScanNotFoundError();
        PatchSession session(db, scanId);
        for (const auto& rollup : receipt.appRollupsBefore) {
            session.appRollupsToRevive.try_emplace(rollup.bundleId, rollup);
        }
        for (const auto& entry : restored) {
            const auto p = normalizedEditPath(entry.path);
            if (!p) continue;
            bool removedByPatch = false;
            // Only places the patch took rows from are refilled. With "/a/b" indexed, a restored
            // "/a/b" or "/a/b/c" passes, while "/a" and "/a/bc" do not. A skipped path is still in
            // `matchList`, so its cache and unused rows can come back.
            for (const auto& indexed : receipt.indexedPaths) {
                if (ReclaimedDevCaches::atOrBelowPath(*p, indexed)) removedByPatch = true;
            }
            if (!removedByPatch) continue;
            // Clears what the index holds there now, so that the walked records replace those rows
            // instead of adding to them.
            session.remove(*p);
            std::vector<ScanRecord> ofScan;
            for (const auto& record : entry.records) {
                // Records walked under another scan id must not enter this scan's totals.
                if (record.scanId == scanId) ofScan.push_back(record);
            }
            session.add(*p, ofScan, true);
        }
        session.finish();
        ReclaimedDevCaches::reviveTouching(db, receipt.devCachesBefore, matchList);
        for (const auto& row : receipt.unusedBefore) {
            // The leading slash is required because an empty row path would match every entry:
            // each one starts with "" and has '/' at index 0.
            if (row.path.starts_with('/') && ReclaimedDevCaches::touches(matchList, row.path))
                reviveUnused(db, scanId, row);
        }
    });
}

}  // namespace velmora
