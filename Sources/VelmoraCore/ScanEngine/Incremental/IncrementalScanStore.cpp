/*
 * Does the database work of an incremental rescan: it records how far a scan has read the change
 * history and how it was made, copies a base scan's rows to the new scan and replaces the changed
 * ones. The copy runs in many writes, the patch in a single one. Outdated rows take one of two
 * ways: they are copied and then deleted by the patch, or replacedRows() finds them first,
 * copyScanRows() leaves out their ids and the patch merely counts them. Subtree ranges exclude the
 * folder's own row, so a caller that wants it replaced must name it among the paths.
 */
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/BackgroundCheckpointer.hpp"
#include "Platform/SQLitePool.hpp"
#include "ScanEngine/Incremental/CarriedScanCaches.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace velmora {

namespace {

// Each chunk of a row copy reads the table it writes to, so SQLite first
// gathers the chunk's rows in a temporary table of its own: tens of
// megabytes a chunk, which the default store writes out to a file under
// /var/tmp and reads back. While this lives, the writer keeps its temporary
// tables in memory; its default comes back afterwards. A change of store
// drops the writer's temporary tables (the probe table of `entries` is made
// again on its next use).
class TemporaryTablesInMemory {
public:
    explicit TemporaryTablesInMemory(SQLitePool& pool) : pool_(pool) { use("MEMORY"); }
    ~TemporaryTablesInMemory() { use("DEFAULT"); }
    TemporaryTablesInMemory(const TemporaryTablesInMemory&) = delete;
    TemporaryTablesInMemory& operator=(const TemporaryTablesInMemory&) = delete;

private:
    // Outside any transaction: SQLite refuses the change inside one. A
    // failure leaves the store as it was, which only costs time.
    void use(const char* store) noexcept {
        try {
            pool_.withWriter([&](SQLiteDatabase& db) { db.execute(std::string("PRAGMA temp_store = ") + store); });
        } catch (...) {
        }
    }

    SQLitePool& pool_;
};

// Paths strictly below a folder sort after base + "/" and before base + "0":
// "0" follows "/" and the index compares bytes. The lower bound is
// exclusive so that the subtree "/" (base "") keeps the row of "/" itself;
// no stored path ends in "/", so nothing else is lost by it.
std::string subtreeBase(const std::string& folder) {
    // For "/Users" the range runs from "/Users/" to "/Users0": it holds "/Users/x" but neither
    // "/Users" nor "/Users-old", since "-" sorts before "/". For "/" the empty base gives the
    // range from "/" to "0".
    return folder == "/" ? std::string() : folder;
}

// The reading side of listText(): an empty list is stored as null and comes back here as an empty
// list.
std::vector<std::string> listOrEmpty(const SQLiteStatement& row, int column) {
    if (row.columnIsNull(column)) return {};
    return ScanSummaryStore::splitRootPaths(row.columnText(column));
}

// Reads by position, so a query that uses it must select path, identifier, link count and
// directory flag first and in this order; childEntries() adds its further columns after them.
IndexedEntry entryFrom(const SQLiteStatement& row) {
    return IndexedEntry{row.columnText(0), row.columnBlob(1), row.columnInt64(2), row.columnBool(3)};
}

std::optional<Date> dateOrNone(const SQLiteStatement& row, int column) {
    if (row.columnIsNull(column)) return std::nullopt;
    return StoredDateCodec::date(row.columnText(column));
}

std::optional<std::string> listText(const std::vector<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    return ScanSummaryStore::joinRootPaths(paths);
}

}  // namespace

// Gives a path without a line feed back unchanged. Otherwise it falls back to the nearest folder
// above the first component that holds one: "/a/b\nc/d" becomes "/a", and "/x\ny" becomes "/". The
// result thus covers more than the path did, but still contains it. A relative path with a line
// feed has no such folder and gives none.
std::optional<std::string> IncrementalScanStore::storablePath(const std::string& path) {
    const auto feed = path.find('\n');
    if (feed == std::string::npos) return path;
    const auto slash = path.rfind('/', feed);
    if (slash == std::string::npos || path.front() != '/') return std::nullopt;
    if (slash == 0) return std::string("/");
    return path.substr(0, slash);
}

std::vector<std::string> IncrementalScanStore::storablePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> result;
    std::set<std::string> seen;
    for (const auto& p : paths) {
        auto stored = storablePath(p);
        // Different paths can fall back to the same folder: "/a/x\n1" and "/a/y\n2" both become
        // "/a", which is kept once, at its first place. The order of the input is otherwise
        // preserved.
        if (!stored || !seen.insert(*stored).second) continue;
        result.push_back(std::move(*stored));
    }
    return result;
}

void IncrementalScanStore::writeScanCursor(IndexStore& store, const std::string& scanId,
                                           std::uint64_t fsEventId,
                                           const std::vector<std::string>& volumeUUIDs,
                                           const std::string& scanFormat) {
    const std::string uuids = ScanSummaryStore::joinRootPaths(volumeUUIDs);
    store.write([&](SQLiteDatabase& db) {
        // Checked inside the same write as the update, so that the answer still holds when the row
        // is changed. The other writes to a scan in this store begin the same way.
        ScanRecordStore::checkNotAbandoned(store, scanId);
        // The event id is unsigned but the column is signed: an id of 2^63 or more is stored as a
        // negative number, and the cast in scanCursor() turns it back into the same id.
        db.run("UPDATE scans SET fsEventId = ?, volumeUUIDs = ?, scanFormat = ? WHERE scanId = ?",
               static_cast<long long>(fsEventId), uuids, scanFormat, scanId);
    });
}

void IncrementalScanStore::writeScanOutcome(IndexStore& store, const std::string& scanId, ScanMode::Kind mode,
                                            const std::optional<std::string>& baseScanId,
                                            std::optional<long long> changedFolders, Date fullWalkAt,
                                            const std::vector<std::string>& failedPaths) {
    // Prepared before the write begins, so the writer is not held while the paths are cut and
    // joined. With no failed path left the column becomes null, which also clears an earlier list.
    const auto failed = listText(storablePaths(failedPaths));
    const std::string kind(ScanMode::rawValue(mode));
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        db.run(
            "UPDATE scans SET scanMode = ?, baseScanId = ?, changedFolders = ?, fullWalkAt = ?, failedPaths "
            "= ? "
            "WHERE scanId = ?",
            kind, baseScanId, changedFolders, StoredDateCodec::text(fullWalkAt), failed, scanId);
    });
}

void IncrementalScanStore::writeScanSkippedPaths(IndexStore& store, const std::string& scanId,
                                                 const std::vector<std::string>& paths) {
    auto sorted = storablePaths(paths);
    // Sorted after the fallback to storable folders, since that can change both the paths and
    // their order. The same set of skipped paths therefore gives the same text whatever order it
    // was met in.
    std::sort(sorted.begin(), sorted.end());
    const auto text = listText(sorted);
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        db.run("UPDATE scans SET skippedPaths = ? WHERE scanId = ?", text, scanId);
    });
}

std::vector<std::string> IncrementalScanStore::scanSkippedPaths(IndexStore& store,
                                                                const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT skippedPaths FROM scans WHERE scanId = ?");
        st.bind(1, scanId);
        // An unknown scan and a scan without skipped paths give the same empty list; scanCursor()
        // is the call that tells them apart.
        if (!st.step() || st.columnIsNull(0)) return std::vector<std::string>{};
        return ScanSummaryStore::splitRootPaths(st.columnText(0));
    });
}

std::optional<ScanCursor> IncrementalScanStore::scanCursor(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<ScanCursor> {
        auto st = db.prepare(
            "SELECT scanId, createdAt, completedAt, rootPaths, fsEventId, volumeUUIDs, scanFormat, scanMode, "
            "baseScanId, changedFolders, fullWalkAt, failedPaths, skippedPaths FROM scans WHERE scanId = ?");
        st.bind(1, scanId);
        if (!st.step()) return std::nullopt;
        // Fields whose column is null keep the default of ScanCursor, or become empty lists, so a
        // scan whose cursor or outcome was never written can still be read.
        ScanCursor cursor;
        cursor.scanId = st.columnText(0);
        cursor.createdAt = dateOrNone(st, 1);
        cursor.completedAt = dateOrNone(st, 2);
        cursor.rootPaths = listOrEmpty(st, 3);
        if (auto id = st.columnOptionalInt64(4)) cursor.fsEventId = static_cast<std::uint64_t>(*id);
        cursor.volumeUUIDs = listOrEmpty(st, 5);
        cursor.scanFormat = st.columnOptionalText(6);
        if (auto raw = st.columnOptionalText(7)) cursor.mode = ScanMode::kindFromRaw(*raw);
        cursor.baseScanId = st.columnOptionalText(8);
        if (auto n = st.columnOptionalInt64(9)) cursor.changedFolders = *n;
        cursor.fullWalkAt = dateOrNone(st, 10);
        cursor.failedPaths = listOrEmpty(st, 11);
        cursor.skippedPaths = listOrEmpty(st, 12);
        return cursor;
    });
}

long long IncrementalScanStore::directoryCount(IndexStore& store, const std::string& scanId) {
    return store.pool().read([&](SQLiteDatabase& db) -> long long {
        // The folder tree has far fewer rows than the scan, so it is counted when current. A count
        // of zero is not taken as an answer: the scan's own rows are then counted, as they are
        // when there is no current tree.
        if (const auto key = currentTreeKey(db, scanId)) {
            auto st = db.prepare("SELECT COUNT(*) FROM dir_rollups WHERE treeKey = ?");
            st.bind(1, static_cast<long long>(*key));
            if (st.step()) {
                if (const auto n = st.columnOptionalInt64(0); n && *n > 0) return *n;
            }
        }
        auto st = db.prepare(
            "SELECT COUNT(*) FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? AND "
            "isDirectory");
        st.bind(1, scanId);
        return st.step() ? st.columnOptionalInt64(0).value_or(0) : 0;
    });
}

// Finds the rows directly inside a folder without reading the subtrees below them. The index gives
// paths in byte order, and as soon as a row deeper than a child appears, the query starts again
// behind that child's subtree. The number of restarts therefore depends on how many child folders
// have contents, not on how many rows lie below them.
std::vector<IncrementalScanStore::ChildRow> IncrementalScanStore::childEntries(IndexStore& store,
                                                                               const std::string& scanId,
                                                                               const std::string& directory) {
    const auto base = subtreeBase(directory);
    const std::string upper = base + "0";
    return store.pool().read([&](SQLiteDatabase& db) {
        std::vector<ChildRow> children;
        // The scan's lowest and highest row ids narrow the search; without them the scan has no
        // rows and the result is empty.
        const auto first = ScanSummaryStore::firstRowId(db, scanId);
        const auto last = ScanSummaryStore::lastRowId(db, scanId);
        if (!first || !last) return children;
        const auto firstId = static_cast<long long>(*first);
        const auto lastId = static_cast<long long>(*last);
        // The rows are read in path order; a row below a child ends the read,
        // which starts again after that child's subtree ("/" < "0").
        auto st = db.prepare(
            "SELECT path, fileResourceIdentifier, linkCount, isDirectory, id, allocSize, bundleId IS NOT NULL, "
            "category FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE path >= ? AND path < ? "
            "AND id BETWEEN ? AND ? AND scanId = ? ORDER BY path");
        // Position of the first character of a child's name. For "/d" it is 3, so a "/" found from
        // there on means that the row lies below a child.
        const std::size_t prefix = base.size() + 1;
        std::optional<std::string> low = base + "/";
        while (low) {
            st.bindAll(*low, upper, firstId, lastId, scanId);
            // Cleared before stepping: unless a deeper row sets a new start, the outer loop ends
            // after this pass.
            low.reset();
            while (st.step()) {
                auto entry = entryFrom(st);
                const auto slash = entry.path.find('/', prefix);
                if (slash == std::string::npos) {
                    // Copies the path out of the entry, so it must be built before the entry is
                    // moved into the child. It keeps the row id and sizes that replacedRows() can
                    // use later without another lookup.
                    ReplacedRow row{st.columnInt64(4),        entry.path,
                                    st.columnInt64(5),        entry.isDirectory,
                                    st.columnInt64(6) != 0,   st.columnOptionalText(7)};
                    children.push_back(ChildRow{std::move(entry), std::move(row)});
                    continue;
                }
                // For "/d", the row "/d/a/x" has its slash at 4 and the next start is "/d/a0",
                // past everything below "/d/a". The start is inclusive, so a child really named
                // "a0" is still found. "/d/a" itself and names such as "/d/a-b" sort before
                // "/d/a/x" and were already read.
                low = entry.path.substr(0, slash) + "0";
                break;
            }
            st.reset();
        }
        return children;
    });
}

// Finds the files at or below a path that have more than one link. The path's own row is matched
// separately because the range leaves it out, which also makes the call work for a single file.
std::vector<IndexedEntry> IncrementalScanStore::linkedEntries(IndexStore& store, const std::string& scanId,
                                                              const std::string& under) {
    const auto base = subtreeBase(under);
    return store.pool().read([&](SQLiteDatabase& db) {
        std::vector<IndexedEntry> found;
        const auto first = ScanSummaryStore::firstRowId(db, scanId);
        const auto last = ScanSummaryStore::lastRowId(db, scanId);
        if (!first || !last) return found;
        auto st = db.prepare(
            "SELECT path, fileResourceIdentifier, linkCount, isDirectory FROM scan_records INDEXED BY "
            "idx_scan_records_scanId_path WHERE ((path > ? AND path < ?) OR path = ?) AND id BETWEEN ? AND ? AND "
            "scanId = ? AND linkCount > 1 AND NOT isDirectory");
        st.bindAll(base + "/", base + "0", under, static_cast<long long>(*first), static_cast<long long>(*last),
                   scanId);
        while (st.step()) found.push_back(entryFrom(st));
        return found;
    });
}

// Looks up files by identifier through a temporary probe table, so that one statement serves a set
// of any size instead of one query per identifier. It needs the writer although it only reads the
// scan, because it fills that table.
std::vector<IndexedEntry> IncrementalScanStore::entries(IndexStore& store, const std::string& scanId,
                                                        const std::set<std::vector<std::uint8_t>>& identifiers) {
    if (identifiers.empty()) return {};
    return store.pool().write([&](SQLiteDatabase& db) {
        db.execute("CREATE TEMP TABLE IF NOT EXISTS incremental_probe (id BLOB PRIMARY KEY) WITHOUT ROWID");
        // Emptied before use as well as after, since the cleanup at the end may fail without
        // notice; identifiers left from an earlier call would add files nobody asked for.
        db.execute("DELETE FROM incremental_probe");
        for (const auto& identifier : identifiers) {
            db.run("INSERT OR IGNORE INTO incremental_probe (id) VALUES (?)", identifier);
        }
        std::vector<IndexedEntry> found;
        std::exception_ptr failure;
        try {
            // Declared inside the try block so that the statement is finished before the probe
            // table is emptied, also when reading fails.
            auto st = db.prepare(
                "SELECT r.path, r.fileResourceIdentifier, r.linkCount, r.isDirectory FROM scan_records r INDEXED "
                "BY idx_scan_records_scanId WHERE r.scanId = ? AND NOT r.isDirectory AND "
                "r.fileResourceIdentifier IN (SELECT id FROM incremental_probe)");
            st.bind(1, scanId);
            while (st.step()) found.push_back(entryFrom(st));
        } catch (...) {
            // Held back until the probe table has been emptied, then thrown again. A failure of
            // the cleanup itself is dropped so that it cannot replace this one.
            failure = std::current_exception();
        }
        try {
            db.execute("DELETE FROM incremental_probe");
        } catch (...) {
        }
        if (failure) std::rethrow_exception(failure);
        return found;
    });
}

std::vector<ScanHardLinks::Pair> IncrementalScanStore::hardLinkDuplicates(IndexStore& store,
                                                                          const std::string& scanId) {
    return store.pool().read([&](SQLiteDatabase& db) {
        std::vector<ScanHardLinks::Pair> pairs;
        auto st = db.prepare(
            "SELECT path, fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ? ORDER BY path");
        st.bind(1, scanId);
        while (st.step()) pairs.emplace_back(st.columnText(0), st.columnBlob(1));
        return pairs;
    });
}

// Gives the hard-link rows at or below a path. The two halves of the query cannot return the same
// row, because the range excludes the path itself, so UNION ALL needs no removal of duplicates.
std::vector<IndexedEntry> IncrementalScanStore::hardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                                                   const std::string& under) {
    const auto base = subtreeBase(under);
    return store.pool().read([&](SQLiteDatabase& db) {
        std::vector<IndexedEntry> found;
        auto st = db.prepare(
            "SELECT path, fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ? AND path > ? AND path < ? "
            "UNION ALL SELECT path, fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ? AND path = ?");
        st.bindAll(scanId, base + "/", base + "0", scanId, under);
        while (st.step()) found.push_back(IndexedEntry{st.columnText(0), st.columnBlob(1), 2, false});
        return found;
    });
}

// Reads all hard-link rows of the scan once and filters them in memory, which needs neither the
// probe table nor the writer that entries() uses.
std::vector<IndexedEntry> IncrementalScanStore::hardLinkDuplicates(
    IndexStore& store, const std::string& scanId, const std::set<std::vector<std::uint8_t>>& identifiers) {
    return store.pool().read([&](SQLiteDatabase& db) {
        std::vector<IndexedEntry> found;
        if (identifiers.empty()) return found;
        auto st = db.prepare("SELECT path, fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ?");
        st.bind(1, scanId);
        while (st.step()) {
            auto identifier = st.columnBlob(1);
            // Tested before the identifier is moved into the result; the order matters because the
            // move may leave it empty.
            if (identifiers.count(identifier)) {
                found.push_back(IndexedEntry{st.columnText(0), std::move(identifier), 2, false});
            }
        }
        return found;
    });
}

// Copies the rows in ranges of ids, one write per range, so that other writes can run in between.
// `leftOut` must be ascending and hold ids of the source scan, since it is walked once alongside
// the ranges. The copies get new ids but keep the order of the source. A failure partway leaves
// the ranges already written in place.
IncrementalScanStore::RowCopy IncrementalScanStore::copyScanRows(IndexStore& store, const std::string& from,
                                                                 const std::string& to, long long chunk,
                                                                 const CopyProgress& progress,
                                                                 const std::vector<std::int64_t>& leftOut) {
    // At least one id per chunk; with zero or less the start would never move on.
    chunk = std::max(chunk, 1LL);
    struct Source {
        std::optional<std::int64_t> first, last;
        long long bundleRows = 0;
    };
    // The rows with a bundle id are counted once, through their own index,
    // rather than chunk by chunk over every row copied.
    const auto source = store.pool().read([&](SQLiteDatabase& db) {
        Source s{ScanSummaryStore::firstRowId(db, from), ScanSummaryStore::lastRowId(db, from)};
        if (s.first && s.last) {
            auto count = db.prepare(
                "SELECT COUNT(*) FROM scan_records INDEXED BY idx_scan_records_bundleId WHERE bundleId IS "
                "NOT "
                "NULL AND scanId = ? AND id BETWEEN ? AND ?");
            count.bindAll(from, static_cast<long long>(*s.first), static_cast<long long>(*s.last));
            s.bundleRows = count.step() ? count.columnOptionalInt64(0).value_or(0) : 0;
        }
        return s;
    });
    RowCopy total;
    // A source without rows ends here with zero totals, before the checkpoint thread is started or
    // the writer's settings are changed.
    if (!source.first || !source.last || *source.last < *source.first) return total;
    // The chunks' large transactions leave the WAL's checkpoints to a thread
    // beside them. Each chunk's commit is larger than the writer's setting,
    // so the writer checkpoints itself only from eight times that setting
    // on: until then the thread copies one chunk into the file while the
    // next is written.
    constexpr int kWriterCheckpointsFrom = 8;
    const BackgroundCheckpointer checkpoints(store.pool(), kWriterCheckpointsFrom);
    // Set up between transactions, before the first chunk's write, because the setting cannot
    // change inside one.
    const TemporaryTablesInMemory chunkRows(store.pool());
    const std::int64_t last = *source.last;
    std::int64_t start = *source.first;
    // The first left-out id that is not below the copied range. The position lives outside the
    // loop, so each chunk goes on where the last one stopped.
    auto skipped = std::lower_bound(leftOut.begin(), leftOut.end(), start);
    while (true) {
        // The chunk counts ids, not rows, so gaps make it smaller. With ids 10 to 25 and a chunk
        // of 8 the ranges are 10 to 17 and 18 to 25. Comparing the distance first keeps start +
        // chunk - 1 from running past the last id or overflowing.
        const std::int64_t end = (last - start < chunk - 1) ? last : start + chunk - 1;
        const auto copied = store.pool().write([&](SQLiteDatabase& db) {
            // Asked again for each chunk, because the scan's state can change between two writes.
            ScanRecordStore::checkNotAbandoned(store, to);
            auto insert = db.prepare(
                "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
                "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, "
                "lensTags, "
                "addedAt) SELECT path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, "
                "modifiedAt, isDirectory, isRegularFile, ?, category, bundleId, lensTags, addedAt FROM "
                "scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? AND id BETWEEN ? AND ? "
                "ORDER "
                "BY id");
            long long rows = 0;
            auto copyRange = [&](std::int64_t low, std::int64_t high) {
                if (low > high) return;
                insert.bindAll(to, from, static_cast<long long>(low), static_cast<long long>(high));
                insert.run();
                // Read right after the insert, before another statement replaces the connection's
                // count of changed rows.
                rows += db.changes();
                insert.reset();
            };
            // The ids between the left-out ones, range by range.
            std::int64_t low = start;
            auto next = skipped;
            for (; next != leftOut.end() && *next <= end; ++next) {
                // With the range 10 to 17 and 12 and 13 left out, this copies 10 to 11, then meets
                // the empty range 13 to 12, which copyRange() ignores; the call after the loop
                // copies 14 to 17.
                copyRange(low, *next - 1);
                low = *next + 1;
            }
            copyRange(low, end);
            // Done with every chunk, as each one changes the rows that any cached totals of the
            // new scan would describe.
            ScanSummaryStore::invalidateDerivedCaches(db, to);
            skipped = next;
            return rows;
        });
        total.rows += copied;
        // The left-out ids passed so far count as progress too, though they are not part of the
        // copied rows.
        if (progress) progress(total.rows + (skipped - leftOut.begin()));
        if (end >= last) {
            // Covers the whole source, left-out rows included, unlike the row total. The patch
            // reports the left-out ones among its removed bundle rows, so they can be subtracted
            // afterwards.
            total.bundleRows = source.bundleRows;
            return total;
        }
        start = end + 1;
    }
}

// Finds the rows a patch will replace, in ascending id order, which is the order copyScanRows()
// needs for the ids it leaves out. Rows in `read` must come from the same scan. They spare a
// lookup for the paths they cover, and those that no path asks for are ignored.
std::vector<IncrementalScanStore::ReplacedRow> IncrementalScanStore::replacedRows(
    IndexStore& store, const std::string& scanId, const std::vector<std::string>& subtrees,
    const std::vector<std::string>& paths, const std::vector<ReplacedRow>& read) {
    std::unordered_set<std::string_view> readPaths;
    for (const auto& row : read) readPaths.insert(row.path);
    // These views point into `paths` and `read`, which outlive them; no path text is copied for
    // the comparison.
    std::unordered_set<std::string_view> wanted;
    std::vector<std::string_view> unread;
    for (const auto& path : paths) {
        if (readPaths.contains(path)) {
            wanted.insert(path);
        } else {
            unread.push_back(path);
        }
    }
    auto rows = store.pool().read([&](SQLiteDatabase& db) {
        std::vector<ReplacedRow> found;
        constexpr const char* kColumns =
            "SELECT id, path, allocSize, isDirectory, bundleId IS NOT NULL, category ";
        auto collect = [&](SQLiteStatement& st) {
            while (st.step()) {
                found.push_back(ReplacedRow{st.columnInt64(0), st.columnText(1), st.columnInt64(2),
                                            st.columnBool(3), st.columnInt64(4) != 0, st.columnOptionalText(5)});
            }
            st.reset();
        };
        auto below =
            db.prepare(std::string(kColumns) +
                       "FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE path > ? AND "
                       "path < ? AND scanId = ?");
        // Takes what lies below each subtree, not its top row; that row is found only when `paths`
        // names it.
        for (const auto& subtree : subtrees) {
            const auto base = subtreeBase(subtree);
            below.bindAll(base + "/", base + "0", scanId);
            collect(below);
        }
        auto at = db.prepare(std::string(kColumns) +
                             "FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE path = ? AND "
                             "scanId = ?");
        for (const auto path : unread) {
            at.bindAll(std::string(path), scanId);
            collect(at);
        }
        return found;
    });
    for (const auto& row : read) {
        if (wanted.contains(row.path)) rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    // The same row can be found twice, for instance "/a/b" by its path and within the subtree
    // "/a". It must stay once, or the patch would subtract its bytes twice. Equal ids are
    // neighbours only because of the sort.
    rows.erase(std::unique(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.id == b.id; }),
               rows.end());
    return rows;
}

// Copies the hard-link rows inside the database in one statement. It adds to what the target scan
// already has and removes nothing, so it belongs before the patch, which then deletes and replaces
// rows among them.
void IncrementalScanStore::copyHardLinkDuplicates(IndexStore& store, const std::string& from,
                                                  const std::string& to) {
    store.pool().write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, to);
        db.run(
            "INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) SELECT ?, path, "
            "fileResourceIdentifier FROM scan_hardlinks WHERE scanId = ?",
            to, from);
    });
}

// Replaces the outdated rows of a scan in one write: removals first, then the new records, the
// hard-link rows and last the caches. Deleting after inserting would take the new rows away again,
// as they often have the same paths. The totals tell the caller what was removed, so it need not
// count the scan again.
IncrementalScanStore::PatchTotals IncrementalScanStore::applyIncrementalPatch(
    IndexStore& store, const std::string& scanId, const std::vector<std::string>& subtrees,
    const std::vector<std::string>& paths, const std::vector<ScanRecord>& records,
    const std::vector<std::string>& linkPaths, const std::vector<ScanHardLinks::Pair>& links,
    const std::optional<CopiedFrom>& copiedFrom) {
    return store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        std::optional<CarriedScanCaches> caches;
        if (copiedFrom) {
            const auto replaced =
                copiedFrom->replaced ? static_cast<long long>(copiedFrom->replaced->size()) : 0;
            // Must exist before the first row changes. The number passed is that of the base scan:
            // with 970 rows copied and 30 left out it is 1000, since the carried totals still
            // include the 30 and have them subtracted below.
            caches.emplace(db, copiedFrom->scanId, scanId, copiedFrom->rows + replaced, copiedFrom->tree);
        }
        PatchTotals totals;
        // Stepping through the statement is what carries out the delete, so this both runs it and
        // adds up what it returns. The column numbers follow the order in kReturning; a change to
        // one needs the same change in the other.
        auto count = [&](SQLiteStatement& st) {
            while (st.step()) {
                ++totals.removed;
                totals.removedBytes += st.columnInt64(0);
                if (st.columnInt64(1) != 0) ++totals.removedBundleRows;
                if (caches) {
                    caches->removed(st.columnText(2), st.columnInt64(0), st.columnBool(3),
                                    st.columnOptionalText(4));
                }
            }
        };
        constexpr const char* kReturning =
            " RETURNING allocSize, bundleId IS NOT NULL, path, isDirectory, category";
        // Rows the copy left out were never written: they only count.
        const bool leftOut = copiedFrom && copiedFrom->replaced;
        // `replaced` has to hold every outdated row in this case, including record rows at the
        // paths in `links`, because the deletes below are not run.
        if (leftOut) {
            for (const auto& row : *copiedFrom->replaced) {
                ++totals.removed;
                totals.removedBytes += row.allocSize;
                if (row.hasBundleId) ++totals.removedBundleRows;
                // The base's totals and tree still include this row although the new scan never
                // had it, so it has to be taken out of them as well.
                if (caches) caches->removed(row.path, row.allocSize, row.isDirectory, row.category);
            }
        }
        for (const auto& subtree : leftOut ? std::vector<std::string>{} : subtrees) {
            const auto base = subtreeBase(subtree);
            auto st = db.prepare(
                std::string("DELETE FROM scan_records WHERE id IN (SELECT id FROM scan_records INDEXED BY "
                            "idx_scan_records_scanId_path WHERE path > ? AND path < ? AND scanId = ?)") +
                kReturning);
            // The top row of the subtree lies outside this range and goes only if `paths` names
            // it.
            st.bindAll(base + "/", base + "0", scanId);
            count(st);
        }
        // A path that becomes a hard-link row is no longer a record of the
        // scan: a record row left there would count the file's bytes twice.
        std::vector<std::string> exact;
        if (!leftOut) {
            exact = paths;
            // Paths that occur twice do no harm: the second delete finds no row and adds nothing
            // to the totals.
            for (const auto& link : links) exact.push_back(link.first);
        }
        for (const auto& path : exact) {
            auto st = db.prepare(
                std::string("DELETE FROM scan_records WHERE id IN (SELECT id FROM scan_records INDEXED BY "
                            "idx_scan_records_scanId_path WHERE path = ? AND scanId = ?)") +
                kReturning);
            st.bindAll(path, scanId);
            count(st);
        }
        if (!records.empty()) {
            std::vector<ScanRecord> fresh(records);
            // The ids are cleared so that the database gives new ones; an id kept from elsewhere
            // could clash with an existing row. This is done on a copy because the caller's
            // records are constant.
            for (auto& record : fresh) record.id.reset();
            ScanRecordStore::insert(db, fresh);
            if (caches) {
                for (const auto& record : records) caches->inserted(record);
            }
        }
        // Runs in both cases, since copyHardLinkDuplicates() has no list of rows to leave out.
        for (const auto& subtree : subtrees) {
            const auto base = subtreeBase(subtree);
            db.run("DELETE FROM scan_hardlinks WHERE scanId = ? AND path > ? AND path < ?", scanId,
                   base + "/", base + "0");
        }
        for (const auto& path : linkPaths) {
            db.run("DELETE FROM scan_hardlinks WHERE scanId = ? AND path = ?", scanId, path);
        }
        // Inserted after the deletes, which could otherwise remove them again. The insert replaces
        // nothing, so an old row at the same path has to be covered by `subtrees` or `linkPaths`.
        for (const auto& [path, identifier] : links) {
            db.run("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES (?, ?, ?)",
                   scanId, path, identifier);
        }
        if (caches) {
            // Comes after the last change of rows, because the caches are stored as they stand
            // now. If they could not be carried, finish() drops them itself, so invalidating is
            // needed only when there was no base to carry from.
            totals.cachesCarried = caches->finish();
        } else {
            ScanSummaryStore::invalidateDerivedCaches(db, scanId);
        }
        return totals;
    });
}

}  // namespace velmora
