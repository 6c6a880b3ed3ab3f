/*
 * Writes, reads, updates and deletes the rows of a scan, with each public operation on the
 * IndexStore running its SQL inside one read or write of it. Operations that add or update rows
 * first check, inside the transaction, that the scan is not abandoned; the insert overloads that
 * take a database leave that check to their caller. Lookups at or below a path combine an equality
 * for the path itself with a half-open text range for what lies beneath. The column list, the
 * insert statements and decode share one column order and must change together.
 */
#include "IndexStore/ScanRecordStore.hpp"

#include <set>
#include <stdexcept>

#include "IndexStore/ScanRecordRows.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/CancellationError.hpp"

namespace velmora {

namespace {

// The loop in insert binds these placeholders by number, 1 for id to 15 for addedAt, so a column
// added here needs its bind there.
constexpr const char* kInsert =
    "INSERT INTO scan_records (id, path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, "
    "modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, lensTags, addedAt) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// Longer lists are read by one INSERT ... SELECT from the list itself, in
// list order (see ScanRecordRows); a scan's batch of 1000 rows is written
// markedly faster so.
constexpr std::size_t selectedFrom = 16;

// OR FAIL: a row that breaks a constraint stops the statement without undoing
// the rows before it, so SQLite keeps no statement journal of the pages the
// statement changes (for a scan's batch, more than it holds in memory: a
// temporary file written and deleted at every batch). Every caller rolls its
// transaction back as a whole on the error, which removes those rows too.
constexpr const char* kInsertList =
    "INSERT OR FAIL INTO scan_records (id, path, fileResourceIdentifier, size, allocSize, linkCount, "
    "mayShareBlocks, "
    "modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, lensTags, addedAt) "
    "SELECT id, path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, modifiedAt, "
    "isDirectory, "
    "isRegularFile, scanId, category, bundleId, lensTags, addedAt FROM scan_record_rows(?) ORDER BY rowid";

Date readDate(const SQLiteStatement& row, int column) {
    const auto text = row.columnText(column);
    const auto date = StoredDateCodec::date(text);
    // A damaged date fails the read and names the text, rather than yielding a record with an
    // invented date.
    if (!date) throw std::runtime_error("unreadable date in scan_records: " + text);
    return *date;
}

std::set<std::string> scanIdsOf(const std::vector<ScanRecord>& records) {
    std::set<std::string> ids;
    for (const auto& r : records) ids.insert(r.scanId);
    return ids;
}

// Where the paths below a folder end in code order: "0" is the character
// after "/", so [F + "/", F + "0") holds exactly the paths that begin with F + "/".
std::string rangeEnd(const std::string& folder) {
    return folder + "0";
}

// "/a//" becomes "/a"; the size test keeps "/" whole and leaves an empty path empty.
std::string dropTrailingSlashes(std::string path) {
    while (path.size() >= 2 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

// decode reads these by position from 0, so the order here fixes its column numbers, such as path
// at 1 and addedAt at 14.
const char* const ScanRecordStore::columns =
    "id, path, fileResourceIdentifier, size, allocSize, linkCount, mayShareBlocks, modifiedAt, isDirectory, "
    "isRegularFile, scanId, category, bundleId, lensTags, addedAt";

// Throwing inside a write makes the whole write fail, so no row of an abandoned scan gets in with
// it.
void ScanRecordStore::checkNotAbandoned(const IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

void ScanRecordStore::insert(SQLiteDatabase& db, const std::vector<ScanRecord>& records) {
    insert(db, ScanRecordBatch(records));
}

void ScanRecordStore::insert(SQLiteDatabase& db, const ScanRecordBatch& batch) {
    // A batch of 16 records takes the list statement; one of 15 goes through the loop below, one
    // run per record.
    if (batch.size() >= selectedFrom) {
        auto st = db.prepare(kInsertList);
        ScanRecordRows::bind(st, 1, batch);
        st.run();
        return;
    }
    auto st = db.prepare(kInsert);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const ScanRecord& r = batch.records()[i];
        // A statement that has run must be reset before SQLite accepts new bindings.
        st.reset();
        st.bind(1, r.id);
        st.bind(2, r.path);
        st.bind(3, r.fileResourceIdentifier);
        st.bind(4, static_cast<long long>(r.size));
        st.bind(5, static_cast<long long>(r.allocSize));
        st.bind(6, static_cast<long long>(r.linkCount));
        st.bind(7, r.mayShareBlocks);
        st.bind(8, batch.modifiedAtText(i));
        st.bind(9, r.isDirectory);
        st.bind(10, r.isRegularFile);
        st.bind(11, r.scanId);
        st.bind(12, r.category);
        st.bind(13, r.bundleId);
        st.bind(14, r.lensTags);
        st.bind(15, batch.addedAtText(i));
        st.run();
    }
}

// Needs a row with its columns in the order of the columns constant. A null category, bundleId,
// lensTags or addedAt stays an absent value in the record.
ScanRecord ScanRecordStore::decode(const SQLiteStatement& row) {
    ScanRecord r;
    r.id = row.columnInt64(0);
    r.path = row.columnText(1);
    r.fileResourceIdentifier = row.columnBlob(2);
    r.size = row.columnInt64(3);
    r.allocSize = row.columnInt64(4);
    r.linkCount = row.columnInt64(5);
    r.mayShareBlocks = row.columnBool(6);
    r.modifiedAt = readDate(row, 7);
    r.isDirectory = row.columnBool(8);
    r.isRegularFile = row.columnBool(9);
    r.scanId = row.columnText(10);
    r.category = row.columnOptionalText(11);
    r.bundleId = row.columnOptionalText(12);
    r.lensTags = row.columnOptionalText(13);
    if (!row.columnIsNull(14)) r.addedAt = readDate(row, 14);
    return r;
}

void ScanRecordStore::write(IndexStore& store, const std::vector<ScanRecord>& records) {
    if (records.empty()) return;
    // Everything but the SQL runs here, before the write lock is taken.
    write(store, ScanRecordBatch(records));
}

std::int64_t ScanRecordStore::write(IndexStore& store, const ScanRecordBatch& batch) {
    if (batch.size() == 0) return 0;
    return store.write([&](SQLiteDatabase& db) {
        // One abandoned scan refuses the whole batch. Checking inside the transaction also catches
        // a mark set while this writer waited for the lock.
        for (const auto& id : batch.scanIds()) checkNotAbandoned(store, id);
        insert(db, batch);
        // Read before the cache step, since an insert made there on this connection would change
        // the value.
        const std::int64_t last = db.lastInsertRowId();
        for (const auto& id : batch.scanIds()) ScanSummaryStore::invalidateDerivedCaches(db, id);
        return last;
    });
}

std::vector<ScanRecord> ScanRecordStore::records(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        std::vector<ScanRecord> result;
        // INDEXED BY is a demand, not a hint: without a usable idx_scan_records_scanId the prepare
        // fails instead of falling back to another plan.
        auto st =
            db.prepare(std::string("SELECT ") + columns +
                       " FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY id");
        st.bind(1, scanId);
        while (st.step()) result.push_back(decode(st));
        return result;
    });
}

std::vector<ScanRecord> ScanRecordStore::records(IndexStore& store, const std::string& scanId,
                                                 const std::string& bundleId) {
    return store.read([&](SQLiteDatabase& db) {
        std::vector<ScanRecord> result;
        auto st = db.prepare(std::string("SELECT ") + columns +
                             " FROM scan_records INDEXED BY idx_scan_records_bundleId"
                             " WHERE bundleId = ? AND scanId = ? ORDER BY id");
        st.bindAll(bundleId, scanId);
        while (st.step()) result.push_back(decode(st));
        return result;
    });
}

namespace {

// The count of the scan's rows that a fixed statement, bound to the scan id, selects.
long long countRows(IndexStore& store, const std::string& scanId, const char* sql) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        st.bind(1, scanId);
        // COUNT(*) gives one row even when nothing matches, so an unknown scan id counts as 0 and
        // the step needs no test.
        st.step();
        return static_cast<long long>(st.columnInt64(0));
    });
}

}  // namespace

long long ScanRecordStore::recordCount(IndexStore& store, const std::string& scanId) {
    return countRows(store, scanId,
                     "SELECT COUNT(*) FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ?");
}

long long ScanRecordStore::fileCount(IndexStore& store, const std::string& scanId) {
    return countRows(store, scanId,
                     "SELECT COUNT(*) FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? "
                     "AND isRegularFile = 1");
}

// The body runs while the read is open, and each record is decoded just for its call, so the scan
// is not held in memory as a whole.
void ScanRecordStore::forEachRecord(IndexStore& store, const std::string& scanId,
                                    const std::function<void(const ScanRecord&)>& body) {
    store.read([&](SQLiteDatabase& db) {
        auto st =
            db.prepare(std::string("SELECT ") + columns +
                       " FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY id");
        st.bind(1, scanId);
        while (st.step()) body(decode(st));
    });
}

void ScanRecordStore::forEachBundleRow(
    IndexStore& store, const std::string& scanId,
    const std::function<void(const std::string&, std::int64_t, const std::string&)>& body) {
    store.read([&](SQLiteDatabase& db) {
        // Through the bundle-id index: a scan's rows with a bundle id are
        // usually few, and reading them costs what they are, not the scan.
        auto st = db.prepare(
            "SELECT path, allocSize, bundleId FROM scan_records INDEXED BY idx_scan_records_bundleId"
            " WHERE bundleId IS NOT NULL AND scanId = ? ORDER BY id");
        st.bind(1, scanId);
        while (st.step()) body(st.columnText(0), st.columnInt64(1), st.columnText(2));
    });
}

// Records, hard-link rows and derived caches go in one transaction, so no reader sees hard-link
// rows whose records are gone. The abandoned mark is not checked, so an abandoned scan can be
// deleted too.
void ScanRecordStore::deleteScan(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) {
        db.run("DELETE FROM scan_records WHERE scanId = ?", scanId);
        db.run("DELETE FROM scan_hardlinks WHERE scanId = ?", scanId);
        ScanSummaryStore::invalidateDerivedCaches(db, scanId);
    });
}

namespace {

// Loads the scan's records, then runs `apply` on each in batches, reporting
// progress after each batch.
template <class Apply>
void inBatches(SQLiteDatabase& db, const std::string& scanId, long long batchSize,
               const ScanRecordStore::BatchProgress& progress, Apply&& apply) {
    // The ids and paths are all loaded and the read statement is closed before the first update,
    // so the updates cannot disturb a cursor still walking the table. The memory needed grows with
    // the scan.
    std::vector<std::pair<std::int64_t, std::string>> rows;
    {
        auto st = db.prepare(
            "SELECT id, path FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ? ORDER BY "
            "id");
        st.bind(1, scanId);
        while (st.step()) rows.emplace_back(st.columnInt64(0), st.columnText(1));
    }
    const auto total = static_cast<long long>(rows.size());
    if (progress) progress(0, total);
    // A batch size of zero or less becomes 1; otherwise the loop below would not advance.
    const long long size = std::max<long long>(1, batchSize);
    // With 2500 rows and a size of 1000, progress reports 0, 1000, 2000 and 2500 of 2500. The
    // batch size sets only how often progress is reported; nothing is committed between batches.
    for (long long start = 0; start < total; start += size) {
        const long long end = std::min(total, start + size);
        for (long long i = start; i < end; ++i) apply(rows[static_cast<std::size_t>(i)]);
        if (progress) progress(end, total);
    }
}

}  // namespace

// The whole run is one write transaction, so readers see either the old categories or the new
// ones, and the write stays open while classify and progress are called.
long long ScanRecordStore::batchUpdateCategories(
    IndexStore& store, const std::string& scanId, long long batchSize, const BatchProgress& progress,
    const std::function<std::string(const std::string&)>& classify) {
    return store.write([&](SQLiteDatabase& db) {
        checkNotAbandoned(store, scanId);
        long long processed = 0;
        auto update = db.prepare("UPDATE scan_records SET category = ? WHERE id = ?");
        inBatches(db, scanId, batchSize, progress, [&](const std::pair<std::int64_t, std::string>& row) {
            update.reset();
            update.bindAll(classify(row.second), static_cast<long long>(row.first));
            update.run();
            ++processed;
        });
        ScanSummaryStore::invalidateDerivedCaches(db, scanId);
        return processed;
    });
}

// Works like the category update, except that a row for which resolve has no answer is left as it
// is, with any bundle id it already had.
long long ScanRecordStore::batchUpdateBundleIds(
    IndexStore& store, const std::string& scanId, long long batchSize, const BatchProgress& progress,
    const std::function<std::optional<std::string>(const std::string&)>& resolve) {
    return store.write([&](SQLiteDatabase& db) {
        checkNotAbandoned(store, scanId);
        long long updated = 0;
        auto update = db.prepare("UPDATE scan_records SET bundleId = ? WHERE id = ?");
        inBatches(db, scanId, batchSize, progress, [&](const std::pair<std::int64_t, std::string>& row) {
            const auto bundleId = resolve(row.second);
            if (!bundleId) return;
            update.reset();
            update.bindAll(*bundleId, static_cast<long long>(row.first));
            update.run();
            ++updated;
        });
        return updated;
    });
}

namespace {

// Rows of the scan equal to the folder or below it, by an equality and a
// half-open text range (never LIKE, so "%" and "_" match only themselves).
void deleteUnder(SQLiteDatabase& db, const std::string& folder, const std::string& scanId) {
    // For "/a/b" this takes the row "/a/b" and the range from "/a/b/" up to "/a/b0": "/a/b/c"
    // goes, while "/a/bc" and "/a/b-old" stay.
    db.run(
        "DELETE FROM scan_records WHERE id IN (SELECT id FROM scan_records INDEXED BY "
        "idx_scan_records_scanId_path"
        " WHERE scanId = ? AND (path = ? OR (path >= ? AND path < ?)))",
        scanId, folder, folder + "/", rangeEnd(folder));
}

}  // namespace

// The caches are invalidated even when no row matched. An abandoned scan is not refused here,
// since this only removes rows.
void ScanRecordStore::deletePathsUnder(IndexStore& store, const std::string& prefix,
                                       const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) {
        deleteUnder(db, prefix, scanId);
        ScanSummaryStore::invalidateDerivedCaches(db, scanId);
    });
}

// Deletion and insertion share one transaction, so a reader never sees the subtree missing or half
// filled. An empty list leaves the subtree deleted.
void ScanRecordStore::replaceSubtree(IndexStore& store, const std::string& scanId,
                                     const std::string& rootCanonicalPath,
                                     const std::vector<ScanRecord>& newRecords) {
    // The records may carry scan ids other than scanId; each such scan is checked and has its
    // caches invalidated too.
    auto ids = scanIdsOf(newRecords);
    store.write([&](SQLiteDatabase& db) {
        checkNotAbandoned(store, scanId);
        for (const auto& id : ids) checkNotAbandoned(store, id);
        // The deletion must come first: run after the insert, it would remove the new rows again.
        deleteUnder(db, rootCanonicalPath, scanId);
        insert(db, newRecords);
        // Added so that the caches of scanId are invalidated even when the list is empty or names
        // only other scans.
        ids.insert(scanId);
        for (const auto& id : ids) ScanSummaryStore::invalidateDerivedCaches(db, id);
    });
}

bool ScanRecordStore::tableExists(IndexStore& store, const std::string& name) {
    return store.read([&](SQLiteDatabase& db) { return db.tableExists(name); });
}

void ScanRecordStore::abandonScan(IndexStore& store, const std::string& scanId) {
    // The mark comes first. A writer that checks after it is refused, and rows committed before
    // the delete are removed by it; with the order reversed, a batch could slip in between the two
    // and stay.
    store.markAbandoned(scanId);
    store.write([&](SQLiteDatabase& db) { ScanSummaryStore::deleteScanComplete(db, scanId); });
}

std::optional<std::int64_t> ScanRecordStore::indexedSize(IndexStore& store, const std::string& scanId,
                                                         const std::string& path) {
    const std::string normalised = dropTrailingSlashes(path);
    // "/" turns into an empty prefix, which makes the range "/" up to "0" and so covers the
    // absolute paths; "/a/" is trimmed to "/a" and gives "/a/" up to "/a0".
    const std::string prefix = normalised == "/" ? std::string() : normalised;
    return store.read([&](SQLiteDatabase& db) -> std::optional<std::int64_t> {
        // The row of the path itself, plus every row strictly below it. For
        // "/" the range would also hold the row "/" itself; the range then
        // starts just after it so that row is counted once.
        auto st = db.prepare(
            "SELECT COUNT(*), COALESCE(SUM(allocSize), 0) FROM ("
            " SELECT allocSize FROM scan_records INDEXED BY idx_scan_records_scanId_path"
            "  WHERE path = ? AND scanId = ?"
            " UNION ALL"
            " SELECT allocSize FROM scan_records INDEXED BY idx_scan_records_scanId_path"
            "  WHERE path >= ? AND path < ? AND path <> ? AND scanId = ?)");
        st.bindAll(normalised, scanId, prefix + "/", rangeEnd(prefix), normalised, scanId);
        st.step();
        // The count tells a path without rows from one whose rows add up to 0 bytes.
        if (st.columnInt64(0) == 0) return std::nullopt;
        return st.columnInt64(1);
    });
}

std::optional<ScanRecord> ScanRecordStore::record(IndexStore& store, const std::string& scanId,
                                                  const std::string& path) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<ScanRecord> {
        auto st = db.prepare(std::string("SELECT ") + columns +
                             " FROM scan_records INDEXED BY idx_scan_records_scanId_path"
                             " WHERE scanId = ? AND path = ?");
        st.bindAll(scanId, path);
        if (!st.step()) return std::nullopt;
        return decode(st);
    });
}

std::vector<std::vector<ScanRecord>> ScanRecordStore::linkedFiles(IndexStore& store, const std::string& scanId,
                                                                  const std::vector<std::string>& paths) {
    return store.read([&](SQLiteDatabase& db) {
        // The row of the path itself, then the rows strictly below it, each
        // an index range (an OR of the two would read the whole scan).
        const std::string select = std::string("SELECT ") + columns +
                                   " FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE scanId = ? AND ";
        // Directories are left out because their link count can exceed 1 without a second name.
        // Each half of the union has its own scan id placeholder, so the bindings below list the
        // id twice.
        auto st = db.prepare(select + "path = ? AND linkCount > 1 AND isDirectory = 0 UNION ALL " + select +
                             "path >= ? AND path < ? AND path <> ? AND linkCount > 1 AND isDirectory = 0");
        std::vector<std::vector<ScanRecord>> found;
        for (const auto& path : paths) {
            // Added before the empty-path test so that result i belongs to paths[i]. Paths that
            // overlap each get the rows they share.
            auto& records = found.emplace_back();
            // An empty path names nothing (not the whole scan).
            if (path.empty()) continue;
            const std::string normalised = dropTrailingSlashes(path);
            const std::string prefix = normalised == "/" ? std::string() : normalised;
            st.reset();
            st.bindAll(scanId, normalised, scanId, prefix + "/", rangeEnd(prefix), normalised);
            while (st.step()) records.push_back(decode(st));
        }
        return found;
    });
}

}  // namespace velmora
