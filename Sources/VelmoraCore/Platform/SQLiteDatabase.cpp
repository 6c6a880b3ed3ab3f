#include "Platform/SQLiteDatabase.hpp"

#include <sqlite3.h>

#include <mutex>

#include "Platform/SQLiteError.hpp"
#include "Platform/WALWriteBuffer.hpp"

namespace velmora {

namespace {

int openFlags(SQLiteDatabase::Mode mode) {
    // Each connection is used by one thread at a time, so SQLite's own
    // per-connection mutex is not needed.
    int flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    switch (mode) {
        case SQLiteDatabase::Mode::readWriteCreate:
            return flags | SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        case SQLiteDatabase::Mode::readWrite:
            return flags | SQLITE_OPEN_READWRITE;
        case SQLiteDatabase::Mode::readOnly:
            return flags | SQLITE_OPEN_READONLY;
        case SQLiteDatabase::Mode::readOnlyImmutable:
            return flags | SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    }
    return flags | SQLITE_OPEN_READONLY;
}

// Nothing reads SQLite's memory statistics, and keeping them takes a global
// mutex around every allocation SQLite makes. This must run before SQLite is
// first initialised; when something else initialised it already, the call is
// refused and the statistics stay on, which is harmless.
void configureLibraryOnce() {
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// "file:" and the path with "%", "?" and "#" escaped, then "?immutable=1".
std::string immutableURI(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            static const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += digits[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

SQLiteDatabase::SQLiteDatabase(const std::string& path, Mode mode, std::chrono::milliseconds busyTimeout)
    : path_(path) {
    configureLibraryOnce();
    const std::string name = mode == Mode::readOnlyImmutable ? immutableURI(path) : path;
    int rc = sqlite3_open_v2(name.c_str(), &db_, openFlags(mode), WALWriteBuffer::vfsName());
    if (rc != SQLITE_OK) {
        SQLiteError error = SQLiteError::fromConnection(db_, rc);
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw error;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout.count()));
}

SQLiteDatabase::~SQLiteDatabase() {
    for (auto& [sql, stmt] : idleStatements_) sqlite3_finalize(stmt);
    sqlite3_close_v2(db_);
}

SQLiteStatement SQLiteDatabase::prepare(std::string_view sql) {
    std::string text(sql);
    if (auto it = idleStatements_.find(text); it != idleStatements_.end()) {
        sqlite3_stmt* stmt = it->second;
        idleStatements_.erase(it);
        return SQLiteStatement(*this, stmt, std::move(text));
    }
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v3(db_, text.data(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        throw SQLiteError::fromConnection(db_, rc);
    }
    if (stmt == nullptr) throw SQLiteError(SQLITE_MISUSE, "empty SQL statement");
    return SQLiteStatement(*this, stmt, std::move(text));
}

void SQLiteDatabase::recycle(sqlite3_stmt* stmt, std::string sql) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A second statement of the same text (prepared while the first was in
    // use) or one beyond the cache's size is finalised.
    if (idleStatements_.size() >= maximumCachedStatements || idleStatements_.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    idleStatements_.emplace(std::move(sql), stmt);
}

void SQLiteDatabase::execute(std::string_view script) {
    std::string text(script);
    char* message = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string reason = message != nullptr ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        int code = sqlite3_extended_errcode(db_);
        throw SQLiteError(code != SQLITE_OK ? code : rc, reason);
    }
}

bool SQLiteDatabase::tableExists(std::string_view name) {
    auto st = prepare("SELECT 1 FROM sqlite_master WHERE type IN ('table', 'view') AND name = ?");
    st.bind(1, name);
    return st.step();
}

std::int64_t SQLiteDatabase::lastInsertRowId() const {
    return sqlite3_last_insert_rowid(db_);
}

std::int64_t SQLiteDatabase::changes() const {
    return sqlite3_changes64(db_);
}

bool SQLiteDatabase::isAutocommit() const {
    return sqlite3_get_autocommit(db_) != 0;
}

}  // namespace velmora
