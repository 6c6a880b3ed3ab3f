/*
 * Builds the exception that carries a connection's current error code and text.
 */
#include "Platform/SQLiteError.hpp"

#include <sqlite3.h>

namespace velmora {

SQLiteError::SQLiteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}

SQLiteError SQLiteError::fromConnection(sqlite3* db, int fallbackCode) {
    // With no connection to ask, the text comes from the fallback code.
    if (db == nullptr) return SQLiteError(fallbackCode, sqlite3_errstr(fallbackCode));
    int code = sqlite3_extended_errcode(db);
    if (code == SQLITE_OK) code = fallbackCode;
    return SQLiteError(code, sqlite3_errmsg(db));
}

}  // namespace velmora
