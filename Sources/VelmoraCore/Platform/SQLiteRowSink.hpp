// The receiver of a statement's rows inside its own step: the aggregate SQL
// function row_sink(?, values...) hands each row's values to the object
// bound to its first argument, so a read of a million rows returns to the
// caller once instead of once per row, and the values are read straight
// from SQLite's registers. The statement's one result row is NULL.
//
// A sink is used on the thread that steps the statement; it lives until the
// statement is done. An exception thrown by row() stops the statement and is
// thrown again from run(); so is an SQLite error. A row() that answers false
// stops the statement quietly: run() then answers false.
#pragma once

#include <exception>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteStatement.hpp"

struct sqlite3_value;

namespace velmora {

class SQLiteRowSink {
public:
    virtual ~SQLiteRowSink() = default;

    // One row: `values` the arguments of row_sink after the sink itself.
    // False stops the statement.
    virtual bool row(sqlite3_value** values) = 0;

    // Makes row_sink known to the connection (once per connection).
    static void registerWith(SQLiteDatabase& db);

    // Binds the sink to parameter `index` (the first argument of row_sink)
    // and steps the statement to its end: true when every row was handed
    // over, false when row() stopped it.
    bool run(SQLiteStatement& statement, int index);

private:
    friend struct SQLiteRowSinkCalls;
    bool stopped_ = false;
    std::exception_ptr failure_;
};

}  // namespace velmora
