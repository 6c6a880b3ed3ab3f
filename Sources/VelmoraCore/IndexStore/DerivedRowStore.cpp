/*
 * Reads and writes the rows a scan produces, application rollups and developer-cache findings, and
 * the undo log kept per plan. The database work runs in a lambda given to store.read or
 * store.write, so the statements of one lambda succeed or fail together. Writes of scan rows first
 * check that the scan is not abandoned; undo rows skip this check because the log outlives scans.
 * replaceDevCaches reduces old and new findings to comparable texts through rowKey and commandKey,
 * and touches the table only when they differ.
 */
#include "IndexStore/DerivedRowStore.hpp"

#include <algorithm>

#include "Intelligence/CleanCommand.hpp"

#include "CancellationError.hpp"
#include "Query/StoredDateCodec.hpp"

namespace velmora {

namespace {

constexpr const char* kInsertRollup =
    "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON) VALUES (?, ?, ?, "
    "?, ?)";

// The id column is left out, so an id already set in the caller's record is not used for the new
// row.
constexpr const char* kInsertDevCache =
    "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
    "membersJSON, duplicatesJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

// readUndoRows reads these columns by position, so the order here and the indexes there must
// change together.
constexpr const char* kUndoColumns =
    "id, planId, scanId, createdAt, mode, succeededItemsJSON, failedItemsJSON, trashURLsJSON, worktreeJSON";

// Must be called inside the write lambda and before its first statement: the throw then ends the
// write while the table is still untouched.
void refuseAbandoned(IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

void insertRollup(SQLiteDatabase& db, const AppRollup& r) {
    db.run(kInsertRollup, r.scanId, r.bundleId, r.displayName, static_cast<long long>(r.totalAllocSize),
           r.breakdownJSON);
}

// Throws instead of substituting some date, so one unreadable row fails the whole read. Inside
// writeReplacingPlan the same throw stops the update before it runs.
Date storedDate(const std::string& text) {
    if (auto date = StoredDateCodec::date(text)) return *date;
    throw std::runtime_error("unreadable date in the undo log: " + text);
}

std::vector<UndoLogRow> readUndoRows(SQLiteStatement& st) {
    std::vector<UndoLogRow> rows;
    while (st.step()) {
        UndoLogRow row;
        row.id = st.columnInt64(0);
        row.planId = st.columnText(1);
        row.scanId = st.columnText(2);
        row.createdAt = storedDate(st.columnText(3));
        row.mode = st.columnText(4);
        row.succeededItemsJSON = st.columnText(5);
        row.failedItemsJSON = st.columnText(6);
        row.trashURLsJSON = st.columnText(7);
        // The only column read as optional; NULL stays distinct from an empty text.
        row.worktreeJSON = st.columnOptionalText(8);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Changes the row it is given, so callers pass a copy and hand it back only after the write has
// succeeded.
void insertUndoRow(SQLiteDatabase& db, UndoLogRow& row) {
    db.run(
        "INSERT INTO undo_log (planId, scanId, createdAt, mode, succeededItemsJSON, failedItemsJSON, "
        "trashURLsJSON, worktreeJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        row.planId, row.scanId, StoredDateCodec::text(row.createdAt), row.mode, row.succeededItemsJSON,
        row.failedItemsJSON, row.trashURLsJSON, row.worktreeJSON);
    // Read directly after the insert, on the same connection; another insert in between would
    // replace the value.
    row.id = db.lastInsertRowId();
}

}  // namespace

std::vector<AppRollup> DerivedRowStore::appRollups(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT id, scanId, bundleId, displayName, totalAllocSize, breakdownJSON FROM app_rollups "
            "WHERE scanId = ? ORDER BY totalAllocSize DESC");
        st.bind(1, scanId);
        std::vector<AppRollup> rollups;
        while (st.step()) {
            // The fields are filled by position, so the SELECT must list its columns in the order
            // AppRollup declares its fields.
            rollups.push_back(AppRollup{st.columnInt64(0), st.columnText(1), st.columnText(2),
                                        st.columnText(3), st.columnInt64(4), st.columnText(5)});
        }
        return rollups;
    });
}

void DerivedRowStore::write(IndexStore& store, const AppRollup& rollup) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, rollup.scanId);
        insertRollup(db, rollup);
    });
}

void DerivedRowStore::replaceAppRollups(IndexStore& store, const std::string& scanId,
                                        const std::vector<AppRollup>& rollups) {
    store.write([&](SQLiteDatabase& db) {
        // Clearing is allowed even for an abandoned scan, as it adds no rows. Only a list with
        // something to insert is refused.
        if (!rollups.empty()) refuseAbandoned(store, scanId);
        // Runs in the same write as the inserts, so a failing insert also brings the old rollups
        // back.
        db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId);
        for (const auto& rollup : rollups) insertRollup(db, rollup);
    });
}

void DerivedRowStore::deleteAppRollups(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId); });
}

std::vector<DevCacheRecord> DerivedRowStore::devCaches(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
            "membersJSON, "
            "duplicatesJSON FROM dev_caches WHERE scanId = ? ORDER BY sizeBytes DESC");
        st.bind(1, scanId);
        std::vector<DevCacheRecord> records;
        while (st.step()) {
            records.push_back(DevCacheRecord{
                st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3), st.columnInt64(4),
                st.columnText(5), st.columnText(6), st.columnOptionalText(7), st.columnOptionalText(8),
                st.columnOptionalText(9), st.columnOptionalText(10)});
        }
        return records;
    });
}

void DerivedRowStore::write(IndexStore& store, const DevCacheRecord& r) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, r.scanId);
        db.run(kInsertDevCache, r.scanId, r.detectorName, r.path, static_cast<long long>(r.sizeBytes),
               r.safety, r.cleanCommandJSON, r.label, r.note, r.membersJSON, r.duplicatesJSON);
    });
}

void DerivedRowStore::deleteDevCaches(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId); });
}

void DerivedRowStore::write(IndexStore& store, UndoLogRow& row) {
    // The caller's row changes only once the write has succeeded.
    UndoLogRow stored = row;
    store.write([&](SQLiteDatabase& db) { insertUndoRow(db, stored); });
    row = std::move(stored);
}

// Keeps one row per plan by looking for the plan and then inserting or updating within a single
// write, so no other write of this store can add the plan between the two steps. A plan first
// recorded at 10:00 with id 7 and written again at 11:00 keeps id 7 and 10:00, while its other
// columns take the new values.
void DerivedRowStore::writeReplacingPlan(IndexStore& store, UndoLogRow& row) {
    UndoLogRow stored = row;
    store.write([&](SQLiteDatabase& db) {
        auto existing = db.prepare("SELECT id, createdAt FROM undo_log WHERE planId = ? LIMIT 1");
        existing.bind(1, stored.planId);
        if (!existing.step()) {
            insertUndoRow(db, stored);
            return;
        }
        // The caller's id and time are overwritten in the copy, and reach the caller's row only
        // after the write.
        stored.id = existing.columnInt64(0);
        stored.createdAt = storedDate(existing.columnText(1));
        // After one step the SELECT is still open. Resetting it ends the read before the same
        // table is updated; both columns must be copied out by then.
        existing.reset();
        db.run(
            "UPDATE undo_log SET planId = ?, scanId = ?, createdAt = ?, mode = ?, succeededItemsJSON = ?, "
            "failedItemsJSON = ?, trashURLsJSON = ?, worktreeJSON = ? WHERE id = ?",
            stored.planId, stored.scanId, StoredDateCodec::text(stored.createdAt), stored.mode,
            stored.succeededItemsJSON, stored.failedItemsJSON, stored.trashURLsJSON, stored.worktreeJSON,
            static_cast<long long>(*stored.id));
    });
    row = std::move(stored);
}

std::vector<UndoLogRow> DerivedRowStore::recentUndoRows(IndexStore& store, std::int64_t limit) {
    return store.read([&](SQLiteDatabase& db) {
        // The id breaks ties between rows with the same createdAt text, which keeps the order, and
        // the cut made by the limit, stable.
        auto st = db.prepare(std::string("SELECT ") + kUndoColumns +
                             " FROM undo_log ORDER BY createdAt DESC, id DESC LIMIT ?");
        // SQLite reads a negative limit as no upper bound.
        st.bind(1, static_cast<long long>(limit));
        return readUndoRows(st);
    });
}

std::vector<UndoLogRow> DerivedRowStore::undoRows(IndexStore& store, Date since) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(std::string("SELECT ") + kUndoColumns +
                             " FROM undo_log WHERE createdAt >= ? ORDER BY createdAt DESC, id DESC");
        // The bound goes through the same codec as the stored column, since SQLite compares the
        // two as text.
        st.bind(1, StoredDateCodec::text(since));
        return readUndoRows(st);
    });
}

std::string DerivedRowStore::commandKey(const std::string& cleanCommandJSON) {
    CleanCommand command;
    try {
        command = CleanCommand::fromJSONText(cleanCommandJSON);
    } catch (const std::exception&) {
        // Text that cannot be parsed stands for itself, so such commands are equal only when their
        // JSON matches byte for byte.
        return cleanCommandJSON;
    }
    const std::string nul(1, '\0');
    switch (command.kind) {
        case CleanCommand::Kind::shellCommand: {
            std::string key = command.executable;
            // The NUL keeps argument borders visible: the single argument "a b" and the two
            // arguments "a" and "b" give different keys, which joining with spaces would not.
            for (const auto& arg : command.args) key += nul + arg;
            return key;
        }
        case CleanCommand::Kind::duplicate:
            return "duplicate" + nul + std::string(rawValue(command.mode)) + nul + command.kept;
        case CleanCommand::Kind::removeDirectory: break;
    }
    // Directory removals share one key; what they remove is told apart by the path, which rowKey
    // compares separately.
    return "trash";
}

std::vector<std::string> DerivedRowStore::rowKey(const DevCacheRecord& r) {
    // Scan and detector are absent because replaceDevCaches has already selected by them. A
    // missing label, note or member list compares equal to an empty one. Sizes become decimal
    // text, which is enough for equality, though the sort order is then not numeric.
    return {r.path,
            std::to_string(r.sizeBytes),
            r.safety,
            commandKey(r.cleanCommandJSON),
            r.label.value_or(""),
            r.note.value_or(""),
            r.membersJSON.value_or("")};
}

bool DerivedRowStore::replaceDevCaches(IndexStore& store, const std::string& scanId, const std::string& detectorName,
                                       const std::vector<DevCacheRecord>& records) {
    return store.write([&](SQLiteDatabase& db) {
        // Tested even for an empty list, unlike in replaceAppRollups.
        if (store.isAbandoned(scanId)) throw CancellationError();
        auto st = db.prepare(
            "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
            "membersJSON, duplicatesJSON FROM dev_caches WHERE scanId = ? AND detectorName = ?");
        st.bind(1, scanId);
        st.bind(2, detectorName);
        std::vector<std::vector<std::string>> stored;
        while (st.step()) {
            stored.push_back(rowKey(DevCacheRecord{
                st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3), st.columnInt64(4),
                st.columnText(5), st.columnText(6), st.columnOptionalText(7), st.columnOptionalText(8),
                st.columnOptionalText(9), st.columnOptionalText(10)}));
        }
        // Points into the caller's records, which outlive this lambda, so nothing is copied.
        std::vector<const DevCacheRecord*> kept;
        std::vector<std::vector<std::string>> fresh;
        for (const auto& record : records) {
            if (record.scanId != scanId || record.detectorName != detectorName) continue;
            kept.push_back(&record);
            fresh.push_back(rowKey(record));
        }
        // Sorting both sides makes the comparison ignore order but still count repeats: stored B,
        // A equals fresh A, B, while a single stored A differs from fresh A, A.
        std::sort(stored.begin(), stored.end());
        std::sort(fresh.begin(), fresh.end());
        // Leaves before the delete, so the rows keep their ids. A change in duplicatesJSON alone
        // also ends here, and the stored text stays as it was.
        if (stored == fresh) return false;
        db.run("DELETE FROM dev_caches WHERE scanId = ? AND detectorName = ?", scanId, detectorName);
        for (const auto* r : kept) {
            // The NULL id makes SQLite assign a new one, so after a replacement even findings that
            // did not change may have different ids.
            db.run(
                "INSERT INTO dev_caches (id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, "
                "label, note, membersJSON, duplicatesJSON) VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                r->scanId, r->detectorName, r->path, static_cast<long long>(r->sizeBytes), r->safety,
                r->cleanCommandJSON, r->label, r->note, r->membersJSON, r->duplicatesJSON);
        }
        return true;
    });
}

}  // namespace velmora
