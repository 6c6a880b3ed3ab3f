#include <gtest/gtest.h>

#include <string>

#include "Platform/BackgroundCheckpointer.hpp"
#include "Platform/SQLitePool.hpp"
#include "TestSupport.hpp"

using velmora::BackgroundCheckpointer;
using velmora::SQLiteDatabase;
using velmora::SQLitePool;
using velmora::test::TempDir;

namespace {

SQLitePool::Configuration configuration(const std::string& journal, int framesPerCheckpoint) {
    SQLitePool::Configuration result;
    result.prepareDatabase = [journal, framesPerCheckpoint](SQLiteDatabase& db) {
        db.execute("PRAGMA journal_mode = " + journal);
        db.execute("PRAGMA wal_autocheckpoint = " + std::to_string(framesPerCheckpoint));
    };
    return result;
}

long long writerSetting(SQLitePool& pool) {
    long long frames = -1;
    pool.withWriter([&](SQLiteDatabase& db) {
        auto st = db.prepare("PRAGMA wal_autocheckpoint");
        if (st.step()) frames = st.columnInt64(0);
    });
    return frames;
}

long long scalar(SQLitePool& pool, const std::string& sql) {
    return pool.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        st.step();
        return st.columnInt64(0);
    });
}

// Commits of about one page each, so that the WAL passes the settings below;
// their rows numbered from `first` on.
void writeRows(SQLitePool& pool, int commits, int first = 0) {
    for (int i = first; i < first + commits; ++i) {
        pool.write([&](SQLiteDatabase& db) { db.run("INSERT INTO t VALUES (?, zeroblob(3000))", i); });
    }
}

}  // namespace

TEST(BackgroundCheckpointer, AsksTheThreadEveryEighthOfTheSettingAndCheckpointsOnTheWriterFromTheSetting) {
    using Step = BackgroundCheckpointer::Step;
    struct Case {
        int frames;
        int setting;
        long long askFrom;
        Step step;
    };
    const Case cases[] = {
        {0, 8192, 0, Step::none},
        {1023, 8192, 0, Step::none},
        {1024, 8192, 0, Step::askThread},
        // Asked at 1,030: not again before 2,054.
        {2053, 8192, 2054, Step::none},
        {2054, 8192, 2054, Step::askThread},
        {8191, 8192, 0, Step::askThread},
        // From the setting on the writer checkpoints, whenever the thread was asked.
        {8192, 8192, 40000, Step::checkpointHere},
        {1'000'000, 8192, 0, Step::checkpointHere},
        // A setting below eight: the thread is asked at every commit before it.
        {0, 4, 0, Step::none},
        {1, 4, 0, Step::askThread},
        {3, 4, 2, Step::askThread},
        {4, 4, 0, Step::checkpointHere},
        {1, 1, 0, Step::checkpointHere},
        {100, 0, 0, Step::none},  // the writer's checkpoints are off
        {100, -5, 0, Step::none},
        {2'147'483'646, 2'147'483'647, 0, Step::askThread},
        {2'147'483'647, 2'147'483'647, 0, Step::checkpointHere},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackgroundCheckpointer::stepAfterCommit(c.frames, c.setting, c.askFrom), c.step)
            << c.frames << " frames, setting " << c.setting << ", asked again from " << c.askFrom;
    }
}

TEST(BackgroundCheckpointer, WithALaterWriterCheckpointTheThreadIsAskedPastTheSettingUpToIt) {
    using Step = BackgroundCheckpointer::Step;
    struct Case {
        int frames;
        int setting;
        long long askFrom;
        int writerFrom;
        Step step;
    };
    const Case cases[] = {
        // A commit larger than the setting goes to the thread below eight settings.
        {11'000, 8192, 0, 8, Step::askThread},
        {65'535, 8192, 0, 8, Step::askThread},
        {65'536, 8192, 0, 8, Step::checkpointHere},
        {1'000'000, 8192, 0, 8, Step::checkpointHere},
        // Asked at 11,000: not again before 12,024, past the setting too.
        {12'023, 8192, 12'024, 8, Step::none},
        {22'000, 8192, 12'024, 8, Step::askThread},
        // Below an eighth of the setting nothing happens, as with the default.
        {1023, 8192, 0, 8, Step::none},
        // One setting, or less than one, is the default.
        {8192, 8192, 0, 1, Step::checkpointHere},
        {8192, 8192, 0, 0, Step::checkpointHere},
        {8192, 8192, 0, -3, Step::checkpointHere},
        {8191, 8192, 0, 0, Step::askThread},
        // Off stays off, and a large setting does not overflow.
        {100'000, 0, 0, 8, Step::none},
        {2'147'483'647, 2'147'483'647, 0, 8, Step::askThread},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BackgroundCheckpointer::stepAfterCommit(c.frames, c.setting, c.askFrom, c.writerFrom),
                  c.step)
            << c.frames << " frames, setting " << c.setting << ", asked again from " << c.askFrom
            << ", the writer from " << c.writerFrom << " settings";
    }
}

TEST(BackgroundCheckpointer, CommitsLargerThanTheSettingAreCheckpointedByTheThreadAndKept) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), configuration("WAL", 4));
    pool.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (i INTEGER, b BLOB)"); });
    // Each commit writes about twenty pages, five times the setting.
    auto writeLarge = [&](int commits, int first) {
        for (int c = 0; c < commits; ++c) {
            pool.write([&](SQLiteDatabase& db) {
                for (int i = 0; i < 20; ++i)
                    db.run("INSERT INTO t VALUES (?, zeroblob(3000))", first + c * 20 + i);
            });
        }
    };
    long long done = 0;
    {
        BackgroundCheckpointer checkpointer(pool, 8);
        ASSERT_TRUE(checkpointer.active());
        writeLarge(30, 0);
        done = checkpointer.checkpointsDone();
    }
    // The writer alone (the default) would leave the thread nothing to do.
    EXPECT_GT(done, 0);
    EXPECT_EQ(writerSetting(pool), 4);
    writeLarge(2, 600);
    EXPECT_EQ(scalar(pool, "SELECT COUNT(*) FROM t"), 640);
    EXPECT_EQ(scalar(pool, "SELECT COUNT(DISTINCT i) FROM t"), 640);
    SQLitePool again((dir / "db.sqlite").string(), configuration("WAL", 4));
    EXPECT_EQ(scalar(again, "SELECT COUNT(*) FROM t"), 640);
    EXPECT_EQ(again.read([](SQLiteDatabase& db) {
        auto st = db.prepare("PRAGMA integrity_check");
        st.step();
        return st.columnText(0);
    }),
              "ok");
}

TEST(BackgroundCheckpointer, WhileItRunsEveryCommitIsKeptAndAfterwardsTheWritersSettingIsBack) {
    TempDir dir;
    SQLitePool pool((dir / "db.sqlite").string(), configuration("WAL", 4));
    pool.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (i INTEGER, b BLOB)"); });
    {
        BackgroundCheckpointer checkpointer(pool);
        ASSERT_TRUE(checkpointer.active());
        {
            // A second one while the first lives leaves the first in charge.
            BackgroundCheckpointer second(pool);
            EXPECT_FALSE(second.active());
            writeRows(pool, 100);
        }
        // Well past the setting: the thread and the writer both checkpoint.
        writeRows(pool, 100, 100);
    }
    EXPECT_EQ(writerSetting(pool), 4);
    writeRows(pool, 20, 200);
    EXPECT_EQ(scalar(pool, "SELECT COUNT(*) FROM t"), 220);
    EXPECT_EQ(scalar(pool, "SELECT COUNT(DISTINCT i) FROM t WHERE i < 200"), 200);
    // A second pool on the file reads every row, and the file is sound.
    SQLitePool again((dir / "db.sqlite").string(), configuration("WAL", 4));
    EXPECT_EQ(scalar(again, "SELECT COUNT(*) FROM t"), 220);
    EXPECT_EQ(again.read([](SQLiteDatabase& db) {
        auto st = db.prepare("PRAGMA integrity_check");
        st.step();
        return st.columnText(0);
    }),
              "ok");
}

TEST(BackgroundCheckpointer, ChangesNothingWithoutWalOrWithTheWritersCheckpointsOffOrWithoutAWriter) {
    struct Case {
        const char* name;
        const char* journal;
        int setting;
    };
    const Case cases[] = {
        {"rollback journal", "DELETE", 1000},
        {"checkpoints off", "WAL", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        SQLitePool pool((dir / "db.sqlite").string(), configuration(c.journal, c.setting));
        pool.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (i INTEGER, b BLOB)"); });
        {
            BackgroundCheckpointer checkpointer(pool);
            EXPECT_FALSE(checkpointer.active());
            writeRows(pool, 5);
        }
        // Off stays off: the writer's checkpoints are not turned on by the end.
        EXPECT_EQ(writerSetting(pool), c.setting);
        EXPECT_EQ(scalar(pool, "SELECT COUNT(*) FROM t"), 5);
    }

    TempDir dir;
    {
        SQLitePool writable((dir / "db.sqlite").string(), configuration("WAL", 1000));
        writable.write([](SQLiteDatabase& db) { db.execute("CREATE TABLE t (i INTEGER, b BLOB)"); });
    }
    SQLitePool::Configuration readOnly;
    readOnly.readOnly = true;
    SQLitePool pool((dir / "db.sqlite").string(), readOnly);
    BackgroundCheckpointer checkpointer(pool);
    EXPECT_FALSE(checkpointer.active());
}
