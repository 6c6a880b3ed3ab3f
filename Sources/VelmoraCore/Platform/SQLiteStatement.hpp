// One prepared statement of a connection: bind parameters (1-based), step
// through rows, read columns (0-based). Statements come from
// SQLiteDatabase::prepare and go back to the connection's cache when they are
// destroyed, reset and with their bindings cleared. A statement must not
// outlive its connection and is used by one thread at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace velmora {

class SQLiteDatabase;

using SQLiteBlob = std::vector<std::uint8_t>;

class SQLiteStatement {
public:
    SQLiteStatement(SQLiteDatabase& db, sqlite3_stmt* stmt, std::string sql);
    ~SQLiteStatement();
    SQLiteStatement(SQLiteStatement&& other) noexcept;
    SQLiteStatement& operator=(SQLiteStatement&&) = delete;
    SQLiteStatement(const SQLiteStatement&) = delete;
    SQLiteStatement& operator=(const SQLiteStatement&) = delete;

    // Parameters are numbered from 1. Text and blobs are copied by SQLite.
    SQLiteStatement& bind(int index, std::nullptr_t);
    SQLiteStatement& bind(int index, int value);
    SQLiteStatement& bind(int index, long value);
    SQLiteStatement& bind(int index, long long value);
    SQLiteStatement& bind(int index, bool value);
    SQLiteStatement& bind(int index, double value);
    SQLiteStatement& bind(int index, std::string_view text);
    SQLiteStatement& bind(int index, const std::string& text) { return bind(index, std::string_view(text)); }
    SQLiteStatement& bind(int index, const char* text) { return bind(index, std::string_view(text)); }
    SQLiteStatement& bind(int index, std::span<const std::uint8_t> blob);
    SQLiteStatement& bind(int index, const SQLiteBlob& blob) {
        return bind(index, std::span<const std::uint8_t>(blob));
    }
    template <class T>
    SQLiteStatement& bind(int index, const std::optional<T>& value) {
        if (!value) return bind(index, nullptr);
        return bind(index, *value);
    }
    SQLiteStatement& bindNull(int index) { return bind(index, nullptr); }
    // Binds a pointer that only a reader asking for the same `type` gets back
    // (for table-valued functions of our own); SQL sees NULL.
    SQLiteStatement& bindPointer(int index, void* pointer, const char* type);

    // Binds the arguments to parameters 1, 2, 3 … in order.
    template <class... Args>
    SQLiteStatement& bindAll(const Args&... args) {
        int index = 0;
        (bind(++index, args), ...);
        return *this;
    }

    // Advances to the next row: true when a row is available, false when the
    // statement is done. Throws SQLiteError on failure.
    bool step();
    // Steps until the statement is done (for statements without rows).
    void run();
    // Resets the statement so it can run again; bindings are kept.
    void reset();
    void clearBindings();

    // Columns are numbered from 0.
    int columnCount() const;
    bool columnIsNull(int column) const;
    std::int64_t columnInt64(int column) const;
    int columnInt(int column) const;
    bool columnBool(int column) const;
    double columnDouble(int column) const;
    std::string columnText(int column) const;
    SQLiteBlob columnBlob(int column) const;
    std::optional<std::int64_t> columnOptionalInt64(int column) const;
    std::optional<bool> columnOptionalBool(int column) const;
    std::optional<double> columnOptionalDouble(int column) const;
    std::optional<std::string> columnOptionalText(int column) const;
    std::optional<SQLiteBlob> columnOptionalBlob(int column) const;

    const std::string& sql() const { return sql_; }
    sqlite3_stmt* handle() const { return stmt_; }

private:
    void check(int rc) const;

    SQLiteDatabase* db_;
    sqlite3_stmt* stmt_;
    std::string sql_;
};

}  // namespace velmora
