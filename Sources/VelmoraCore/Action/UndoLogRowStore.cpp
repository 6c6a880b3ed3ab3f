/*
 * Reads and writes the rows of undo_log together with the steps undo_progress holds for the same
 * planId. Steps are appended as small inserts while a run goes on, and replacing the plan's row
 * drops them. The readers fetch their rows first and then add the steps within the same store.read
 * call. The two row writers work on a copy, which reaches the caller only after the write.
 */
#include "Action/UndoLogRowStore.hpp"

#include <optional>
#include <stdexcept>
#include <string>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// The order is shared with readUndoRows, which fetches these columns by position 0 to 10; a column
// added or moved here has to change there as well.
constexpr const char* kUndoColumns =
    "id, planId, scanId, createdAt, mode, succeededItemsJSON, failedItemsJSON, trashURLsJSON, worktreeJSON, "
    "state, freedJSON";

// Throws instead of passing over the row, so one unreadable date fails the whole read or
// replacement that meets it.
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
        row.worktreeJSON = st.columnOptionalText(8);
        // Stays optional because NULL has a meaning of its own: addSteps passes over a row without
        // a state.
        row.state = st.columnOptionalText(9);
        row.freedJSON = st.columnOptionalText(10);
        rows.push_back(std::move(row));
    }
    return rows;
}

// The steps of the rows of runs that have not ended.
void addSteps(SQLiteDatabase& db, std::vector<UndoLogRow>& rows) {
    // Prepared at the first row that needs it and then reused, so a list of ended runs costs no
    // second query.
    std::optional<SQLiteStatement> st;
    for (auto& row : rows) {
        if (!row.state) continue;
        if (st) {
            // SQLite refuses a new binding on a statement that was stepped and not reset.
            st->reset();
        } else {
            st.emplace(db.prepare("SELECT stepJSON FROM undo_progress WHERE planId = ? ORDER BY id"));
        }
        st->bind(1, row.planId);
        while (st->step()) row.steps.push_back(st->columnText(0));
    }
}

// The rows of the condition (fixed SQL with one parameter), oldest first, with their steps.
std::vector<UndoLogRow> oldestFirstWhere(IndexStore& store, const char* condition, const std::string& value) {
    return store.read([&](SQLiteDatabase& db) {
        // The id settles the order of rows that share a creation time.
        auto st = db.prepare(std::string("SELECT ") + kUndoColumns + " FROM undo_log WHERE " + condition +
                             " ORDER BY createdAt, id");
        st.bind(1, value);
        auto rows = readUndoRows(st);
        addSteps(db, rows);
        return rows;
    });
}

// An id already in the row is ignored: the database assigns one, and the row carries it
// afterwards.
void insertUndoRow(SQLiteDatabase& db, UndoLogRow& row) {
    db.run(
        "INSERT INTO undo_log (planId, scanId, createdAt, mode, succeededItemsJSON, failedItemsJSON, "
        "trashURLsJSON, worktreeJSON, state, freedJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        row.planId, row.scanId, StoredDateCodec::text(row.createdAt), row.mode, row.succeededItemsJSON,
        row.failedItemsJSON, row.trashURLsJSON, row.worktreeJSON, row.state, row.freedJSON);
    row.id = db.lastInsertRowId();
}

}  // namespace

// Inserts without looking for an earlier row of the same plan; writeReplacingPlan is the one that
// looks.
void UndoLogRowStore::write(IndexStore& store, UndoLogRow& row) {
    // The caller's row changes only once the write has succeeded.
    UndoLogRow stored = row;
    store.write([&](SQLiteDatabase& db) { insertUndoRow(db, stored); });
    row = std::move(stored);
}

void UndoLogRowStore::writeReplacingPlan(IndexStore& store, UndoLogRow& row) {
    UndoLogRow stored = row;
    store.write([&](SQLiteDatabase& db) {
        // The new row takes the place of the steps appended so far, so they go in the same write.
        // Left behind, they would be added again at the next read of a row whose state is still
        // set.
        db.run("DELETE FROM undo_progress WHERE planId = ?", stored.planId);
        auto existing = db.prepare("SELECT id, createdAt FROM undo_log WHERE planId = ? LIMIT 1");
        existing.bind(1, stored.planId);
        if (!existing.step()) {
            insertUndoRow(db, stored);
            return;
        }
        stored.id = existing.columnInt64(0);
        // The first creation time wins over the caller's, so saving a run again does not move it
        // in the lists ordered by time. A row with id 7 created at 10:00 and saved again with
        // 10:05 stays row 7 at 10:00.
        stored.createdAt = storedDate(existing.columnText(1));
        // Both values are taken by now; the reset ends the SELECT before the same table is
        // updated.
        existing.reset();
        db.run(
            "UPDATE undo_log SET planId = ?, scanId = ?, createdAt = ?, mode = ?, succeededItemsJSON = ?, "
            "failedItemsJSON = ?, trashURLsJSON = ?, worktreeJSON = ?, state = ?, freedJSON = ? WHERE id = ?",
            stored.planId, stored.scanId, StoredDateCodec::text(stored.createdAt), stored.mode,
            stored.succeededItemsJSON, stored.failedItemsJSON, stored.trashURLsJSON, stored.worktreeJSON,
            stored.state, stored.freedJSON, static_cast<long long>(*stored.id));
    });
    // The caller gets the lasting id and first creation time, which may differ from what it passed
    // in.
    row = std::move(stored);
}

void UndoLogRowStore::appendSteps(IndexStore& store, const std::string& planId,
                                  const std::vector<std::string>& steps, bool durable) {
    // Insertion follows the list's order, which addSteps relies on when it reads the steps back by
    // id.
    const auto append = [&](SQLiteDatabase& db) {
        for (const auto& step : steps)
            db.run("INSERT INTO undo_progress (planId, stepJSON) VALUES (?, ?)", planId, step);
    };
    if (durable) {
        store.writeDurably(append);
    } else {
        store.write(append);
    }
}

std::vector<UndoLogRow> UndoLogRowStore::recentUndoRows(IndexStore& store, std::int64_t limit) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(std::string("SELECT ") + kUndoColumns +
                             " FROM undo_log ORDER BY createdAt DESC, id DESC LIMIT ?");
        // SQLite reads a negative limit as no upper bound.
        st.bind(1, static_cast<long long>(limit));
        auto rows = readUndoRows(st);
        addSteps(db, rows);
        return rows;
    });
}

std::vector<UndoLogRow> UndoLogRowStore::undoRows(IndexStore& store, Date since) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(std::string("SELECT ") + kUndoColumns +
                             " FROM undo_log WHERE createdAt >= ? ORDER BY createdAt DESC, id DESC");
        // The bound takes the same text form as the stored dates, so the two compare alike; a row
        // created exactly at that time is included.
        st.bind(1, StoredDateCodec::text(since));
        auto rows = readUndoRows(st);
        addSteps(db, rows);
        return rows;
    });
}

std::vector<UndoLogRow> UndoLogRowStore::unfinishedRows(IndexStore& store, const std::string& scanId) {
    // A settled run still counts as unfinished here, whereas rowsInState with "interrupted" leaves
    // it out.
    return oldestFirstWhere(store, "scanId = ? AND state IN ('interrupted', 'settled')", scanId);
}

std::vector<UndoLogRow> UndoLogRowStore::rowsInState(IndexStore& store, const std::string& state) {
    return oldestFirstWhere(store, "state = ?", state);
}

}  // namespace velmora
