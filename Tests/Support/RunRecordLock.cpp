#include "RunRecordLock.hpp"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace velmora::test {

namespace {

// The items the run's record holds as finished: the steps appended to its
// row that name a succeeded item (a batch of Trash moves is first on record
// as moving), or, for older programs, the whole list in the row.
std::int64_t finishedItems(sqlite3* db) {
    std::int64_t count = 0;
    for (const char* sql :
         {"SELECT count(*) FROM undo_progress WHERE json_extract(stepJSON, '$.succeeded') IS NOT NULL",
          "SELECT coalesce(sum(json_array_length(succeededItemsJSON)), 0) FROM undo_log"}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
            count = std::max<std::int64_t>(count, sqlite3_column_int64(st, 0));
        }
        sqlite3_finalize(st);
    }
    return count;
}

// The batches of Trash moves the run's record names as moving.
std::int64_t movingBatches(sqlite3* db) {
    std::int64_t count = 0;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(
            db, "SELECT count(*) FROM undo_progress WHERE json_extract(stepJSON, '$.moving') IS NOT NULL", -1,
            &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW) {
        count = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    return count;
}

// Whether `count` of the record in `database` (read-only, opened on the
// first look) has reached `atLeast`.
std::function<bool()> whenCounted(const std::filesystem::path& database, std::int64_t (*count)(sqlite3*),
                                  std::int64_t atLeast) {
    struct Reader {
        sqlite3* db = nullptr;
        ~Reader() { sqlite3_close(db); }
    };
    auto reader = std::make_shared<Reader>();
    return [database, reader, count, atLeast] {
        if (reader->db == nullptr &&
            sqlite3_open_v2(database.c_str(), &reader->db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(reader->db);
            reader->db = nullptr;
            return false;
        }
        return count(reader->db) >= atLeast;
    };
}

}  // namespace

std::function<bool()> RunRecordLock::anItemFinished(const std::filesystem::path& database) {
    return whenCounted(database, &finishedItems, 1);
}

std::function<bool()> RunRecordLock::batchesMoving(const std::filesystem::path& database,
                                                   std::int64_t batches) {
    return whenCounted(database, &movingBatches, batches);
}

RunRecordLock::RunRecordLock(const std::filesystem::path& database, StatGate& gate) {
    // The run is held between two records, so nothing of it keeps the lock.
    if (gate.holds() &&
        sqlite3_open_v2(database.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db_, 10000);
        locked_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    gate.release();
}

void RunRecordLock::release() {
    if (locked_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    locked_ = false;
    sqlite3_close(db_);
    db_ = nullptr;
}

RunRecordLock::~RunRecordLock() {
    release();
}

}  // namespace velmora::test
