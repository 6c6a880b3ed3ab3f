// The index patch after a reclaim run, and its undo. Instead of a rescan,
// the index rows of removed paths are deleted, cleaned paths get the records
// of what remains, developer-cache and unused-item rows that describe the
// removed places are dropped or shrunk, and the scan's derived caches are
// adjusted by deltas (through PatchSession). The receipt keeps what an undo
// needs. Each call is one write transaction: all or nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IndexPatch/ReclaimIndexEdit.hpp"
#include "IndexPatch/ReclaimIndexReceipt.hpp"
#include "IndexPatch/UnusedRowSnapshot.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/ScanRecord.hpp"

namespace velmora {

class ReclaimIndexPatch {
public:
    // A path put back by an undo, with the records of everything at and
    // below it as walked after the restore.
    struct Restored {
        std::string path;
        std::vector<ScanRecord> records;
    };

    // Applies the edits in order. Edits whose path has no normalised form are
    // skipped. Throws IndexStoreError: an abandoned scan, or any failure
    // (writeFailed carrying it); nothing is changed then.
    static ReclaimIndexReceipt applyReclaim(IndexStore& store, const std::string& scanId,
                                            const std::vector<ReclaimIndexEdit>& edits);

    // Puts back the rows of the restored paths that the receipt's patch
    // removed, with their totals, per-application rollups and folder nodes,
    // and revives the receipt's developer-cache and unused rows that concern
    // the restored or extra paths. Throws IndexStoreError::writeFailed, and
    // writes nothing, when the scan was abandoned, is no longer in the index
    // (ScanNotFoundError) or any step fails.
    static void undoReclaim(IndexStore& store, const ReclaimIndexReceipt& receipt,
                            const std::vector<Restored>& restored,
                            const std::vector<std::string>& alsoMatching);

    // An item put back out of the Trash without its run's receipt (from the
    // Trash page): the scan's rows of its copy in the Trash go, and the rows
    // at its own path are replaced by the records walked there after the
    // put-back, with their totals, per-application totals and folder nodes,
    // and the developer-cache rows the run's patch kept (ReclaimedDevCaches)
    // that concern it come back as an undo revives them. Unused-item rows
    // stay as they are. Throws as undoReclaim does.
    static void applyPutBack(IndexStore& store, const std::string& scanId, const std::string& trashedPath,
                             const Restored& restored);

    // Trailing "/" dropped; none for "/", an empty text or a relative path.
    static std::optional<std::string> normalizedEditPath(const std::string& path);

    // Inside the caller's transaction: the scan's unused rows as stored.
    static std::vector<UnusedRowSnapshot> unusedSnapshots(SQLiteDatabase& db, const std::string& scanId);

private:
    // A scan deleted since has neither a `scans` row nor records.
    static bool scanStillIndexed(SQLiteDatabase& db, const std::string& scanId);

    using DevCacheBefore = std::map<std::string, DevCacheRecord>;
    using UnusedBefore = std::map<std::string, UnusedRowSnapshot>;

    // `fileStillThere`: the path is a file that a tool cleaned inside and
    // that is still there with that many bytes; its rows stay at that size.
    static void dropDevCacheRows(SQLiteDatabase& db, std::vector<DevCacheRecord>& rows,
                                 const std::string& path, std::int64_t removedBytes, bool exactOnly,
                                 DevCacheBefore& before, std::optional<std::int64_t> fileStillThere = std::nullopt);
    static void dropUnusedRows(SQLiteDatabase& db, const std::string& scanId,
                               std::vector<UnusedRowSnapshot>& rows, const std::string& path,
                               std::int64_t removedBytes, bool exactOnly, UnusedBefore& before);
};

}  // namespace velmora
