// The index store's operations on scan records (`scan_records`): the batched
// insert a scan makes every 1000 records, streaming reads, re-classification,
// subtree deletion and replacement, the size of an indexed path, and the
// abandonment of a scan that is still being written. Every write that changes
// a scan's rows invalidates its derived caches in the same transaction.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordBatch.hpp"
#include "Model/ScanRecord.hpp"

namespace velmora {

class ScanRecordStore {
public:
    using BatchProgress = std::function<void(long long done, long long total)>;

    // Inserts the records in list order in one write transaction; refused as
    // a whole (writeFailed carrying CancellationError) when any of their
    // scans is abandoned. The ids SQLite assigns are not written back.
    static void write(IndexStore& store, const std::vector<ScanRecord>& records);
    // The same for a batch made ready by the caller (no work but SQLite's
    // under the write lock).
    // Returns the row id of the batch's last record (0 for an empty batch).
    static std::int64_t write(IndexStore& store, const ScanRecordBatch& batch);

    static std::vector<ScanRecord> records(IndexStore& store, const std::string& scanId);
    static std::vector<ScanRecord> records(IndexStore& store, const std::string& scanId,
                                           const std::string& bundleId);
    static long long recordCount(IndexStore& store, const std::string& scanId);
    // Streams the scan's rows in id order inside one read; an exception from
    // the body stops the walk and becomes readFailed.
    static void forEachRecord(IndexStore& store, const std::string& scanId,
                              const std::function<void(const ScanRecord&)>& body);
    static void forEachBundleRow(IndexStore& store, const std::string& scanId,
                                 const std::function<void(const std::string& path, std::int64_t allocSize,
                                                          const std::string& bundleId)>& body);

    // The scan's records and hard-link rows; nothing else.
    static void deleteScan(IndexStore& store, const std::string& scanId);

    // Sets every record's category to what `classify` returns for its path;
    // returns the number of records processed.
    static long long batchUpdateCategories(
        IndexStore& store, const std::string& scanId, long long batchSize, const BatchProgress& progress,
        const std::function<std::string(const std::string& path)>& classify);
    // Sets the bundle id where `resolve` answers one; returns how many rows changed.
    static long long batchUpdateBundleIds(
        IndexStore& store, const std::string& scanId, long long batchSize, const BatchProgress& progress,
        const std::function<std::optional<std::string>(const std::string& path)>& resolve);

    // Rows of the scan at or below the folder, matched literally.
    static void deletePathsUnder(IndexStore& store, const std::string& prefix, const std::string& scanId);
    // Atomically replaces the scan's rows at or below the root with the records.
    static void replaceSubtree(IndexStore& store, const std::string& scanId,
                               const std::string& rootCanonicalPath,
                               const std::vector<ScanRecord>& newRecords);

    static bool tableExists(IndexStore& store, const std::string& name);

    // Marks the scan abandoned, then deletes everything stored for it. From
    // the mark on, every write of this store for the scan is refused.
    static void abandonScan(IndexStore& store, const std::string& scanId);
    static bool isAbandoned(const IndexStore& store, const std::string& scanId) {
        return store.isAbandoned(scanId);
    }

    // Allocated bytes of the scan's rows at and below the path (a trailing
    // "/" ignored), every row counted once; nothing when no row matches.
    static std::optional<std::int64_t> indexedSize(IndexStore& store, const std::string& scanId,
                                                   const std::string& path);
    // The scan's row at the path (no trailing "/"); nothing without such a row.
    static std::optional<ScanRecord> record(IndexStore& store, const std::string& scanId,
                                            const std::string& path);
    // The scan's rows of files with more than one name (linkCount above 1)
    // at or below each path, in one read (none for an empty path).
    static std::vector<std::vector<ScanRecord>> linkedFiles(IndexStore& store, const std::string& scanId,
                                                            const std::vector<std::string>& paths);
    // The scan's files: its regular files, as `find -type f` counts them
    // (links, pipes and sockets are items, not files), every name the scan
    // recorded once. Every count a user reads as files comes from here.
    static long long fileCount(IndexStore& store, const std::string& scanId);
    // Whether a record is one of those files; a count made while the rows
    // are written follows this rule to agree with fileCount.
    static bool countsAsFile(const ScanRecord& record) { return record.isRegularFile; }

    // Inside a caller's transaction: refuses an abandoned scan.
    static void checkNotAbandoned(const IndexStore& store, const std::string& scanId);
    // Inside a caller's transaction: inserts the records in list order (longer
    // lists with one statement that reads the list, see ScanRecordRows). On a
    // failure the rows before the failing one may stay in the transaction: the
    // caller rolls it back.
    static void insert(SQLiteDatabase& db, const std::vector<ScanRecord>& records);
    static void insert(SQLiteDatabase& db, const ScanRecordBatch& batch);
    // A record from a row selected with `columns`.
    static ScanRecord decode(const SQLiteStatement& row);
    // The fifteen columns in table order, for SELECT lists.
    static const char* const columns;
};

}  // namespace velmora
