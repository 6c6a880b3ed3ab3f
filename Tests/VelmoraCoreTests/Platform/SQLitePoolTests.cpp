/*
 * Opens a pool on a database in a temporary folder for each test and checks what callers may rely
 * on. A write is one transaction that commits whole or leaves nothing, a read keeps one snapshot,
 * and exceptions thrown in a callback reach the caller. Work happens inside callbacks that receive
 * the connection, so statements are prepared and finished there. Tests that count rows first
 * create a table named t in a write of its own, because the counting helper queries that name.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/SQLiteError.hpp"
#include "Platform/SQLitePool.hpp"
#include "TestSupport.hpp"

using velmora::SQLiteBlob;
using velmora::SQLiteDatabase;
using velmora::SQLiteError;
using velmora::SQLitePool;
using velmora::test::TempDir;

namespace {

// WAL lets a reader keep its snapshot while another connection commits. With a rollback journal,
// the test that writes from inside a read could not commit until that read had ended.
SQLitePool::Configuration walConfiguration() {
    SQLitePool::Configuration configuration;
    configuration.prepareDatabase = [](SQLiteDatabase& db) { db.execute("PRAGMA journal_mode = WAL"); };
    return configuration;
}

// Counts in a read of its own, so it sees committed rows only. The table t must exist by then, and
// the single result row must be stepped to before its column is read.
std::int64_t countRows(SQLitePool& pool) {
    return pool.read([](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT COUNT(*) FROM t");
        st.step();
        return st.columnInt64(0);
    });
}

}  // namespace

TEST(SQLitePool, BindsAndReadsEveryValueKind) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) {
        db.execute("CREATE TABLE v (i INTEGER, d DOUBLE, t TEXT, b BLOB, o TEXT)");
        const SQLiteBlob blob{0, 1, 2, 255};
        // The integer needs more than 32 bits, so a narrowed binding would show. The text is four
        // bytes, two for é, then a NUL and x; its explicit length keeps the part after the NUL.
        db.run("INSERT INTO v VALUES (?, ?, ?, ?, ?)", std::int64_t{1} << 40, 2.5, std::string("é\0x", 4),
               blob, std::optional<std::string>());
        db.run("INSERT INTO v VALUES (?, ?, ?, ?, ?)", true, 0.0, "plain", SQLiteBlob{},
               std::optional<std::string>("o"));
    });
    pool.read([](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT i, d, t, b, o FROM v ORDER BY rowid");
        ASSERT_TRUE(st.step());
        EXPECT_EQ(st.columnInt64(0), std::int64_t{1} << 40);
        EXPECT_EQ(st.columnDouble(1), 2.5);
        EXPECT_EQ(st.columnText(2), std::string("é\0x", 4));
        EXPECT_EQ(st.columnBlob(3), (SQLiteBlob{0, 1, 2, 255}));
        EXPECT_EQ(st.columnOptionalText(4), std::nullopt);
        ASSERT_TRUE(st.step());
        EXPECT_TRUE(st.columnBool(0));
        EXPECT_FALSE(st.columnIsNull(3));  // an empty blob is not NULL
        EXPECT_EQ(st.columnOptionalText(4), std::optional<std::string>("o"));
        EXPECT_FALSE(st.step());
    });
}

TEST(SQLitePool, FailedWriteRollsBackAndRethrowsUnchanged) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (x INTEGER PRIMARY KEY)"); });
    // The exception is not one of SQLite's, which shows that the pool undoes the row and still
    // passes a foreign type through.
    EXPECT_THROW(pool.write([](SQLiteDatabase& db) {
        db.run("INSERT INTO t VALUES (1)");
        throw std::logic_error("stop");
    }),
                 std::logic_error);
    EXPECT_EQ(countRows(pool), 0);
    try {
        pool.write([](SQLiteDatabase& db) {
            db.run("INSERT INTO t VALUES (2)");
            // The repeated key fails after the first insert of the same callback has succeeded.
            // That first row must go too, hence the count of 0 below.
            db.run("INSERT INTO t VALUES (2)");
        });
        FAIL();
    } catch (const SQLiteError& e) {
        EXPECT_EQ(e.primaryCode(), 19);  // SQLITE_CONSTRAINT
    }
    EXPECT_EQ(countRows(pool), 0);
    // The writer is usable again after failures.
    pool.write([](SQLiteDatabase& db) { db.run("INSERT INTO t VALUES (3)"); });
    EXPECT_EQ(countRows(pool), 1);
}

TEST(SQLitePool, ReadSeesOneSnapshotWhileAWriteCommits) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) {
        db.execute("CREATE TABLE t (x INTEGER)");
        db.run("INSERT INTO t VALUES (1)");
    });
    pool.read([&](SQLiteDatabase& db) {
        auto count = [&] {
            auto st = db.prepare("SELECT COUNT(*) FROM t");
            st.step();
            return st.columnInt64(0);
        };
        // SQLite fixes a WAL reader's snapshot at its first query at the latest, so this count
        // pins it before the write below commits.
        EXPECT_EQ(count(), 1);
        // Runs on the reading thread while the read is still open, so the pool has to serve a
        // write without waiting for its readers to finish.
        pool.write([](SQLiteDatabase& w) { w.run("INSERT INTO t VALUES (2)"); });
        EXPECT_EQ(count(), 1);  // still the snapshot of the read's start
    });
    EXPECT_EQ(countRows(pool), 2);
}

TEST(SQLitePool, WritesUseImmediateTransactionsAndReadersCannotWrite) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) {
        db.execute("CREATE TABLE t (x INTEGER)");
        // BEGIN IMMEDIATE has taken the write lock: a second BEGIN fails.
        EXPECT_FALSE(db.isAutocommit());
    });
    EXPECT_THROW(pool.read([](SQLiteDatabase& db) { db.run("INSERT INTO t VALUES (1)"); }), SQLiteError);
    // A write nested in a write on the same thread is reported as an error. Waiting instead would
    // never end, because the outer write cannot finish first.
    EXPECT_THROW(pool.write([&](SQLiteDatabase&) { pool.write([](SQLiteDatabase&) {}); }), SQLiteError);
    EXPECT_EQ(countRows(pool), 0);
}

TEST(SQLitePool, PreparedStatementsAreReused) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) {
        db.execute("CREATE TABLE t (x INTEGER)");
        const void* first = nullptr;
        for (int i = 0; i < 3; ++i) {
            // Declared inside the loop so that the statement is given up at the end of each pass;
            // the next prepare of the same text can then hand out the same handle.
            auto st = db.prepare("INSERT INTO t VALUES (?)");
            if (first == nullptr) first = st.handle();
            EXPECT_EQ(static_cast<const void*>(st.handle()), first);
            st.bind(1, i).run();
        }
        // Two statements of one text in use at once are distinct.
        auto a = db.prepare("SELECT x FROM t ORDER BY x");
        // The first statement is still in use here. If both shared a handle, stepping one would
        // move the other: with rows 0, 1 and 2, one step must read 0 and two steps must read 1.
        auto b = db.prepare("SELECT x FROM t ORDER BY x");
        EXPECT_NE(a.handle(), b.handle());
        ASSERT_TRUE(a.step());
        ASSERT_TRUE(b.step());
        ASSERT_TRUE(b.step());
        EXPECT_EQ(a.columnInt(0), 0);
        EXPECT_EQ(b.columnInt(0), 1);
    });
    EXPECT_EQ(countRows(pool), 3);
}

TEST(SQLitePool, OpeningAFolderFailsWithSQLiteReason) {
    TempDir dir;
    try {
        // The constructor itself has to throw, so a bad path shows up when the pool is made and
        // not at its first use.
        SQLitePool pool(dir.path().string(), walConfiguration());
        FAIL();
    } catch (const SQLiteError& e) {
        EXPECT_NE(std::string(e.what()).find("unable to open database file"), std::string::npos) << e.what();
    }
}

TEST(SQLitePool, ConcurrentWritesAreSerialisedAndReadsNeverSeeHalfAWrite) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), walConfiguration());
    pool.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (x INTEGER)"); });
    constexpr int writers = 4;
    constexpr int writesEach = 50;
    // Atomic because several reader threads may set it at once.
    std::atomic<bool> oddSeen{false};
    {
        // A jthread joins when destroyed, so leaving this block waits for the writers and readers
        // before the checks below run.
        std::vector<std::jthread> threads;
        for (int w = 0; w < writers; ++w) {
            threads.emplace_back([&, w] {
                for (int i = 0; i < writesEach; ++i) {
                    // Two rows per write: a reader must see both or neither.
                    pool.write([&](SQLiteDatabase& db) {
                        db.run("INSERT INTO t VALUES (?)", w);
                        db.run("INSERT INTO t VALUES (?)", w);
                    });
                }
            });
        }
        for (int r = 0; r < 3; ++r) {
            threads.emplace_back([&] {
                for (int i = 0; i < 100; ++i) {
                    // Each write adds two rows, so an odd count can only come from a write seen
                    // half done.
                    if (countRows(pool) % 2 != 0) oddSeen = true;
                }
            });
        }
    }
    EXPECT_FALSE(oddSeen);
    // Two rows for each of 4 times 50 writes make 400, so no write was lost while the threads
    // competed.
    EXPECT_EQ(countRows(pool), 2 * writers * writesEach);
}

// A durable write commits with synchronous FULL (the WAL synced at its
// commit) and the writer goes back to its own level after it, also when
// the write fails; plain writes keep that level.
TEST(SQLitePool, ADurableWriteCommitsWithSynchronousFull) {
    TempDir dir;
    SQLitePool::Configuration configuration = walConfiguration();
    // Replaces the helper's callback instead of adding to it, so WAL is asked for again. NORMAL as
    // the writer's own level makes the change to FULL visible.
    configuration.prepareDatabase = [](SQLiteDatabase& db) {
        db.execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL");
    };
    SQLitePool pool((dir / "db.sqlite").string(), configuration);
    const auto level = [](SQLiteDatabase& db) {
        auto st = db.prepare("PRAGMA synchronous");
        st.step();
        return st.columnInt64(0);
    };
    pool.write([&](SQLiteDatabase& db) {
        db.execute("CREATE TABLE t (x INTEGER)");
        EXPECT_EQ(level(db), 1);
    });
    pool.writeDurably([&](SQLiteDatabase& db) {
        EXPECT_EQ(level(db), 2);
        db.run("INSERT INTO t VALUES (1)");
    });
    EXPECT_THROW(pool.writeDurably([&](SQLiteDatabase& db) {
        db.run("INSERT INTO t VALUES (2)");
        throw std::runtime_error("no");
    }),
                 std::runtime_error);
    // Runs right after the failed durable write, so it shows that the level was put back on that
    // path as well. The count of 1 shows that the failed write's row was rolled back.
    pool.write([&](SQLiteDatabase& db) { EXPECT_EQ(level(db), 1); });
    EXPECT_EQ(countRows(pool), 1);
    // The callback's result is handed back to the caller, as with a read.
    EXPECT_EQ(pool.writeDurably([](SQLiteDatabase&) { return 7; }), 7);
}
