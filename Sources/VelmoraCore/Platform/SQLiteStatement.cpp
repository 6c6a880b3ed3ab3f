/*
 * Wraps one prepared statement: values are bound, step() moves from row to row, and the column
 * readers copy out the current row. SQLite result codes that report a failure in binding or
 * stepping become SQLiteError. Parameters count from 1 and columns from 0. A statement that has
 * been stepped needs reset() before it is bound again.
 */
#include "Platform/SQLiteStatement.hpp"

#include <sqlite3.h>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteError.hpp"

namespace velmora {

SQLiteStatement::SQLiteStatement(SQLiteDatabase& db, sqlite3_stmt* stmt, std::string sql)
    : db_(&db), stmt_(stmt), sql_(std::move(sql)) {}

SQLiteStatement::~SQLiteStatement() {
    // Hands the statement back for reuse instead of finalising it. The database is held by plain
    // pointer, so it must outlive the statement.
    if (stmt_ != nullptr) db_->recycle(stmt_, std::move(sql_));
}

SQLiteStatement::SQLiteStatement(SQLiteStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
    // Leaves the source without a statement, so its destructor does not recycle the same one a
    // second time.
    other.stmt_ = nullptr;
}

void SQLiteStatement::check(int rc) const {
    if (rc != SQLITE_OK) throw SQLiteError::fromConnection(db_->handle(), rc);
}

SQLiteStatement& SQLiteStatement::bind(int index, std::nullptr_t) {
    check(sqlite3_bind_null(stmt_, index));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, int value) {
    check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
}

// std::int64_t is long on some platforms and long long on others; having both overloads keeps such
// a call unambiguous.
SQLiteStatement& SQLiteStatement::bind(int index, long value) {
    check(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, long long value) {
    check(sqlite3_bind_int64(stmt_, index, static_cast<sqlite3_int64>(value)));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, bool value) {
    check(sqlite3_bind_int64(stmt_, index, value ? 1 : 0));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, double value) {
    check(sqlite3_bind_double(stmt_, index, value));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the caller's text may end before
    // the statement is stepped.
    check(sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SQLiteStatement& SQLiteStatement::bind(int index, std::span<const std::uint8_t> blob) {
    // A zero-length blob is still a blob, not NULL: give SQLite a valid pointer.
    static const std::uint8_t empty = 0;
    const void* data = blob.empty() ? &empty : blob.data();
    check(sqlite3_bind_blob64(stmt_, index, data, blob.size(), SQLITE_TRANSIENT));
    return *this;
}

SQLiteStatement& SQLiteStatement::bindPointer(int index, void* pointer, const char* type) {
    // No destructor is passed: the pointed-to object stays the caller's and must live while the
    // statement uses it.
    check(sqlite3_bind_pointer(stmt_, index, pointer, type, nullptr));
    return *this;
}

bool SQLiteStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw SQLiteError::fromConnection(db_->handle(), rc);
}

void SQLiteStatement::run() {
    while (step()) {
    }
}

void SQLiteStatement::reset() {
    // The result is ignored because it only repeats the error of the last step, which step() has
    // already thrown. Bindings survive a reset.
    sqlite3_reset(stmt_);
}

void SQLiteStatement::clearBindings() {
    sqlite3_clear_bindings(stmt_);
}

int SQLiteStatement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

bool SQLiteStatement::columnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t SQLiteStatement::columnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

int SQLiteStatement::columnInt(int column) const {
    // Keeps only the low 32 bits: a stored 4294967297 reads as 1. Use columnInt64() for values
    // that may be larger.
    return sqlite3_column_int(stmt_, column);
}

bool SQLiteStatement::columnBool(int column) const {
    // Any non-zero integer is true, so 2 reads as true; NULL converts to 0 and reads as false.
    return sqlite3_column_int64(stmt_, column) != 0;
}

double SQLiteStatement::columnDouble(int column) const {
    return sqlite3_column_double(stmt_, column);
}

std::string SQLiteStatement::columnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    if (text == nullptr) return {};
    // The size is asked after the text, since fetching the text may convert the value and change
    // its length. Using it keeps embedded zero bytes.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

SQLiteBlob SQLiteStatement::columnBlob(int column) const {
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, column));
    // SQLite gives a null pointer for NULL and for a zero-length blob, so both come back empty;
    // columnOptionalBlob() tells them apart.
    if (data == nullptr) return {};
    return SQLiteBlob(data, data + sqlite3_column_bytes(stmt_, column));
}

std::optional<std::int64_t> SQLiteStatement::columnOptionalInt64(int column) const {
    // The type is tested before the value is read, because a conversion during reading can make
    // the reported type meaningless.
    if (columnIsNull(column)) return std::nullopt;
    return columnInt64(column);
}

std::optional<bool> SQLiteStatement::columnOptionalBool(int column) const {
    if (columnIsNull(column)) return std::nullopt;
    return columnBool(column);
}

std::optional<double> SQLiteStatement::columnOptionalDouble(int column) const {
    if (columnIsNull(column)) return std::nullopt;
    return columnDouble(column);
}

std::optional<std::string> SQLiteStatement::columnOptionalText(int column) const {
    if (columnIsNull(column)) return std::nullopt;
    return columnText(column);
}

std::optional<SQLiteBlob> SQLiteStatement::columnOptionalBlob(int column) const {
    if (columnIsNull(column)) return std::nullopt;
    return columnBlob(column);
}

}  // namespace velmora
