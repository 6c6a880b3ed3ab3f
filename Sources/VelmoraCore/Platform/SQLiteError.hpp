// An error reported by SQLite: its (extended) result code and its own message.
#pragma once

#include <stdexcept>
#include <string>

struct sqlite3;

namespace velmora {

class SQLiteError : public std::runtime_error {
public:
    SQLiteError(int code, const std::string& message);

    // The current error of a connection (sqlite3_errmsg / sqlite3_extended_errcode).
    static SQLiteError fromConnection(sqlite3* db, int fallbackCode);

    // The extended result code, e.g. SQLITE_BUSY or SQLITE_CANTOPEN_ISDIR.
    int code() const { return code_; }
    // The primary result code (the low byte of the extended code).
    int primaryCode() const { return code_ & 0xff; }

private:
    int code_;
};

}  // namespace velmora
