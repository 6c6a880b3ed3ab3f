/*
 * Checks what can be learned about an index before opening it: the pending migrations, its size,
 * whether its update counts as slow, and the space and time that would take. The reading tests use
 * missing, current and older index files and make sure that a look changes nothing, while the rule
 * itself is tested on made-up statuses. The last test builds an index large enough to be slow and
 * follows the decision into IndexStore, which refuses it under skipSlow and migrates it under all.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "IndexStore/IndexMigrationStatus.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexTestSupport.hpp"
#include "SlowUpdateIndex.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using velmora::IndexMigrationStatus;
using velmora::IndexStore;
using velmora::IndexStoreError;
using velmora::SQLiteDatabase;
using namespace velmora::test;

namespace {

// The list is in order and starts with the first migration, so skipping 13 names leaves what an
// index stopped at v13 still has to run.
std::vector<std::string> fromV14() {
    return {kAllMigrations.begin() + 13, kAllMigrations.end()};
}

}  // namespace

TEST(IndexMigrationStatus, MissingFileIsNewAndIsNotCreated) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    const auto status = IndexMigrationStatus::read(db);
    // Every migration is pending, the slow one included, but with no data the update is not slow
    // and needs neither space nor time.
    EXPECT_EQ(status, (IndexMigrationStatus{kAllMigrations, 0, 0}));
    EXPECT_FALSE(status.needsSlowUpdate());
    EXPECT_EQ(status.requiredFreeBytes(), 0);
    EXPECT_EQ(status.estimatedSeconds(), 0.0);
    EXPECT_FALSE(fs::exists(db));
}

TEST(IndexMigrationStatus, ReadsPendingMigrationsAndSizesWithoutMigrating) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    {
        IndexStore store(db);
        EXPECT_TRUE(IndexMigrationStatus::read(db).isUpToDate());
    }
    // The returned pool is dropped at once, which closes the file. That is why its size alone
    // equals fileBytes below, with no -wal to add.
    olderIndex(dir / "older.sqlite", "v13_add_scan_incremental_cursor");
    const auto older = IndexMigrationStatus::read(dir / "older.sqlite");
    EXPECT_EQ(older.pendingMigrations, fromV14());
    EXPECT_GT(older.liveBytes, 0);
    EXPECT_EQ(older.liveBytes % 4096, 0);
    EXPECT_EQ(older.fileBytes, static_cast<std::int64_t>(fs::file_size(dir / "older.sqlite")));
    // Reading twice changes nothing.
    EXPECT_EQ(IndexMigrationStatus::read(dir / "older.sqlite"), older);

    // The -wal file counts into fileBytes while a store keeps it.
    IndexStore store(db);
    store.write([](SQLiteDatabase& d) { d.run("INSERT INTO watch_cursors VALUES ('v', 1, 'x')"); });
    const auto withWal = IndexMigrationStatus::read(db);
    EXPECT_EQ(withWal.fileBytes,
              static_cast<std::int64_t>(fs::file_size(db) + fs::file_size(db.string() + "-wal")));
}

TEST(IndexMigrationStatus, SlowUpdateRule) {
    struct Case {
        std::vector<std::string> pending;
        std::int64_t liveBytes;
        bool slow;
        std::int64_t requiredFree;
        double seconds;
    };
    const std::int64_t tenGiB = std::int64_t{10} << 30;
    // An update is slow when v14 is pending and at least 268,435,456 bytes are live; one byte less
    // is not. It then needs half the live bytes plus 1 GiB: 134,217,728 + 1,073,741,824 =
    // 1,207,959,552. The time is one second for each 64 MiB, so 1 GiB takes 16. Other pending
    // migrations do not count, even at 10 GiB.
    const Case cases[] = {
        {fromV14(), 268'435'455, false, 0, 0.0},
        {fromV14(), 268'435'456, true, 1'207'959'552, 4.0},
        {{"v14_index_scan_records_by_scan_and_path"}, std::int64_t{1} << 30, true, 1'610'612'736, 16.0},
        {{"v15_create_reclaim_ledger", "v17_add_dev_cache_duplicates"}, tenGiB, false, 0, 0.0},
        {{}, tenGiB, false, 0, 0.0},
        {kAllMigrations, 0, false, 0, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.liveBytes);
        const IndexMigrationStatus status{c.pending, c.liveBytes, 0};
        EXPECT_EQ(status.needsSlowUpdate(), c.slow);
        EXPECT_EQ(status.requiredFreeBytes(), c.requiredFree);
        EXPECT_DOUBLE_EQ(status.estimatedSeconds(), c.seconds);
        EXPECT_EQ(status.isUpToDate(), c.pending.empty());
    }
}

TEST(IndexMigrationStatus, AvailableBytesOfTheDatabaseVolume) {
    TempDir dir;
    const auto free = IndexMigrationStatus::availableBytes(dir / "index.sqlite");
    ASSERT_TRUE(free.has_value());
    EXPECT_GT(*free, 0);
    // The database file itself may be missing, as above, but its folder may not: no parent further
    // up is tried.
    EXPECT_EQ(IndexMigrationStatus::availableBytes(dir / "no-such-folder" / "index.sqlite"), std::nullopt);
}

TEST(IndexMigrationStatus, PrewarmNeverFails) {
    TempDir dir;
    IndexMigrationStatus::prewarm(dir / "missing.sqlite", 0);
    IndexMigrationStatus::prewarm(dir.path(), 0);  // a folder: the read fails at once
    writeFile(dir / "data", std::string(9'000'000, 'x'));
    IndexMigrationStatus::prewarm(dir / "data", 0);
    EXPECT_EQ(fs::file_size(dir / "data"), 9'000'000u);
}

TEST(IndexSlowMigration, LargeOlderIndexNeedsTheDesktopAppUnlessAllMigrationsMayRun) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    // The helper returns a reason when it cannot build the large index, and the test is then
    // skipped, not failed.
    if (const auto whyNot = writeSlowUpdateIndex(db)) GTEST_SKIP() << *whyNot;
    const auto before = IndexMigrationStatus::read(db);
    ASSERT_EQ(before.pendingMigrations, fromV14());
    ASSERT_GE(before.liveBytes, IndexMigrationStatus::slowThresholdBytes);
    ASSERT_TRUE(before.needsSlowUpdate());

    try {
        IndexStore store(db, IndexStore::MigrationPolicy::skipSlow);
        FAIL() << "opened an index that needs the slow migration";
    } catch (const IndexStoreError& e) {
        EXPECT_EQ(e.kind(), IndexStoreError::Kind::updateRequired);
        EXPECT_EQ(std::string(e.what()), "Open Velmora once to update its index.");
    }
    // Nothing was migrated, and the file is private now.
    EXPECT_EQ(IndexMigrationStatus::read(db).pendingMigrations, fromV14());
    EXPECT_EQ(modeOf(db), 0600u);

    IndexStore store(db, IndexStore::MigrationPolicy::all);
    EXPECT_EQ(appliedMigrations(store.pool()), kAllMigrations);
    // INDEXED BY makes the statement fail if SQLite cannot use that index, so the count proves
    // both that the index exists and that the rows are found through it.
    EXPECT_EQ(countOf(store.pool(),
                      "SELECT COUNT(*) FROM scan_records INDEXED BY idx_scan_records_scanId_path "
                      "WHERE scanId = 'legacy' AND path > ''"),
              260);
}
