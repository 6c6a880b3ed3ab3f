// row_sink: an aggregate whose step calls the bound sink and whose result is
// NULL. A stop or an exception ends the statement with an error that run()
// recognises by the sink's own flags.
#include "Platform/SQLiteRowSink.hpp"

#include <sqlite3.h>

#include "Platform/SQLiteError.hpp"

namespace velmora {

namespace {

constexpr const char* pointerType = "velmora.SQLiteRowSink";

}  // namespace

struct SQLiteRowSinkCalls {
    static void step(sqlite3_context* context, int, sqlite3_value** values) {
        auto* sink = static_cast<SQLiteRowSink*>(sqlite3_value_pointer(values[0], pointerType));
        if (sink == nullptr) {
            sqlite3_result_error(context, "row_sink needs a sink bound to its first argument", -1);
            return;
        }
        try {
            if (sink->row(values + 1)) return;
            sink->stopped_ = true;
            sqlite3_result_error(context, "row_sink stopped", -1);
        } catch (...) {
            sink->failure_ = std::current_exception();
            sqlite3_result_error(context, "row_sink failed", -1);
        }
    }

    static void final(sqlite3_context* context) { sqlite3_result_null(context); }
};

void SQLiteRowSink::registerWith(SQLiteDatabase& db) {
    // Direct use only: a view or trigger cannot reach it.
    const int rc =
        sqlite3_create_function_v2(db.handle(), "row_sink", -1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr,
                                   nullptr, &SQLiteRowSinkCalls::step, &SQLiteRowSinkCalls::final, nullptr);
    if (rc != SQLITE_OK) throw SQLiteError::fromConnection(db.handle(), rc);
}

bool SQLiteRowSink::run(SQLiteStatement& statement, int index) {
    stopped_ = false;
    failure_ = nullptr;
    statement.bindPointer(index, this, pointerType);
    try {
        while (statement.step()) {
        }
    } catch (...) {
        if (failure_) std::rethrow_exception(failure_);
        if (stopped_) return false;
        throw;
    }
    return true;
}

}  // namespace velmora
