/*
 * Runs the SQL behind the scan list, the `scans` rows, scan deletion and the cached totals.
 * Methods that take an IndexStore open their own read or write; those that take a SQLiteDatabase
 * run inside one the caller has opened, so several can share a transaction. allScans gathers ids
 * and `scans` rows, then gets totals from scanStats, which answers from the cache, computes live
 * figures for a scan in progress and fills the cache for the rest. Code that changes records but
 * leaves the largest id as it was has to call invalidateDerivedCaches, because the cache check
 * compares nothing else.
 */
#include "IndexStore/ScanSummaryStore.hpp"

#include <algorithm>

#include "IndexStore/IndexActivity.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/CancellationError.hpp"

namespace velmora {

namespace {

// One probe of the scan-id index per distinct scan, never a pass over rows.
constexpr const char* kDistinctScanIds = R"(
WITH RECURSIVE ids(scanId) AS (
    SELECT (SELECT MIN(scanId) FROM scan_records INDEXED BY idx_scan_records_scanId)
    UNION ALL
    SELECT (SELECT MIN(scanId) FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId > ids.scanId)
    FROM ids WHERE ids.scanId IS NOT NULL
)
SELECT scanId FROM ids WHERE scanId IS NOT NULL)";

// NULL gives none without reaching the codec; other text gives whatever the codec makes of it.
std::optional<Date> optionalDate(const SQLiteStatement& row, int column) {
    if (row.columnIsNull(column)) return std::nullopt;
    return StoredDateCodec::date(row.columnText(column));
}

// One `scans` row, kept by scan id in allScans until it is joined with the totals of the scan's
// records.
struct ScansRow {
    std::optional<Date> createdAt;
    std::vector<std::string> rootPaths;
    std::optional<Date> completedAt;
};

// Called inside the write callback ahead of its statement, so an abandoned scan throws before its
// `scans` row is touched.
void refuseAbandoned(const IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

}  // namespace

// No separator follows the last path. An empty list becomes empty text, which splitRootPaths turns
// back into an empty list.
std::string ScanSummaryStore::joinRootPaths(const std::vector<std::string>& rootPaths) {
    std::string joined;
    for (std::size_t i = 0; i < rootPaths.size(); ++i) {
        if (i > 0) joined += '\n';
        joined += rootPaths[i];
    }
    return joined;
}

std::vector<std::string> ScanSummaryStore::splitRootPaths(const std::string& text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    // The text "/a\n\n/b\n" has 7 characters and gives the starts 0, 3, 4 and 7; the pieces at 3
    // and 7 are empty and dropped, leaving "/a" and "/b". A start equal to the size is legal for
    // substr and yields empty text.
    while (start <= text.size()) {
        const auto end = text.find('\n', start);
        const auto piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) paths.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return paths;
}

// None means the scan has no records; scanExists, scanIsKnown and cachedScanStats rely on that.
// INDEXED BY makes SQLite refuse the statement when it cannot use that index, instead of quietly
// choosing a slower plan.
std::optional<std::int64_t> ScanSummaryStore::lastRowId(SQLiteDatabase& db, const std::string& scanId) {
    auto st = db.prepare(
        "SELECT id FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY id DESC "
        "LIMIT 1");
    st.bind(1, scanId);
    if (!st.step()) return std::nullopt;
    return st.columnInt64(0);
}

std::optional<std::int64_t> ScanSummaryStore::firstRowId(SQLiteDatabase& db, const std::string& scanId) {
    auto st = db.prepare(
        "SELECT id FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY id ASC "
        "LIMIT 1");
    st.bind(1, scanId);
    if (!st.step()) return std::nullopt;
    return st.columnInt64(0);
}

// Totals are deleted at once, while folder trees are only marked stale; their rows stay until
// purgeStaleDirectoryRollups removes them.
void ScanSummaryStore::invalidateDerivedCaches(SQLiteDatabase& db, const std::string& scanId) {
    db.run("DELETE FROM scan_stats WHERE scanId = ?", scanId);
    db.run("DELETE FROM scan_category_stats WHERE scanId = ?", scanId);
    db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ? AND isCurrent", scanId);
}

// None covers three cases alike: no records, no cached row, and a cached row that is out of date.
std::optional<ScanStats> ScanSummaryStore::cachedScanStats(SQLiteDatabase& db, const std::string& scanId) {
    const auto last = lastRowId(db, scanId);
    if (!last) return std::nullopt;
    auto st = db.prepare(
        "SELECT recordCount, totalAllocSize, firstRowId, lastRowId FROM scan_stats WHERE scanId = ?");
    st.bind(1, scanId);
    if (!st.step()) return std::nullopt;
    ScanStats stats{st.columnInt64(0), st.columnInt64(1), st.columnInt64(2), st.columnInt64(3)};
    // A cache stored at lastRowId 40 misses as soon as record 41 exists. Deleting or resizing
    // record 12 leaves the maximum at 40, so that change goes unnoticed here unless the cache is
    // invalidated explicitly.
    if (stats.lastRowId != *last) return std::nullopt;
    return stats;
}

// Adds up one row per category, so totals and categories come from the same pass. Groups of 3
// rows, 100 bytes, ids 5 to 9 and of 1 row, 20 bytes, id 4 give 4 rows, 120 bytes, first id 4 and
// last id 9. None when the scan has no records.
std::optional<ScanSummaryStore::Computed> ScanSummaryStore::computeScanStats(SQLiteDatabase& db,
                                                                             const std::string& scanId) {
    auto st = db.prepare(
        "SELECT category, COUNT(*), COALESCE(SUM(allocSize), 0), MIN(id), MAX(id)"
        " FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? GROUP BY category");
    st.bind(1, scanId);
    std::optional<Computed> result;
    while (st.step()) {
        // The first group seeds both ids; starting from the default 0, the minimum below would
        // stay 0 for positive ids.
        if (!result) {
            result.emplace();
            result->stats.firstRowId = st.columnInt64(3);
            result->stats.lastRowId = st.columnInt64(4);
        }
        const auto rows = st.columnInt64(1);
        const auto bytes = st.columnInt64(2);
        result->stats.recordCount += rows;
        result->stats.totalAllocSize += bytes;
        result->stats.firstRowId = std::min(result->stats.firstRowId, st.columnInt64(3));
        result->stats.lastRowId = std::max(result->stats.lastRowId, st.columnInt64(4));
        // Records without a category form a group of their own: they count in the scan's totals
        // but get no entry here, so the categories can add up to less than the totals.
        if (!st.columnIsNull(0)) result->categories.push_back({st.columnText(0), bytes, rows});
    }
    return result;
}

void ScanSummaryStore::storeScanStats(SQLiteDatabase& db, const std::string& scanId, const ScanStats& stats,
                                      const std::vector<CategoryTotal>& categories) {
    // Old category rows go first, so a category that no longer occurs does not linger. Both tables
    // must change in one transaction, because a valid scan_stats row is what vouches for the
    // category rows.
    db.run("DELETE FROM scan_category_stats WHERE scanId = ?", scanId);
    db.run(
        "INSERT OR REPLACE INTO scan_stats (scanId, recordCount, totalAllocSize, firstRowId, lastRowId)"
        " VALUES (?, ?, ?, ?, ?)",
        scanId, static_cast<long long>(stats.recordCount), static_cast<long long>(stats.totalAllocSize),
        static_cast<long long>(stats.firstRowId), static_cast<long long>(stats.lastRowId));
    for (const auto& c : categories) {
        db.run(
            "INSERT INTO scan_category_stats (scanId, category, totalAllocSize, recordCount) VALUES (?, ?, "
            "?, ?)",
            scanId, c.category, static_cast<long long>(c.bytes), static_cast<long long>(c.rows));
    }
}

void ScanSummaryStore::purgeStaleDirectoryRollups(SQLiteDatabase& db) {
    // The keys are collected and the SELECT is closed before the deletes begin, since they remove
    // rows from the very table it reads.
    std::vector<long long> keys;
    {
        auto st = db.prepare("SELECT treeKey FROM dir_rollup_builds WHERE NOT isCurrent");
        while (st.step()) keys.push_back(st.columnInt64(0));
    }
    for (const auto key : keys) {
        db.run("DELETE FROM dir_rollups WHERE treeKey = ?", key);
        db.run("DELETE FROM dir_rollup_builds WHERE treeKey = ?", key);
    }
}

void ScanSummaryStore::deleteScanComplete(SQLiteDatabase& db, const std::string& scanId) {
    db.run("DELETE FROM scan_records WHERE scanId = ?", scanId);
    db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId);
    db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId);
    db.run("DELETE FROM reclaimed_dev_caches WHERE scanId = ?", scanId);
    db.run("DELETE FROM scans WHERE scanId = ?", scanId);
    db.run("DELETE FROM scan_hardlinks WHERE scanId = ?", scanId);
    // Must come before the purge: this marks the scan's own folder trees stale, and the purge
    // removes only trees so marked.
    invalidateDerivedCaches(db, scanId);
    purgeStaleDirectoryRollups(db);
}

void ScanSummaryStore::deleteScanComplete(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { deleteScanComplete(db, scanId); });
}

bool ScanSummaryStore::scanExists(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) { return lastRowId(db, scanId).has_value(); });
}

bool ScanSummaryStore::scanIsKnown(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT 1 FROM scans WHERE scanId = ?");
        st.bindAll(scanId);
        // The record probe runs only when there is no `scans` row.
        return st.step() || lastRowId(db, scanId).has_value();
    });
}

std::optional<Date> ScanSummaryStore::scanBegan(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<Date> {
        auto st = db.prepare("SELECT createdAt FROM scans WHERE scanId = ?");
        st.bindAll(scanId);
        if (!st.step()) return std::nullopt;
        // A missing row and a NULL start time both end as none; scanDates keeps the two apart.
        const auto text = st.columnOptionalText(0);
        return text ? StoredDateCodec::date(*text) : std::nullopt;
    });
}

std::optional<ScanSummaryStore::Dates> ScanSummaryStore::scanDates(IndexStore& store,
                                                                   const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<Dates> {
        auto st = db.prepare("SELECT createdAt, completedAt FROM scans WHERE scanId = ?");
        st.bindAll(scanId);
        if (!st.step()) return std::nullopt;
        // A row with NULL dates still gives a Dates value, with its members empty.
        return Dates{optionalDate(st, 0), optionalDate(st, 1)};
    });
}

void ScanSummaryStore::writeScanMetadata(IndexStore& store, const std::string& scanId, Date createdAt,
                                         const std::vector<std::string>& rootPaths) {
    // Joined before the write starts, so the writer is not held for it.
    const auto joined = joinRootPaths(rootPaths);
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, scanId);
        // Clearing completedAt on conflict matters when an id is scanned again: with a start time
        // and no completion time, isComplete is false until markScanComplete runs.
        db.run(
            "INSERT INTO scans (scanId, createdAt, rootPaths, completedAt) VALUES (?, ?, ?, NULL)"
            " ON CONFLICT(scanId) DO UPDATE SET createdAt = excluded.createdAt, rootPaths = "
            "excluded.rootPaths,"
            " completedAt = NULL",
            scanId, StoredDateCodec::text(createdAt), joined);
    });
}

void ScanSummaryStore::markScanComplete(IndexStore& store, const std::string& scanId, Date completedAt) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, scanId);
        // An UPDATE alone creates nothing: without a `scans` row it changes no row and raises no
        // error here.
        db.run("UPDATE scans SET completedAt = ? WHERE scanId = ?", StoredDateCodec::text(completedAt),
               scanId);
    });
}

std::map<std::string, ScanStats> ScanSummaryStore::scanStats(IndexStore& store,
                                                             const std::vector<std::string>& scanIds) {
    std::map<std::string, ScanStats> result;
    std::vector<std::string> misses;
    // First pass, with read access only: when every id is cached or being scanned, the writer is
    // never asked for.
    store.pool().read([&](SQLiteDatabase& db) {
        for (const auto& id : scanIds) {
            if (auto cached = cachedScanStats(db, id)) {
                result[id] = *cached;
            } else if (IndexActivity::isScanning(store.databasePath(), id)) {
                // A scan this process is writing: its figures change with every
                // batch, so they are read as they stand, without taking the
                // writer from the scan to store a cache that goes stale at once.
                if (auto computed = computeScanStats(db, id)) result[id] = computed->stats;
            } else {
                misses.push_back(id);
            }
        }
    });
    if (misses.empty()) return result;

    // Kept apart from `result` so that a failed write can discard these figures without losing the
    // hits of the first pass.
    std::map<std::string, ScanStats> filled;
    try {
        store.pool().write([&](SQLiteDatabase& db) {
            for (const auto& id : misses) {
                // Another thread or process may have filled it meanwhile.
                if (auto cached = cachedScanStats(db, id)) {
                    filled[id] = *cached;
                    continue;
                }
                auto computed = computeScanStats(db, id);
                // No records, so nothing is stored and the id has no entry in the result.
                if (!computed) continue;
                storeScanStats(db, id, computed->stats, computed->categories);
                filled[id] = computed->stats;
            }
        });
    } catch (...) {
        // The cache could not be written (busy, read-only): compute without it.
        filled.clear();
        store.pool().read([&](SQLiteDatabase& db) {
            for (const auto& id : misses) {
                if (auto computed = computeScanStats(db, id)) filled[id] = computed->stats;
            }
        });
    }
    result.insert(filled.begin(), filled.end());
    return result;
}

std::optional<std::vector<CategoryTotal>> ScanSummaryStore::cachedCategoryTotals(IndexStore& store,
                                                                                 const std::string& scanId) {
    // Called only to fill the cache. A scan this process is writing gets no cache from it, so the
    // answer below can still be none.
    scanStats(store, {scanId});
    return store.pool().read([&](SQLiteDatabase& db) -> std::optional<std::vector<CategoryTotal>> {
        // Checked again in the same read as the category rows, as the cache may have changed since
        // the call above. A valid cache without category rows gives an empty list, not none.
        if (!cachedScanStats(db, scanId)) return std::nullopt;
        std::vector<CategoryTotal> totals;
        auto st = db.prepare(
            "SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ?");
        st.bind(1, scanId);
        while (st.step()) totals.push_back({st.columnText(0), st.columnInt64(1), st.columnInt64(2)});
        return totals;
    });
}

std::vector<ScanSummary> ScanSummaryStore::allScans(IndexStore& store) {
    std::vector<std::string> ids;
    std::map<std::string, ScansRow> rows;
    store.read([&](SQLiteDatabase& db) {
        // Ids a, a, b take three probes: a, b, then NULL, which ends the recursion and is filtered
        // out. Only scans with records appear, so a `scans` row without records is not listed.
        auto list = db.prepare(kDistinctScanIds);
        while (list.step()) ids.push_back(list.columnText(0));
        auto st = db.prepare("SELECT scanId, createdAt, rootPaths, completedAt FROM scans");
        while (st.step()) {
            rows[st.columnText(0)] =
                ScansRow{optionalDate(st, 1),
                         st.columnIsNull(2) ? std::vector<std::string>{} : splitRootPaths(st.columnText(2)),
                         optionalDate(st, 3)};
        }
    });
    std::map<std::string, ScanStats> stats;
    try {
        stats = scanStats(store, ids);
    } catch (const IndexStoreError&) {
        // Already in the form callers expect; any other exception is wrapped as readFailed below.
        throw;
    } catch (...) {
        throw IndexStoreError::readFailed(std::current_exception());
    }

    // Carries the first record id along for sorting, since ScanSummary has no field for it.
    struct Listed {
        ScanSummary summary;
        std::int64_t firstRowId;
    };
    std::vector<Listed> listed;
    for (const auto& id : ids) {
        const auto it = stats.find(id);
        // The totals are read after the ids, so a scan deleted in between has none and is left
        // out.
        if (it == stats.end()) continue;
        ScanSummary summary{id,          std::nullopt, {}, it->second.recordCount, it->second.totalAllocSize,
                            std::nullopt};
        if (const auto row = rows.find(id); row != rows.end()) {
            summary.createdAt = row->second.createdAt;
            summary.rootPaths = row->second.rootPaths;
            summary.completedAt = row->second.completedAt;
        }
        listed.push_back({std::move(summary), it->second.firstRowId});
    }
    // Dated scans come before undated ones and compare by start time; undated ones compare by
    // first record id, so 900 precedes 200. Equal start times keep the order of `ids`.
    std::stable_sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
        if (a.summary.createdAt && b.summary.createdAt) return *a.summary.createdAt > *b.summary.createdAt;
        if (a.summary.createdAt) return true;
        if (b.summary.createdAt) return false;
        return a.firstRowId > b.firstRowId;
    });
    std::vector<ScanSummary> result;
    result.reserve(listed.size());
    for (auto& l : listed) result.push_back(std::move(l.summary));
    return result;
}

}  // namespace velmora
