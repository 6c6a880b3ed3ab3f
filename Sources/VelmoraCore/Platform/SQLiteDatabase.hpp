// One SQLite connection. Statements prepared through it are cached per SQL
// text and reused; a connection is used by one thread at a time (the pool
// hands each to one caller at a time).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Platform/SQLiteStatement.hpp"

struct sqlite3;

namespace velmora {

class SQLiteDatabase {
public:
    // readOnlyImmutable: read-only, the file taken as unchangeable (no locks,
    // no shared-memory file).
    enum class Mode { readWriteCreate, readWrite, readOnly, readOnlyImmutable };

    // Opens the database file and sets its busy time-out before anything else
    // runs. Throws SQLiteError when the file cannot be opened.
    SQLiteDatabase(const std::string& path, Mode mode, std::chrono::milliseconds busyTimeout);
    ~SQLiteDatabase();
    SQLiteDatabase(const SQLiteDatabase&) = delete;
    SQLiteDatabase& operator=(const SQLiteDatabase&) = delete;

    // A statement for one SQL text; reused from the cache when one is idle.
    SQLiteStatement prepare(std::string_view sql);

    // Runs one statement with the arguments bound to its parameters in order
    // and steps it to the end.
    template <class... Args>
    void run(std::string_view sql, const Args&... args) {
        auto st = prepare(sql);
        st.bindAll(args...);
        st.run();
    }

    // Runs a script of statements without parameters (not cached).
    void execute(std::string_view script);

    // Whether the schema has a table (or view) of that name.
    bool tableExists(std::string_view name);

    std::int64_t lastInsertRowId() const;
    // Rows changed by the most recent INSERT, UPDATE or DELETE.
    std::int64_t changes() const;
    // True unless a transaction is open.
    bool isAutocommit() const;

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

private:
    friend class SQLiteStatement;
    void recycle(sqlite3_stmt* stmt, std::string sql);

    static constexpr size_t maximumCachedStatements = 64;

    sqlite3* db_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, sqlite3_stmt*> idleStatements_;
};

}  // namespace velmora
