#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SQLiteError.hpp"
#include "Platform/WALWriteBuffer.hpp"
#include "TestSupport.hpp"

using velmora::SQLiteDatabase;
using velmora::SQLiteError;
using velmora::WALWriteBuffer;
using velmora::test::TempDir;

namespace {

// A connection through SQLite's own file layer, not the buffering one: it sees
// only what reached the files.
class PlainReader {
public:
    explicit PlainReader(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~PlainReader() { sqlite3_close_v2(db_); }
    PlainReader(const PlainReader&) = delete;
    PlainReader& operator=(const PlainReader&) = delete;

    // The rows of t and the sum of their blobs' lengths, or SQLite's error.
    std::string summary() const {
        sqlite3_stmt* st = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(db_, "SELECT COUNT(*), TOTAL(length(b)) FROM t", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            result = std::to_string(sqlite3_column_int64(st, 0)) + " rows, " +
                     std::to_string(static_cast<long long>(sqlite3_column_double(st, 1))) + " bytes";
        }
        if (result.empty()) result = std::string("error: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return result;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string rows(long long count, long long bytes) {
    return std::to_string(count) + " rows, " + std::to_string(count * bytes) + " bytes";
}

// A WAL index through the layer that never checkpoints, so that every commit
// only appends to the WAL.
std::unique_ptr<SQLiteDatabase> openWriter(const std::string& path) {
    auto db = std::make_unique<SQLiteDatabase>(path, SQLiteDatabase::Mode::readWriteCreate,
                                               std::chrono::milliseconds(1000));
    db->execute("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 0;");
    db->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, b BLOB NOT NULL)");
    return db;
}

void insert(SQLiteDatabase& db, int count, int bytes) {
    for (int i = 0; i < count; ++i) db.run("INSERT INTO t (b) VALUES (zeroblob(?))", bytes);
}

}  // namespace

TEST(WALWriteBuffer, ConnectionsGoThroughTheLayer) {
    ASSERT_NE(WALWriteBuffer::vfsName(), nullptr);
    TempDir dir;
    const SQLiteDatabase db((dir / "index.sqlite").string(), SQLiteDatabase::Mode::readWriteCreate,
                            std::chrono::milliseconds(1000));
    sqlite3_vfs* vfs = nullptr;
    ASSERT_EQ(sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_VFS_POINTER, &vfs), SQLITE_OK);
    ASSERT_NE(vfs, nullptr);
    EXPECT_STREQ(vfs->zName, WALWriteBuffer::vfsName());
}

// Each commit is read back at once by a connection that sees only the files:
// a transaction of one frame, one of many more frames than one write holds,
// one that spills pages into the WAL before its commit and reads them back,
// and one rolled back, which leaves nothing visible.
TEST(WALWriteBuffer, EveryCommitIsInTheFilesWhenItReturns) {
    TempDir dir;
    const std::string path = (dir / "index.sqlite").string();
    auto writer = openWriter(path);
    const PlainReader reader(path);
    struct Case {
        const char* name;
        int cacheSize;  // pages
        int count;
        int bytes;
        bool commit;
    };
    const Case cases[] = {
        {"one small row", 2000, 1, 10, true},
        {"about 600 KiB of pages", 2000, 150, 3900, true},
        {"pages spilled before the commit", 10, 400, 3000, true},
        {"rolled back", 2000, 100, 3900, false},
        {"one more small row after the roll-back", 2000, 1, 10, true},
    };
    long long expectedRows = 0;
    long long expectedBytes = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writer->execute("PRAGMA cache_size = " + std::to_string(c.cacheSize));
        writer->execute("BEGIN IMMEDIATE");
        insert(*writer, c.count, c.bytes);
        writer->execute(c.commit ? "COMMIT" : "ROLLBACK");
        if (c.commit) {
            expectedRows += c.count;
            expectedBytes += static_cast<long long>(c.count) * c.bytes;
        }
        EXPECT_EQ(reader.summary(),
                  std::to_string(expectedRows) + " rows, " + std::to_string(expectedBytes) + " bytes");
    }
    writer.reset();
    const PlainReader afterClose(path);
    EXPECT_EQ(afterClose.summary(),
              std::to_string(expectedRows) + " rows, " + std::to_string(expectedBytes) + " bytes");
}

// A commit whose frames cannot all be written fails as the commit itself,
// leaves the earlier rows as they were, and the connection goes on: for a
// transaction that fits in one write (its frames reach the file only at its
// commit frame) and for one that takes several.
TEST(WALWriteBuffer, AWriteThatFailsFailsTheCommit) {
    struct Case {
        const char* name;
        int count;
        int bytes;
    };
    const Case cases[] = {
        {"about 40 KiB, one write", 10, 3900},
        {"about 400 KiB, several writes", 100, 3900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = (dir / "index.sqlite").string();
        auto writer = openWriter(path);
        writer->execute("BEGIN IMMEDIATE");
        insert(*writer, 2, 100);
        writer->execute("COMMIT");
        const auto walSize = static_cast<rlim_t>(std::filesystem::file_size(path + "-wal"));

        // Files of this process may grow to 16 KiB past the WAL's end; a
        // longer write fails (EFBIG, its signal ignored).
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        limited.rlim_cur = walSize + 16 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        bool failed = false;
        try {
            writer->execute("BEGIN IMMEDIATE");
            insert(*writer, c.count, c.bytes);
            writer->execute("COMMIT");
        } catch (const SQLiteError&) {
            failed = true;
        }
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);

        EXPECT_TRUE(failed);
        if (!writer->isAutocommit()) writer->execute("ROLLBACK");
        EXPECT_EQ(PlainReader(path).summary(), rows(2, 100));
        writer->execute("BEGIN IMMEDIATE");
        insert(*writer, 3, 100);
        writer->execute("COMMIT");
        EXPECT_EQ(PlainReader(path).summary(), rows(5, 100));
    }
}
