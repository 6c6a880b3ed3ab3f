// The index store's operations on scans as a whole: the scan list, the
// metadata row written when a scan starts and completed when it ends, the
// complete deletion of a scan, and the per-scan statistics cache with its
// validity rule (valid while its lastRowId is the scan's largest record id).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"

namespace velmora {

class ScanSummaryStore {
public:
    struct Computed {
        ScanStats stats;
        std::vector<CategoryTotal> categories;
    };

    // Every scan with records, newest first; legacy scans (no start time)
    // last, the most recently written first. Throws readFailed.
    static std::vector<ScanSummary> allScans(IndexStore& store);

    // Creates or resets the scan's `scans` row (completedAt NULL again).
    static void writeScanMetadata(IndexStore& store, const std::string& scanId, Date createdAt,
                                  const std::vector<std::string>& rootPaths);
    static void markScanComplete(IndexStore& store, const std::string& scanId, Date completedAt);
    // Everything stored for the scan, then the stale folder-rollup trees of every scan.
    static void deleteScanComplete(IndexStore& store, const std::string& scanId);
    // Whether the scan holds at least one record.
    static bool scanExists(IndexStore& store, const std::string& scanId);
    // Whether the index holds the scan: its `scans` row, also once a reclaim
    // took every record out of it, or records of a scan without one (made
    // before scans had rows). Throws readFailed.
    static bool scanIsKnown(IndexStore& store, const std::string& scanId);
    struct Dates {
        std::optional<Date> createdAt;
        std::optional<Date> completedAt;
    };
    // The start and completion times of the scan's `scans` row; nothing for
    // a scan without one. Reads no record. Throws readFailed.
    static std::optional<Dates> scanDates(IndexStore& store, const std::string& scanId);
    // When the scan began (its `scans` row); nothing for a scan without one.
    static std::optional<Date> scanBegan(IndexStore& store, const std::string& scanId);

    // Statistics for each id that has rows, filling the cache where it is
    // missing or stale. Errors come as the access layer gives them.
    static std::map<std::string, ScanStats> scanStats(IndexStore& store,
                                                      const std::vector<std::string>& scanIds);
    // The cached category totals; absent when no valid cache exists.
    static std::optional<std::vector<CategoryTotal>> cachedCategoryTotals(IndexStore& store,
                                                                          const std::string& scanId);

    // Inside a caller's transaction.
    static std::optional<std::int64_t> lastRowId(SQLiteDatabase& db, const std::string& scanId);
    static std::optional<std::int64_t> firstRowId(SQLiteDatabase& db, const std::string& scanId);
    static void invalidateDerivedCaches(SQLiteDatabase& db, const std::string& scanId);
    static std::optional<ScanStats> cachedScanStats(SQLiteDatabase& db, const std::string& scanId);
    static std::optional<Computed> computeScanStats(SQLiteDatabase& db, const std::string& scanId);
    static void storeScanStats(SQLiteDatabase& db, const std::string& scanId, const ScanStats& stats,
                               const std::vector<CategoryTotal>& categories);
    static void deleteScanComplete(SQLiteDatabase& db, const std::string& scanId);
    static void purgeStaleDirectoryRollups(SQLiteDatabase& db);

    // The stored form of a root list: the paths joined by line feeds; and
    // back, with empty pieces dropped.
    static std::string joinRootPaths(const std::vector<std::string>& rootPaths);
    static std::vector<std::string> splitRootPaths(const std::string& text);
};

}  // namespace velmora
