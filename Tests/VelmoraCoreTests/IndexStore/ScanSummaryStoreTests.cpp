/*
 * Checks what the index keeps about a scan beside its records: its start, roots and completion,
 * its place in the scan list, and its cached counts and category totals. Asking for statistics can
 * itself write, because the result is stored in scan_stats. That cache holds only while the scan's
 * largest row id is unchanged, and a deletion through the store drops it. The tests therefore mix
 * store calls with SQL that inspects or changes the tables directly, and the order of those steps
 * matters.
 */
#include <gtest/gtest.h>

#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;

// Only the allocated size is set, as the totals checked below are sums of it.
ScanRecord summaryRec(const std::string& scanId, const std::string& path, std::int64_t alloc,
               std::optional<std::string> category = std::nullopt) {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = alloc;
    r.fileResourceIdentifier = {1};
    r.category = std::move(category);
    return r;
}

class ScanSummaryStoreTest : public ::testing::Test {
protected:
    std::vector<std::string> listedIds() {
        std::vector<std::string> ids;
        for (const auto& s : ScanSummaryStore::allScans(store_)) ids.push_back(s.scanId);
        return ids;
    }
    // Queries the tables directly, so that looking at a cache does not go through the functions
    // that fill it.
    std::int64_t count(const std::string& sql) { return test::countOf(store_.pool(), sql); }
    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(ScanSummaryStoreTest, ScanListOrder) {
    EXPECT_TRUE(ScanSummaryStore::allScans(store_).empty());
    // Listing an empty index stores no statistics.
    EXPECT_EQ(count("SELECT COUNT(*) FROM scan_stats"), 0);

    // Legacy scans (rows, no scans row) come last, most recently written first.
    ScanRecordStore::write(store_, {summaryRec("legacy1", "/l1", 1)});
    // Written after legacy1, so its rows are the more recent and it is listed first of the two.
    ScanRecordStore::write(store_, {summaryRec("legacy2", "/l2", 1)});
    // Equal start times keep ascending scan-id order; later starts come first.
    for (const auto* id : {"b-same", "a-same", "newest"}) ScanRecordStore::write(store_, {summaryRec(id, "/x", 1)});
    // Written before a-same, in records and metadata alike, so a-same coming first in the list
    // must be due to its id and not to the order of writing.
    ScanSummaryStore::writeScanMetadata(store_, "b-same", dateFromUnix(100, 0), {"/x"});
    ScanSummaryStore::writeScanMetadata(store_, "a-same", dateFromUnix(100, 0), {"/x"});
    ScanSummaryStore::writeScanMetadata(store_, "newest", dateFromUnix(200, 0), {"/x"});
    // This scan has the latest start but no records, and the list leaves it out.
    ScanSummaryStore::writeScanMetadata(store_, "no-rows", dateFromUnix(300, 0), {"/x"});

    EXPECT_EQ(listedIds(), (std::vector<std::string>{"newest", "a-same", "b-same", "legacy2", "legacy1"}));
    const auto legacy = ScanSummaryStore::allScans(store_).back();
    // A scan without a row in scans counts as complete although it has no completion time.
    EXPECT_TRUE(legacy.isComplete());
    EXPECT_FALSE(legacy.createdAt);
    EXPECT_TRUE(legacy.rootPaths.empty());
}

TEST_F(ScanSummaryStoreTest, MetadataLifecycleAndRootPaths) {
    ScanRecordStore::write(store_, {summaryRec("S", "/a", 5), summaryRec("S", "/b", 7)});
    ScanSummaryStore::writeScanMetadata(store_, "S", dateFromUnix(10, 0), {"/one", "/two"});
    // Sets a column that writeScanMetadata is not given, to show below that writing the metadata
    // again keeps it.
    store_.write([](SQLiteDatabase& db) { db.run("UPDATE scans SET scanMode = 'full' WHERE scanId = 'S'"); });
    auto summary = ScanSummaryStore::allScans(store_).at(0);
    // Two records with 5 + 7 allocated bytes, and no completion time yet.
    EXPECT_EQ(summary, (ScanSummary{"S", dateFromUnix(10, 0), {"/one", "/two"}, 2, 12, std::nullopt}));
    EXPECT_FALSE(summary.isComplete());
    // The roots are kept in one text column, joined by a newline, which is character 10.
    EXPECT_EQ(count("SELECT COUNT(*) FROM scans WHERE rootPaths = '/one' || char(10) || '/two'"), 1);

    ScanSummaryStore::markScanComplete(store_, "S", dateFromUnix(20, 0));
    EXPECT_TRUE(ScanSummaryStore::allScans(store_).at(0).isComplete());
    // Writing the metadata again starts the scan over: the completion time and the roots go, while
    // the scan mode stays.
    ScanSummaryStore::writeScanMetadata(store_, "S", dateFromUnix(30, 0), {});
    summary = ScanSummaryStore::allScans(store_).at(0);
    EXPECT_FALSE(summary.completedAt);
    EXPECT_TRUE(summary.rootPaths.empty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM scans WHERE scanMode = 'full'"), 1);

    // Completing an unknown scan does nothing and creates no row.
    ScanSummaryStore::markScanComplete(store_, "nothing", dateFromUnix(20, 0));
    EXPECT_EQ(count("SELECT COUNT(*) FROM scans"), 1);
    // Empty pieces at the ends and between doubled newlines are dropped.
    EXPECT_EQ(ScanSummaryStore::splitRootPaths("\n/a\n\n/b\n"), (std::vector<std::string>{"/a", "/b"}));
}

TEST_F(ScanSummaryStoreTest, StatisticsCacheFollowsTheLargestRowId) {
    ScanRecordStore::write(store_,
                           {summaryRec("S", "/a", 5, "Media"), summaryRec("S", "/b", 7), summaryRec("S", "/c", 1, "Media")});
    // An id without records gets no entry, rather than one filled with zeros.
    auto stats = ScanSummaryStore::scanStats(store_, {"S", "missing"});
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats["S"].recordCount, 3);
    EXPECT_EQ(stats["S"].totalAllocSize, 13);
    EXPECT_EQ(count("SELECT COUNT(*) FROM scan_stats"), 1);
    const auto totals = ScanSummaryStore::cachedCategoryTotals(store_, "S");
    ASSERT_TRUE(totals);
    // Media is 5 + 1 bytes in two rows. The row /b has no category and adds no entry, though its 7
    // bytes are in the overall total of 13.
    EXPECT_EQ(*totals, (std::vector<CategoryTotal>{{"Media", 6, 2}}));

    // Appended rows move the largest id: the next request recomputes.
    store_.write([](SQLiteDatabase& db) {
        db.run(
            "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
            "mayShareBlocks,"
            " modifiedAt, isDirectory, isRegularFile, scanId) VALUES ('/d', x'01', 0, 100, 1, 0,"
            " '2020-01-01 00:00:00.000', 0, 1, 'S')");
    });
    // The SQL above bypassed the store, so the cached row is still there, but it was made for a
    // smaller row id and is refused.
    EXPECT_FALSE(store_.read([](SQLiteDatabase& db) { return ScanSummaryStore::cachedScanStats(db, "S"); }));
    // The recomputed total is 13 + 100.
    EXPECT_EQ(ScanSummaryStore::scanStats(store_, {"S"})["S"].totalAllocSize, 113);

    // A write through the store drops the cache at once.
    ScanRecordStore::deletePathsUnder(store_, "/a", "S");
    // Checked before any statistics are asked for again, since that would fill the cache once
    // more.
    EXPECT_EQ(count("SELECT COUNT(*) FROM scan_stats"), 0);
    EXPECT_FALSE(ScanSummaryStore::cachedCategoryTotals(store_, "none"));
}

// A scan this process is still writing is listed with the rows it has so
// far, read as they stand: no cache is stored for it (which would take the
// writer from the scan on every listing), until its writing ends.
TEST_F(ScanSummaryStoreTest, AScanBeingWrittenIsCountedWithoutStoringItsStatistics) {
    ScanRecordStore::write(store_, {summaryRec("S", "/a", 5, "Media"), summaryRec("S", "/b", 7)});
    // The scan is registered under both the database and the scan id, so another id in the same
    // database does not count as being scanned.
    auto token = IndexActivity::beginScan(store_, "S");
    EXPECT_TRUE(IndexActivity::isScanning(store_.databasePath(), "S"));
    EXPECT_FALSE(IndexActivity::isScanning(store_.databasePath(), "T"));
    // Each round ends by adding a record of 3 bytes: the listing shows 2 rows and 12 bytes, then 3
    // rows and 15 bytes.
    for (int round = 0; round < 2; ++round) {
        const auto scans = ScanSummaryStore::allScans(store_);
        ASSERT_EQ(scans.size(), 1u);
        EXPECT_EQ(scans[0].recordCount, 2 + round);
        EXPECT_EQ(scans[0].totalAllocSize, 12 + 3 * round);
        EXPECT_EQ(count("SELECT COUNT(*) FROM scan_stats"), 0);
        EXPECT_FALSE(ScanSummaryStore::cachedCategoryTotals(store_, "S"));
        ScanRecordStore::write(store_, {summaryRec("S", "/c", 3)});
    }
    token->end();
    EXPECT_FALSE(IndexActivity::isScanning(store_.databasePath(), "S"));
    // The first listing after the end counts all four rows and stores the statistics, which the
    // next line looks for. The two lines cannot be swapped.
    EXPECT_EQ(ScanSummaryStore::allScans(store_)[0].recordCount, 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM scan_stats"), 1);
}

TEST_F(ScanSummaryStoreTest, CompleteDeletionPurgesStaleRollupsOfEveryScan) {
    ScanRecordStore::write(store_, {summaryRec("S", "/a", 5), summaryRec("T", "/t", 1)});
    ScanSummaryStore::writeScanMetadata(store_, "S", dateFromUnix(1, 0), {"/"});
    store_.write([](SQLiteDatabase& db) {
        // The build of T is marked as not current, which is what makes the rollup row below stale.
        db.run("INSERT INTO dir_rollup_builds (scanId, lastRowId, isCurrent) VALUES ('T', 1, 0)");
        db.run("INSERT INTO dir_rollups (treeKey, parentId, name, id, payload) VALUES (1, 0, 'x', 1, x'00')");
        db.run("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES ('S', '/h', x'01')");
    });
    // Even an id the index does not hold triggers the purge, so stale rollups go whichever scan is
    // deleted.
    ScanSummaryStore::deleteScanComplete(store_, "nobody");
    EXPECT_EQ(count("SELECT COUNT(*) FROM dir_rollups"), 0);
    ScanSummaryStore::deleteScanComplete(store_, "S");
    EXPECT_FALSE(ScanSummaryStore::scanExists(store_, "S"));
    EXPECT_TRUE(ScanSummaryStore::scanExists(store_, "T"));
    // T never had a row in scans, so none is left once S is gone, although the records of T
    // remain.
    EXPECT_EQ(count("SELECT COUNT(*) FROM scans"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM scan_hardlinks"), 0);
}

// A scan whose every record a reclaim took out keeps its row and is still
// held by the index, though it has no records; a scan from before scans had
// rows is held by its records; a scan deleted whole is held no more.
TEST_F(ScanSummaryStoreTest, AScanIsKnownByItsRowOrItsRecords) {
    ScanRecordStore::write(store_, {summaryRec("emptied", "/e", 5), summaryRec("legacy", "/l", 1)});
    ScanSummaryStore::writeScanMetadata(store_, "emptied", dateFromUnix(1, 0), {"/e"});
    // This scan has a row but no records, so being unknown later shows that the deletion removed
    // the row.
    ScanSummaryStore::writeScanMetadata(store_, "deleted", dateFromUnix(2, 0), {"/d"});
    ScanRecordStore::deletePathsUnder(store_, "/e", "emptied");
    ScanSummaryStore::deleteScanComplete(store_, "deleted");

    // scanExists goes by records alone, whereas scanIsKnown also accepts the row in scans.
    EXPECT_FALSE(ScanSummaryStore::scanExists(store_, "emptied"));
    EXPECT_TRUE(ScanSummaryStore::scanIsKnown(store_, "emptied"));
    EXPECT_TRUE(ScanSummaryStore::scanIsKnown(store_, "legacy"));
    EXPECT_FALSE(ScanSummaryStore::scanIsKnown(store_, "deleted"));
    EXPECT_FALSE(ScanSummaryStore::scanIsKnown(store_, "never"));
}

}  // namespace
}  // namespace velmora
