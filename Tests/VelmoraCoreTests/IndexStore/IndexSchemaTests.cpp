/*
 * Checks the schema that the migrations produce and the changes that some of them make to stored
 * rows. One group of tests opens a fully migrated store and compares its columns, indexes and
 * table options with written-out lists. The other stops an index at an earlier migration with
 * olderIndex, plants rows or a conflicting table there, and then runs the migrator, the store or
 * the purge alone to see what is kept. A change to the schema therefore has to be made in the
 * lists here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexTestSupport.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using velmora::IndexStore;
using velmora::IndexStoreError;
using velmora::SQLiteDatabase;
using velmora::SQLitePool;
using namespace velmora::test;
namespace IndexSchema = velmora::IndexSchema;

namespace {

// "name TYPE" plus " NN" for NOT NULL and " PKn" for the n-th primary-key column.
std::vector<std::string> columnsOf(SQLitePool& pool, const std::string& table) {
    return pool.read([&](SQLiteDatabase& db) {
        std::vector<std::string> columns;
        auto st = db.prepare(
            "SELECT name, type, \"notnull\", pk, dflt_value FROM pragma_table_info(?) ORDER BY cid");
        st.bind(1, table);
        while (st.step()) {
            std::string c = st.columnText(0) + " " + st.columnText(1);
            if (st.columnInt(2) != 0) c += " NN";
            // pk is the column's place in the primary key counted from 1, and 0 outside it. The
            // three key columns of dir_rollups thus end in PK1, PK2 and PK3.
            if (st.columnInt(3) != 0) c += " PK" + std::to_string(st.columnInt(3));
            // Only the presence of a default is noted. No expected column has one, so a default
            // added to a listed table fails the comparison.
            if (!st.columnIsNull(4)) c += " DEFAULT";
            columns.push_back(c);
        }
        return columns;
    });
}

// Index name -> "col,col" for the plain indexes, and "unique:col,col" for the
// automatic indexes of UNIQUE constraints and non-integer primary keys.
std::map<std::string, std::string> indexesOf(SQLitePool& pool, const std::string& table) {
    return pool.read([&](SQLiteDatabase& db) {
        std::map<std::string, std::string> indexes;
        auto list = db.prepare("SELECT name, \"unique\", origin, partial FROM pragma_index_list(?)");
        list.bind(1, table);
        while (list.step()) {
            const std::string name = list.columnText(0);
            // The result has no room for a partial index's condition, so such an index is reported
            // here instead of passing as a full one.
            EXPECT_EQ(list.columnInt(3), 0) << name;
            // The prefix is SQLite's origin code: c for CREATE INDEX, u for a UNIQUE constraint
            // and pk for a primary key. Only the last two are written in front of the columns.
            std::string columns = list.columnText(2) == "c" ? "" : list.columnText(2) + ":";
            if (list.columnText(2) == "c") {
                EXPECT_EQ(list.columnInt(1), 0) << name << " should not be unique";
            }
            auto info = db.prepare("SELECT name FROM pragma_index_info(?) ORDER BY seqno");
            info.bind(1, name);
            bool first = true;
            while (info.step()) {
                // Columns are joined in index order, which matters: an index on scanId,path finds
                // a scan's paths but is of little use for a path alone.
                columns += (first ? "" : ",") + info.columnText(0);
                first = false;
            }
            // SQLite makes up the names of constraint indexes, so these are filed under their
            // columns instead. The UNIQUE key of app_rollups has "u:scanId,bundleId" as both key
            // and value.
            indexes[list.columnText(2) == "c" ? name : columns] = columns;
        }
        return indexes;
    });
}

// A missing table gives an empty string, in which the searches for table options find nothing, so
// the test fails as it should.
std::string tableSql(SQLitePool& pool, const std::string& table) {
    return pool.read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?");
        st.bind(1, table);
        return st.step() ? st.columnText(0) : std::string();
    });
}

}  // namespace

TEST(IndexSchema, MigrationsAreRegisteredInOrderAndOnlyV14IsSlow) {
    // Listing the names touches no database, so the home folder given here plays no part.
    EXPECT_EQ(IndexSchema::makeMigrator("/home/u").registeredIdentifiers(), kAllMigrations);
    EXPECT_EQ(IndexSchema::slowMigrations,
              (std::set<std::string>{"v14_index_scan_records_by_scan_and_path"}));
}

TEST(IndexSchema, TablesHaveExactlyTheirColumnsInOrder) {
    // The temporary home must come before the store, because opening a new index runs the
    // migrations, and number 14 works with the user's home folder.
    TempHome home;
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    // Order is part of the check: an INSERT without column names, as several tests use, assigns
    // its values by position.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"scan_records",
         {"id INTEGER PK1", "path TEXT NN", "fileResourceIdentifier BLOB NN", "size INTEGER NN",
          "allocSize INTEGER NN", "linkCount INTEGER NN", "mayShareBlocks BOOLEAN NN",
          "modifiedAt DATETIME NN", "isDirectory BOOLEAN NN", "isRegularFile BOOLEAN NN", "scanId TEXT NN",
          "category TEXT", "bundleId TEXT", "lensTags TEXT", "addedAt DATETIME"}},
        {"app_rollups",
         {"id INTEGER PK1", "scanId TEXT NN", "bundleId TEXT NN", "displayName TEXT NN",
          "totalAllocSize INTEGER NN", "breakdownJSON TEXT NN"}},
        {"dev_caches",
         {"id INTEGER PK1", "scanId TEXT NN", "detectorName TEXT NN", "path TEXT NN", "sizeBytes INTEGER NN",
          "safety TEXT NN", "cleanCommandJSON TEXT NN", "label TEXT", "note TEXT", "membersJSON TEXT",
          "duplicatesJSON TEXT"}},
        {"undo_log",
         {"id INTEGER PK1", "planId TEXT NN", "scanId TEXT NN", "createdAt DATETIME NN", "mode TEXT NN",
          "succeededItemsJSON TEXT NN", "failedItemsJSON TEXT NN", "trashURLsJSON TEXT NN",
          "worktreeJSON TEXT", "state TEXT", "freedJSON TEXT"}},
        {"undo_progress", {"id INTEGER PK1", "planId TEXT NN", "stepJSON TEXT NN"}},
        {"scans",
         {"scanId TEXT PK1", "createdAt DATETIME NN", "rootPaths TEXT NN", "completedAt DATETIME",
          "fsEventId INTEGER", "volumeUUIDs TEXT", "scanFormat TEXT", "scanMode TEXT", "baseScanId TEXT",
          "changedFolders INTEGER", "fullWalkAt DATETIME", "failedPaths TEXT", "skippedPaths TEXT"}},
        {"scan_stats",
         {"scanId TEXT NN PK1", "recordCount INTEGER NN", "totalAllocSize INTEGER NN",
          "firstRowId INTEGER NN", "lastRowId INTEGER NN"}},
        {"scan_category_stats",
         {"scanId TEXT NN PK1", "category TEXT NN PK2", "totalAllocSize INTEGER NN",
          "recordCount INTEGER NN"}},
        {"dir_rollup_builds",
         {"treeKey INTEGER PK1", "scanId TEXT NN", "lastRowId INTEGER NN", "isCurrent BOOLEAN NN"}},
        {"dir_rollups",
         {"treeKey INTEGER NN PK1", "parentId INTEGER NN PK2", "name TEXT NN PK3", "id INTEGER NN",
          "payload BLOB NN"}},
        {"unused_items",
         {"id INTEGER PK1", "scanId TEXT NN", "kind TEXT NN", "path TEXT NN", "title TEXT NN",
          "allocSize INTEGER NN", "confidence TEXT NN", "safety TEXT NN", "actionJSON TEXT NN",
          "signalsJSON TEXT NN", "worktreeJSON TEXT"}},
        {"unused_runs",
         {"scanId TEXT NN PK1", "computedAt DATETIME NN", "durationSeconds DOUBLE NN", "itemCount INTEGER NN",
          "totalBytes INTEGER NN", "notesJSON TEXT NN", "worktreeCensusJSON TEXT"}},
        {"app_launches",
         {"bundleId TEXT NN PK1", "path TEXT", "firstSeenAt DATETIME NN", "lastLaunchedAt DATETIME NN",
          "launchCount INTEGER NN"}},
        {"unused_keep", {"repoPath TEXT NN PK1", "path TEXT NN PK2", "keptAt DATETIME NN"}},
        {"volume_samples",
         {"id INTEGER PK1", "volumeUUID TEXT NN", "takenAt DATETIME NN", "totalBytes INTEGER NN",
          "availableImportant INTEGER NN", "availableRaw INTEGER NN", "fsEventId INTEGER", "source TEXT NN",
          "scanId TEXT", "usedBytes INTEGER"}},
        {"growth_events",
         {"id INTEGER PK1", "volumeUUID TEXT NN", "kind TEXT NN", "openedAt DATETIME NN", "closedAt DATETIME",
          "baselineSampleId INTEGER NN", "latestSampleId INTEGER NN", "deltaBytes INTEGER NN",
          "thresholdBytes INTEGER NN", "notifiedAt DATETIME", "notifiedDelta INTEGER",
          "acknowledgedAt DATETIME", "attributionState TEXT NN", "attributionJSON TEXT",
          "explanationJSON TEXT"}},
        {"watch_cursors", {"volumeUUID TEXT NN PK1", "lastEventId INTEGER NN", "updatedAt DATETIME NN"}},
        {"scan_hardlinks", {"scanId TEXT NN", "path TEXT NN", "fileResourceIdentifier BLOB NN"}},
        {"reclaim_ledger",
         {"planId TEXT NN PK1", "recordedAt DATETIME NN", "plannedBytes INTEGER NN",
          "trashedBytes INTEGER NN", "cleanedBytes INTEGER NN", "freeBefore INTEGER", "freeAfter INTEGER",
          "freeSettled INTEGER", "measuredFreedBytes INTEGER", "itemsJSON TEXT NN", "restoredJSON TEXT"}},
    };
    for (const auto& [table, columns] : expected) {
        SCOPED_TRACE(table);
        EXPECT_EQ(columnsOf(store.pool(), table), columns);
    }
    // AUTOINCREMENT does not show in the column list, so the table's SQL text is searched for it.
    // It keeps the id of a deleted row from being given out again.
    for (const char* table : {"scan_records", "app_rollups", "dev_caches", "undo_log", "undo_progress",
                              "dir_rollup_builds", "unused_items", "volume_samples", "growth_events"}) {
        EXPECT_NE(tableSql(store.pool(), table).find("AUTOINCREMENT"), std::string::npos) << table;
    }
    // WITHOUT ROWID is likewise visible only in the SQL text. Such a table is stored in the order
    // of its primary key and has no separate index for it.
    for (const char* table : {"scan_category_stats", "dir_rollups"}) {
        EXPECT_NE(tableSql(store.pool(), table).find("WITHOUT ROWID"), std::string::npos) << table;
    }
}

TEST(IndexSchema, IndexesCoverTheirColumnsAndUniqueKeys) {
    TempHome home;
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    using Indexes = std::map<std::string, std::string>;
    // Whole maps are compared, so an index too many fails just like a missing one. Tables that are
    // not listed here are not checked.
    const std::map<std::string, Indexes> expected = {
        {"scan_records",
         {{"idx_scan_records_scanId", "scanId"},
          {"idx_scan_records_category", "category"},
          {"idx_scan_records_bundleId", "bundleId"},
          {"idx_scan_records_scanId_path", "scanId,path"}}},
        {"app_rollups", {{"idx_app_rollups_scanId", "scanId"}, {"u:scanId,bundleId", "u:scanId,bundleId"}}},
        {"dev_caches",
         {{"idx_dev_caches_scanId", "scanId"}, {"u:scanId,detectorName,path", "u:scanId,detectorName,path"}}},
        {"undo_log", {{"idx_undo_log_planId", "planId"}, {"idx_undo_log_createdAt", "createdAt"}}},
        {"undo_progress", {{"idx_undo_progress_planId", "planId"}}},
        {"scans", {{"idx_scans_createdAt", "createdAt"}, {"pk:scanId", "pk:scanId"}}},
        {"dir_rollup_builds", {{"idx_dir_rollup_builds_scanId", "scanId"}}},
        {"unused_items",
         {{"idx_unused_items_scanId", "scanId"}, {"u:scanId,kind,path", "u:scanId,kind,path"}}},
        {"volume_samples", {{"idx_volume_samples_volume_takenAt", "volumeUUID,takenAt"}}},
        {"growth_events", {{"idx_growth_events_open", "volumeUUID,closedAt"}}},
        {"scan_hardlinks", {{"idx_scan_hardlinks_scanId_path", "scanId,path"}}},
        {"reclaim_ledger", {{"idx_reclaim_ledger_recordedAt", "recordedAt"}, {"pk:planId", "pk:planId"}}},
    };
    for (const auto& [table, indexes] : expected) {
        SCOPED_TRACE(table);
        EXPECT_EQ(indexesOf(store.pool(), table), indexes);
    }
}

TEST(IndexSchema, MigrationEightMarksEarlierScansCompleteAtTheirStart) {
    TempHome home;
    TempDir dir;
    // The migration runs once on an empty table and once with two rows, since a step that fills a
    // new column has to work for both.
    for (bool withRows : {false, true}) {
        const fs::path db = dir / (withRows ? "rows.sqlite" : "empty.sqlite");
        auto pool = olderIndex(db, "v7_drop_date_indexes");
        if (withRows) {
            pool->write([](SQLiteDatabase& d) {
                // Three values without column names fit because scans has just three columns at
                // this stage; later migrations add the rest.
                d.run("INSERT INTO scans VALUES ('a', '2026-01-01 10:00:00.000', '/a')");
                d.run("INSERT INTO scans VALUES ('b', '2026-02-01 11:00:00.500', '/b')");
            });
        }
        // Naming the migration stops there, so completedAt is seen just as number 8 leaves it.
        IndexSchema::makeMigrator("/h").migrate(*pool, "v8_add_scan_completedAt");
        EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM scans"), withRows ? 2 : 0);
        // IS NOT treats NULL as a value. With <> a completedAt left NULL would compare as unknown
        // and not be counted, and the check would pass without the column being filled.
        EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM scans WHERE completedAt IS NOT createdAt"), 0);
    }
}

TEST(IndexSchema, AFailingMigrationIsRolledBackAndStaysPending) {
    TempHome home;
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    {
        auto pool = olderIndex(db, "v14_index_scan_records_by_scan_and_path");
        // Migration 15 creates a table of this name, so planting one first makes it fail when the
        // store opens. The block closes the pool before that.
        pool->write([](SQLiteDatabase& d) { d.execute("CREATE TABLE reclaim_ledger (x)"); });
    }
    try {
        IndexStore store(db);
        FAIL();
    } catch (const IndexStoreError& e) {
        EXPECT_EQ(std::string(e.what()), "Index migration failed: table reclaim_ledger already exists");
    }
    // The index already stands at v14, so this reopens it without migrating further. 14 applied
    // names then show that the failed migration was not recorded as done.
    auto pool = olderIndex(db, "v14_index_scan_records_by_scan_and_path");
    EXPECT_EQ(appliedMigrations(*pool).size(), 14u);
    EXPECT_EQ(
        countOf(*pool, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_reclaim_ledger_recordedAt'"), 0);
    // With the obstacle gone, an ordinary opening must pick up at migration 15 and finish the
    // list.
    pool->write([](SQLiteDatabase& d) { d.execute("DROP TABLE reclaim_ledger"); });
    pool.reset();
    IndexStore store(db);
    EXPECT_EQ(appliedMigrations(store.pool()), kAllMigrations);
}

// The legacy purge of migration 14: scans with records but no metadata row go
// once a complete scan with records covers the home folder.
class LegacyPurge : public ::testing::Test {
protected:
    // Stops just before the purge, so tests can plant rows first. One test also calls this by hand
    // for a fresh index, and must close the pool and delete the files beforehand.
    void SetUp() override { pool_ = olderIndex(dir_ / "index.sqlite", "v13_add_scan_incremental_cursor"); }

    // Adds no row to scans. A scan id that gets records here but no addScan call is what the purge
    // regards as legacy.
    void addRecord(const std::string& scanId, const std::string& path) {
        pool_->write([&](SQLiteDatabase& d) {
            d.run(
                "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
                "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId) "
                "VALUES (?, x'01', 1, 4096, 1, 0, '2026-01-01 00:00:00.000', 0, 1, ?)",
                path, scanId);
        });
    }

    // rootPaths holds one folder per line. An incomplete scan has NULL in completedAt, and absent
    // roots are stored as an empty string because the column does not allow NULL.
    void addScan(const std::string& scanId, const std::optional<std::string>& rootPaths, bool complete) {
        pool_->write([&](SQLiteDatabase& d) {
            d.run("INSERT INTO scans (scanId, createdAt, rootPaths, completedAt) VALUES (?, ?, ?, ?)", scanId,
                  "2026-01-01 00:00:00.000", rootPaths.value_or(""),
                  complete ? std::optional<std::string>("2026-01-01 00:01:00.000") : std::nullopt);
        });
    }

    // Rows in the derived tables of a legacy or kept scan, and a rollup tree.
    void addDerivedRows(const std::string& scanId, int treeKey) {
        // Puts one row into each of seven tables that carry the scan id, plus a tree of one
        // folder. The treeKey is a primary key, so each call within one index needs a different
        // one.
        pool_->write([&](SQLiteDatabase& d) {
            d.run(
                "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON) "
                "VALUES (?, 'b', 'B', 1, '{}')",
                scanId);
            d.run(
                "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON) "
                "VALUES (?, 'd', '/p', 1, 'auto', '{}')",
                scanId);
            d.run("INSERT INTO scan_hardlinks VALUES (?, '/h', x'02')", scanId);
            d.run(
                "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, "
                "actionJSON, "
                "signalsJSON) VALUES (?, 'k', '/u', 't', 1, 'high', 'confirm', '{}', '[]')",
                scanId);
            d.run(
                "INSERT INTO unused_runs (scanId, computedAt, durationSeconds, itemCount, totalBytes, "
                "notesJSON) "
                "VALUES (?, '2026-01-01 00:00:00.000', 1.0, 1, 1, '[]')",
                scanId);
            d.run("INSERT INTO scan_stats VALUES (?, 1, 1, 1, 1)", scanId);
            d.run("INSERT INTO scan_category_stats VALUES (?, 'Other', 1, 1)", scanId);
            d.run("INSERT INTO dir_rollup_builds VALUES (?, ?, 1, 1)", treeKey, scanId);
            // dir_rollups has no scan id: its rows belong to a scan only through the treeKey in
            // dir_rollup_builds. A purge therefore has to find the trees before it loses those
            // build rows.
            d.run("INSERT INTO dir_rollups VALUES (?, 0, '/', 1, x'00')", treeKey);
        });
    }

    // Counts across eight tables, so a scan with one record and its derived rows gives 1 + 7 = 8.
    // Folder trees are left out and checked separately by the tests.
    std::int64_t rowsOf(const std::string& scanId) {
        std::int64_t total = 0;
        for (const char* table : {"scan_records", "app_rollups", "dev_caches", "scan_hardlinks",
                                  "unused_items", "unused_runs", "scan_stats", "scan_category_stats"}) {
            total += pool_->read([&](SQLiteDatabase& d) {
                // A table name cannot be a bound parameter, so it is joined into the text from the
                // fixed list above; the scan id is bound.
                auto st = d.prepare(std::string("SELECT COUNT(*) FROM ") + table + " WHERE scanId = ?");
                st.bind(1, scanId);
                st.step();
                return st.columnInt64(0);
            });
        }
        return total;
    }

    // Runs the purge alone, without the rest of migration 14, and returns the ids of the scans it
    // removed.
    std::vector<std::string> purge(const std::string& home) {
        return pool_->write(
            [&](SQLiteDatabase& d) { return IndexSchema::purgeLegacyScansWithoutMetadata(d, home); });
    }

    TempHome home_;
    TempDir dir_;
    // Declared last so that it is destroyed first: the database is closed before the folder that
    // holds it and the temporary home go.
    std::unique_ptr<SQLitePool> pool_;
};

TEST_F(LegacyPurge, NoRecordsPurgeNothingAndMigrationStillBuildsTheIndex) {
    addScan("done", "/home/u", true);
    EXPECT_TRUE(purge("/home/u").empty());
    // Without a name to stop at, all remaining migrations run. The purge had nothing to do, yet
    // the index on scanId and path has to be built.
    IndexSchema::makeMigrator("/home/u").migrate(*pool_);
    EXPECT_EQ(
        countOf(*pool_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_scan_records_scanId_path'"), 1);
    EXPECT_EQ(countOf(*pool_, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'idx_scan_records_path'"), 0);
}

TEST_F(LegacyPurge, NothingGoesWithoutACompleteCoveringScanWithRecords) {
    // Only this scan has no metadata row. Each of the four scans added below misses one condition
    // for setting off the purge, so together they must leave it alone.
    addRecord("legacy", "/old/a");
    addDerivedRows("legacy", 1);
    addScan("running", "/home/u", false);  // covers, but not complete
    addRecord("running", "/home/u/x");
    addScan("elsewhere", "/srv\n/opt", true);  // complete, does not cover
    addRecord("elsewhere", "/srv/x");
    addScan("empty", "/", true);           // complete and covers, but has no records
    addScan("sibling", "/home/us", true);  // "/home/us" does not cover "/home/u"
    addRecord("sibling", "/home/us/x");
    EXPECT_TRUE(purge("/home/u").empty());
    // One record and seven derived rows are all still there, and so is the folder tree checked
    // next.
    EXPECT_EQ(rowsOf("legacy"), 8);
    EXPECT_EQ(countOf(*pool_, "SELECT COUNT(*) FROM dir_rollups"), 1);
}

TEST_F(LegacyPurge, ACoveringScanPurgesEveryLegacyScanAndStaleTrees) {
    // roots is the text stored in rootPaths, one folder per line. One covering line is enough: in
    // "/tmp\n/home/" the second covers "/home/u/". Empty lines are passed over, and "/" covers
    // every home folder.
    struct Case {
        const char* roots;
        const char* home;
    };
    // Each root covers the home folder, whatever trailing slashes either has.
    for (const Case c : {Case{"/home/u", "/home/u"}, Case{"/tmp\n/home/", "/home/u/"},
                         Case{"\n/\n", "/home/u"}, Case{"/home/u//", "/home/u"}}) {
        SCOPED_TRACE(c.roots);
        // Each case needs a new index. The pool is closed before its files are deleted, and the
        // -wal and -shm files go too, so that nothing of the old database can mix with the new
        // one.
        pool_.reset();
        fs::remove(dir_ / "index.sqlite");
        fs::remove(dir_ / "index.sqlite-wal");
        fs::remove(dir_ / "index.sqlite-shm");
        SetUp();
        // legacy-b is added before legacy-a, so the expected result also shows that the ids come
        // back sorted and not in the order of insertion.
        addRecord("legacy-b", "/b");
        addDerivedRows("legacy-b", 1);
        addRecord("legacy-a", "/a");
        addDerivedRows("legacy-a", 2);
        addScan("cover", c.roots, true);
        addRecord("cover", "/home/u/x");
        addDerivedRows("cover", 3);
        // Incomplete but not legacy, because it has a metadata row. Its single record must outlive
        // the purge.
        addScan("incomplete", "/x", false);
        addRecord("incomplete", "/x/y");
        pool_->write([](SQLiteDatabase& d) {
            // A tree that was already stale goes as well.
            d.run("INSERT INTO dir_rollup_builds VALUES (4, 'cover', 1, 0)");
            // Tree 4 belongs to the scan that is kept, so only its isCurrent value of 0 can be the
            // reason for dropping it.
            d.run("INSERT INTO dir_rollups VALUES (4, 0, '/', 1, x'00')");
        });
        EXPECT_EQ(purge(c.home), (std::vector<std::string>{"legacy-a", "legacy-b"}));
        EXPECT_EQ(rowsOf("legacy-a"), 0);
        EXPECT_EQ(rowsOf("legacy-b"), 0);
        // The covering scan sets off the purge but loses nothing itself: its record and seven
        // derived rows stay.
        EXPECT_EQ(rowsOf("cover"), 8);
        EXPECT_EQ(rowsOf("incomplete"), 1);
        EXPECT_EQ(countOf(*pool_, "SELECT group_concat(treeKey) FROM dir_rollup_builds"), 3);
        EXPECT_EQ(countOf(*pool_, "SELECT group_concat(treeKey) FROM dir_rollups"), 3);
    }
}

TEST_F(LegacyPurge, RunsInsideMigration14WithTheStoresHomeFolder) {
    addRecord("legacy", "/a");
    // The root is the temporary home, so the purge happens only if the store hands that same
    // folder to the migration.
    addScan("cover", home_.path().string(), true);
    addRecord("cover", home_.path().string() + "/x");
    // Closes the v13 index so that the store opens it afresh and runs the remaining migrations,
    // the purge among them.
    pool_.reset();
    IndexStore store(dir_ / "index.sqlite");
    EXPECT_EQ(countOf(store.pool(), "SELECT COUNT(*) FROM scan_records WHERE scanId = 'legacy'"), 0);
    EXPECT_EQ(countOf(store.pool(), "SELECT COUNT(*) FROM scan_records WHERE scanId = 'cover'"), 1);
}

namespace {

// Folder trees stored before names were kept as their bytes are: those that
// hold U+FFFD, in a folder's name or a file's, are dropped so that they are
// built again; the others stay as they are.
TEST(IndexSchema, MigrationTwentyOneDropsTheFolderTreesThatHoldReplacedNames) {
    TempHome home;
    TempDir dir;
    // Stops one migration short of number 21, so the trees below are in place when it runs.
    auto pool = olderIndex(dir / "index.sqlite", "v20_add_undo_progress");
    pool->write([](SQLiteDatabase& d) {
        // Tree 1 has a non-ASCII name but no U+FFFD and must stay. Tree 2 has that character,
        // char(65533), in a folder name, while tree 3 has its UTF-8 bytes only inside a payload,
        // so looking at names alone would miss it. Tree 4 holds neither but is not current, and it
        // goes too.
        d.execute(R"(
INSERT INTO dir_rollup_builds (treeKey, scanId, lastRowId, isCurrent) VALUES
    (1, 'plain', 9, 1), (2, 'folder', 9, 1), (3, 'file', 9, 1), (4, 'stale', 9, 0);
INSERT INTO dir_rollups (treeKey, parentId, name, id, payload) VALUES
    (1, 0, '', 1, X'0107'), (1, 1, 'caf' || char(233), 2, X'0107'),
    (2, 0, '', 1, X'0107'), (2, 1, 'p' || char(65533), 2, X'0107'),
    (3, 0, '', 1, X'0107'), (3, 1, 'd', 2, X'010700000201' || X'0461EFBFBD' || X'0000'),
    (4, 0, '', 1, X'0107');
)");
    });
    IndexSchema::makeMigrator("/h").migrate(*pool, "v21_rebuild_folder_trees_with_names_as_bytes");
    EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM dir_rollup_builds"), 1);
    EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM dir_rollup_builds WHERE treeKey = 1 AND isCurrent"), 1);
    // Of the seven folder rows only the two of tree 1 are left, so the rows of a dropped tree go
    // together with its build row.
    EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM dir_rollups"), 2);
    EXPECT_EQ(countOf(*pool, "SELECT COUNT(*) FROM dir_rollups WHERE treeKey = 1"), 2);
}

}  // namespace
