// row_sink: every row's values reach the sink in order inside one step, a
// sink can stop the statement, and its exceptions and SQLite's errors reach
// the caller as they were.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/ColumnBytes.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteError.hpp"
#include "Platform/SQLiteRowSink.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;

// What a row's values looked like: text as text (or none for NULL), an
// integer as its decimal text.
using Row = std::vector<std::optional<std::string>>;

class RecordingSink : public SQLiteRowSink {
public:
    explicit RecordingSink(int columns, std::function<bool(const Row&)> answer = {})
        : columns_(columns), answer_(std::move(answer)) {}

    bool row(sqlite3_value** values) override {
        Row row;
        for (int i = 0; i < columns_; ++i) {
            if (sqlite3_value_type(values[i]) == SQLITE_INTEGER) {
                row.push_back(std::to_string(sqlite3_value_int64(values[i])));
            } else {
                const auto bytes = valueBytes(values[i]);
                row.push_back(bytes ? std::optional<std::string>(std::string(*bytes)) : std::nullopt);
            }
        }
        rows.push_back(row);
        return !answer_ || answer_(row);
    }

    std::vector<Row> rows;

private:
    int columns_;
    std::function<bool(const Row&)> answer_;
};

class SQLiteRowSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        SQLiteRowSink::registerWith(db);
        db.execute(
            "CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, size INTEGER);"
            "INSERT INTO t VALUES (1, 'a', 10), (2, NULL, 20), (3, '', 30), (4, 'caf\xc3\xa9', 40),"
            " (5, 'e', 50);");
    }

    TempDir dir;
    SQLiteDatabase db{(dir / "db.sqlite").string(), SQLiteDatabase::Mode::readWriteCreate,
                      std::chrono::milliseconds(1000)};
};

TEST_F(SQLiteRowSinkTest, HandsEveryRowsValuesInOrderAndAnswersOneNullRow) {
    auto st = db.prepare("SELECT row_sink(?, name, size) FROM t WHERE id >= ? ORDER BY id");
    st.bind(2, 2);
    RecordingSink sink(2);
    EXPECT_TRUE(sink.run(st, 1));
    // NULL stays apart from the empty text; bytes come as stored.
    EXPECT_EQ(sink.rows,
              (std::vector<Row>{{std::nullopt, "20"}, {"", "30"}, {"caf\xc3\xa9", "40"}, {"e", "50"}}));

    // Run again from the start, the statement reset: the same rows once more.
    st.reset();
    RecordingSink again(2);
    EXPECT_TRUE(again.run(st, 1));
    EXPECT_EQ(again.rows, sink.rows);

    // No rows: the sink is never called and the run is complete.
    auto none = db.prepare("SELECT row_sink(?, name) FROM t WHERE id > 99");
    RecordingSink empty(1);
    EXPECT_TRUE(empty.run(none, 1));
    EXPECT_TRUE(empty.rows.empty());
}

TEST_F(SQLiteRowSinkTest, ASinkAnsweringFalseStopsTheStatementQuietly) {
    auto st = db.prepare("SELECT row_sink(?, id) FROM t ORDER BY id");
    RecordingSink sink(1, [](const Row& row) { return row[0] != "2"; });
    EXPECT_FALSE(sink.run(st, 1));
    EXPECT_EQ(sink.rows, (std::vector<Row>{{"1"}, {"2"}}));

    // The connection and the sink serve the next statement as before.
    st.reset();
    RecordingSink all(1);
    EXPECT_TRUE(all.run(st, 1));
    EXPECT_EQ(all.rows.size(), 5u);
}

TEST_F(SQLiteRowSinkTest, ErrorsReachTheCallerAsTheyWere) {
    // The sink's own exception, with its type and text, after the rows before it.
    auto st = db.prepare("SELECT row_sink(?, id) FROM t ORDER BY id");
    RecordingSink throwing(1, [](const Row& row) -> bool {
        if (row[0] == "3") throw std::invalid_argument("row 3");
        return true;
    });
    try {
        throwing.run(st, 1);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "row 3");
    }
    EXPECT_EQ(throwing.rows.size(), 3u);

    // An error of SQLite's own in a later row is SQLite's error, not a stop.
    auto overflow = db.prepare(
        "SELECT row_sink(?, CASE WHEN id < 3 THEN id ELSE abs(-9223372036854775808) END) FROM t ORDER BY id");
    RecordingSink sink(1);
    EXPECT_THROW(sink.run(overflow, 1), SQLiteError);
    EXPECT_EQ(sink.rows, (std::vector<Row>{{"1"}, {"2"}}));

    // Without a sink in its first argument the statement fails.
    auto unbound = db.prepare("SELECT row_sink(NULL, id) FROM t");
    EXPECT_THROW(unbound.run(), SQLiteError);
}

TEST_F(SQLiteRowSinkTest, AViewCannotReachIt) {
    db.execute("CREATE VIEW v AS SELECT row_sink(NULL, id) FROM t");
    EXPECT_THROW(db.prepare("SELECT * FROM v").run(), SQLiteError);
}

}  // namespace
}  // namespace velmora
