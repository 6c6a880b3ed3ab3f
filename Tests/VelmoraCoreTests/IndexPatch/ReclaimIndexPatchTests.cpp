/*
 * Checks how a list of reclaim edits changes a stored scan: its records, derived caches,
 * developer-cache rows and unused-item rows. Removed edits delete a subtree, cleaned edits replace
 * it with newly walked records, and list-only edits touch just the list rows. applyReclaim returns
 * a receipt with the net bytes and the earlier state of the rows it changed, which undoReclaim
 * uses to bring a row back. Tests compare the patched caches with a rebuilt copy, and check that a
 * refused or failed patch leaves the scan as it was.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "DevCaches/DevCacheStore.hpp"
#include "HomeFixture.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "PatchFixture.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::kDocuments;
using test::kModules;
using test::kProjects;
using test::kScan;
using Edit = ReclaimIndexEdit;

class ReclaimIndexPatchTest : public test::HomeIndexTest {
protected:
    // Gives 0 for a path that isn't indexed as well as for one of no size, so tests that expect
    // rows to be present check for more than 0.
    std::int64_t indexed(const std::string& path) {
        return ScanRecordStore::indexedSize(store_, kScan, path).value_or(0);
    }
    std::int64_t rows() { return ScanRecordStore::recordCount(store_, kScan); }
    ReclaimIndexReceipt apply(const std::vector<Edit>& edits) {
        return ReclaimIndexPatch::applyReclaim(store_, kScan, edits);
    }
    // Works on a copy, so the scan under test is not altered. Some tests call it several times
    // with the same copy path, and each call has to reflect the store as it is then.
    test::CacheSnapshot rebuilt() { return test::rebuiltCopy(store_, kScan, dir_ / "copy.sqlite"); }
    // Returns the first row at the path whatever its detector, or null. The pointer leads into the
    // vector passed in, so that vector must outlive it; a temporary is good only until the end of
    // the full expression.
    const DevCacheRecord* devCacheAt(const std::vector<DevCacheRecord>& rows, const std::string& path) {
        for (const auto& row : rows) {
            if (row.path == path) return &row;
        }
        return nullptr;
    }
};

TEST_F(ReclaimIndexPatchTest, RemovalsPatchTheCachesToWhatARebuildGives) {
    const auto before = test::snapshot(store_, kScan);
    ASSERT_TRUE(before.treeCurrent);
    ASSERT_TRUE(before.stats);
    // Confirms that the starting caches already equal a rebuild, so a difference after the patch
    // comes from the patch.
    ASSERT_EQ(before, rebuilt());
    const std::int64_t modules = indexed(kModules);
    ASSERT_GT(modules, 0);
    const std::int64_t rowsBefore = rows();

    // Two of the paths end in slashes; the receipt below must name them without.
    const auto receipt = apply({
        Edit::removed(kModules + "/"),
        Edit::removed(kDocuments + "/doc003.pdf"),     // an unlisted file of a folder of 100
        Edit::removed(kProjects + "/app/src/main.c"),  // a listed file of a small folder
        Edit::removed("/Users/ana/Library/Caches/com.acme.editor///"),
    });

    // The last bracket is the editor's cache folder: 4096 + 60000 + 190 = 64286 bytes.
    EXPECT_EQ(receipt.removedBytes, modules + 4000 + 1200 + (4096 + 20 * 3000 + 190));
    EXPECT_TRUE(receipt.cachesPatched);
    EXPECT_EQ(receipt.indexedPaths,
              (std::vector<std::string>{kModules, kDocuments + "/doc003.pdf", kProjects + "/app/src/main.c",
                                        "/Users/ana/Library/Caches/com.acme.editor"}));
    EXPECT_EQ(indexed(kModules), 0);
    // This sibling begins with the same text as the removed folder but is not inside it.
    EXPECT_GT(indexed(kProjects + "/app/node_modulesX"), 0);
    // The four removals take 1944 rows in all.
    EXPECT_EQ(rows(), rowsBefore - 30 * 63 - 30 - 1 - 1 - 1 - 21);

    const auto after = test::snapshot(store_, kScan);
    EXPECT_TRUE(after.treeCurrent);
    EXPECT_EQ(after.stats->totalAllocSize, before.stats->totalAllocSize - receipt.removedBytes);
    EXPECT_EQ(after.apps.count("com.acme.tool"), 0u);  // every byte of it was in node_modules
    EXPECT_EQ(after, rebuilt());

    // The tool's rollup went and is in the receipt as it was; the editor's shrank.
    ASSERT_EQ(receipt.appRollupsBefore.size(), 2u);
    // The receipt must hold the totals from before the patch, both for the rollup that was deleted
    // and for the one that shrank.
    for (const auto& rollup : receipt.appRollupsBefore) {
        EXPECT_EQ(rollup.totalAllocSize, before.apps.at(rollup.bundleId));
    }
}

TEST_F(ReclaimIndexPatchTest, EditsWithoutAnAbsolutePathAreSkippedAndTheOthersApply) {
    const auto before = test::snapshot(store_, kScan);
    const auto devCaches = test::devCacheRows(store_, kScan);
    const auto unused = test::unusedRows(store_, kScan);

    // The inputs cover the root alone, nothing, relative paths and slashes that trim away to
    // nothing.
    for (const std::string bad : {"/", "", "Users/ana", "///", "./Users"}) {
        const auto receipt = apply({Edit::removed(bad), Edit::cleaned(bad, {}), Edit::listOnly(bad)});
        // A skipped edit leaves no trace: the receipt equals a new one that holds just the scan
        // id.
        EXPECT_EQ(receipt, ReclaimIndexReceipt(kScan)) << bad;
    }
    EXPECT_EQ(test::snapshot(store_, kScan), before);
    EXPECT_EQ(test::devCacheRows(store_, kScan), devCaches);
    EXPECT_EQ(test::unusedRows(store_, kScan), unused);

    const std::int64_t doc = indexed(kDocuments + "/doc010.pdf");
    const auto receipt =
        apply({Edit::removed("/"), Edit::removed(kDocuments + "/doc010.pdf"), Edit::removed("")});
    EXPECT_EQ(receipt.removedBytes, doc);
    EXPECT_EQ(receipt.indexedPaths, std::vector<std::string>{kDocuments + "/doc010.pdf"});
    EXPECT_EQ(test::snapshot(store_, kScan), rebuilt());
}

TEST_F(ReclaimIndexPatchTest, EmptyEditListChangesNothing) {
    const auto before = test::snapshot(store_, kScan);
    EXPECT_EQ(apply({}), ReclaimIndexReceipt(kScan));
    EXPECT_EQ(test::snapshot(store_, kScan), before);
}

TEST_F(ReclaimIndexPatchTest, ListOnlyEditsDropListRowsAndLeaveRecordsAlone) {
    const std::int64_t rowsBefore = rows();
    const auto receipt = apply({Edit::listOnly("docker://local/images"), Edit::listOnly("image:abc")});
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(receipt.removedBytes, 0);
    EXPECT_TRUE(receipt.indexedPaths.empty());
    const auto devCaches = test::devCacheRows(store_, kScan);
    EXPECT_FALSE(devCacheAt(devCaches, "docker://images"));
    ASSERT_EQ(receipt.devCachesBefore.size(), 1u);
    EXPECT_EQ(receipt.devCachesBefore[0].path, "docker://images");
    // The unused row's location URL is file:///image:abc, not the edit's text.
    EXPECT_EQ(test::unusedRows(store_, kScan).size(), 4u);

    // A file URL: rows exactly at the path go, rows below stay.
    const auto byURL = apply({Edit::listOnly("file://" + kModules)});
    const auto after = test::devCacheRows(store_, kScan);
    EXPECT_FALSE(devCacheAt(after, kModules));
    EXPECT_TRUE(devCacheAt(after, kModules + "/pkg03"));
    EXPECT_TRUE(devCacheAt(after, kProjects));
    // A containing row keeps its size because a list-only edit frees no indexed bytes, even though
    // kModules has records.
    EXPECT_EQ(devCacheAt(after, kProjects)->sizeBytes, 50000000);
    EXPECT_EQ(byURL.unusedBefore.size(), 1u);
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_GT(indexed(kModules), 0);
}

TEST_F(ReclaimIndexPatchTest, ListOnlyEditMatchesUnusedRowsByTheirLocationURL) {
    // A fifth unused row, stored under the short spelling; the edit names the longer one, and the
    // count returns to 4.
    test::insertUnused(store_, kScan, test::unusedRow("dockerImage", "docker://images", 77));
    const auto receipt = apply({Edit::listOnly("docker://local/images")});
    ASSERT_EQ(receipt.unusedBefore.size(), 1u);
    EXPECT_EQ(receipt.unusedBefore[0].path, "docker://images");
    EXPECT_EQ(test::unusedRows(store_, kScan).size(), 4u);
}

TEST_F(ReclaimIndexPatchTest, RemovalDropsAndShrinksDevCacheAndUnusedRows) {
    const std::int64_t modules = indexed(kModules);
    const std::int64_t member = indexed(kModules + "/pkg01");
    const auto receipt = apply({Edit::removed(kModules)});
    const auto devCaches = test::devCacheRows(store_, kScan);

    EXPECT_FALSE(devCacheAt(devCaches, kModules));
    EXPECT_FALSE(devCacheAt(devCaches, kModules + "/pkg03"));
    // Removal works on whole path components, so the row of the similarly named sibling keeps its
    // 333 bytes.
    ASSERT_TRUE(devCacheAt(devCaches, kProjects + "/app/node_modulesX"));
    EXPECT_EQ(devCacheAt(devCaches, kProjects + "/app/node_modulesX")->sizeBytes, 333);
    // A row that contains the removed path shrinks by the bytes the index held there, not by the
    // size stated in the row for that path.
    EXPECT_EQ(devCacheAt(devCaches, kProjects)->sizeBytes, 50000000 - modules);
    // The grouped row loses its member (by the member's own size, not the removed bytes).
    const auto* grouped = devCacheAt(devCaches, "/Users/ana/Library/Caches/group");
    ASSERT_TRUE(grouped);
    // The group had 9000 bytes and its lost member was listed with 4000, which leaves 5000.
    EXPECT_EQ(grouped->sizeBytes, 5000);
    EXPECT_EQ(grouped->members(), (std::vector<DevCacheMember>{{"/Users/ana/other", 5000}}));
    // Guards the check above: if the indexed size were 4000 too, the test couldn't tell which of
    // the two was subtracted.
    EXPECT_NE(member, 4000);

    // Before-states of every row touched, sorted by path.
    std::vector<std::string> paths;
    for (const auto& row : receipt.devCachesBefore) paths.push_back(row.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/Users/ana/Library/Caches/group", kProjects, kModules,
                                               kModules + "/pkg03"}));
    EXPECT_EQ(receipt.devCachesBefore[0].sizeBytes, 9000);
    EXPECT_EQ(receipt.devCachesBefore[1].sizeBytes, 50000000);

    const auto unused = test::unusedRows(store_, kScan);
    // One of the four rows goes and the one at kProjects shrinks, so the receipt holds two earlier
    // states.
    ASSERT_EQ(unused.size(), 3u);
    for (const auto& row : unused) {
        EXPECT_NE(row.path, kModules);
        if (row.path == kProjects) {
            EXPECT_EQ(row.allocSize, 60000000 - modules);
        }
    }
    ASSERT_EQ(receipt.unusedBefore.size(), 2u);
    EXPECT_EQ(receipt.unusedBefore[0].path, kProjects);
    EXPECT_EQ(receipt.unusedBefore[0].allocSize, 60000000);
}

TEST_F(ReclaimIndexPatchTest, DevCacheRulesAtTheEdges) {
    // Two detectors share the path /A with different sizes, so one edit can delete the first row
    // and merely shrink the second.
    DevCacheStore::write(store_, test::devCache(kScan, "T", "/A", 100));
    DevCacheStore::write(store_, test::devCache(kScan, "T", "/A/B", 40));
    DevCacheStore::write(store_, test::devCache(kScan, "T", "/A/B/x", 10));
    DevCacheStore::write(store_, test::devCache(kScan, "T", "/A/BC", 10));
    DevCacheStore::write(store_, test::devCache(kScan, "T", "/A/C", 1000));
    DevCacheStore::write(store_, test::devCache(kScan, "U", "/A", 1000));
    test::insertUnused(store_, kScan, test::unusedRow("k", "/A", 50));
    // The index holds 60 + 70 = 130 bytes at /A/B, while the developer-cache rows there claim 40
    // and 10; containing rows must shrink by the 130.
    ScanRecordStore::write(store_,
                           {test::record(kScan, "/A/B", 60, true), test::record(kScan, "/A/B/x", 70, false),
                            test::record(kScan, "/A/C/y", 5, false)});

    // No index rows at /A/Z: rows at or below it would go, nothing shrinks.
    auto none = apply({Edit::removed("/A/Z")});
    EXPECT_TRUE(none.indexedPaths.empty());
    EXPECT_TRUE(none.devCachesBefore.empty());

    // Two edits: /A is shrunk by 130, then by 5 more; its first state is kept.
    const auto receipt = apply({Edit::removed("/A/B"), Edit::removed("/A/C/y")});
    const auto rows = test::devCacheRows(store_, kScan);
    EXPECT_FALSE(devCacheAt(rows, "/A/B"));
    EXPECT_FALSE(devCacheAt(rows, "/A/B/x"));
    EXPECT_TRUE(devCacheAt(rows, "/A/BC"));
    // Touched by the second edit alone: 1000 - 5 = 995.
    EXPECT_EQ(devCacheAt(rows, "/A/C")->sizeBytes, 995);
    std::int64_t sizeOfU = 0;
    bool tHasA = false;
    // Goes through the rows by hand because devCacheAt looks at the path alone and couldn't tell T
    // from U.
    for (const auto& row : rows) {
        if (row.path == "/A" && row.detectorName == "U") sizeOfU = row.sizeBytes;
        if (row.path == "/A" && row.detectorName == "T") tHasA = true;
    }
    // Both edits lie below /A, so the row loses 130 and then 5 and ends at 865.
    EXPECT_EQ(sizeOfU, 1000 - 135);
    EXPECT_FALSE(tHasA);  // 100 bytes, 130 removed below it
    int firstStates = 0;
    for (const auto& row : receipt.devCachesBefore) {
        if (row.path == "/A" && row.detectorName == "U") {
            EXPECT_EQ(row.sizeBytes, 1000);
            ++firstStates;
        }
    }
    // Two edits touched this row, but an undo needs its state before the first, so one entry with
    // 1000 must remain.
    EXPECT_EQ(firstStates, 1);
    // An unused row shrunk below zero stays with 0 bytes.
    for (const auto& row : test::unusedRows(store_, kScan)) {
        if (row.path == "/A") {
            EXPECT_EQ(row.allocSize, 0);
        }
    }
}

TEST_F(ReclaimIndexPatchTest, CleanedPathsReplaceTheirRecordsAndCountTheNet) {
    const auto original = test::homeRecords(kScan);
    const std::string pkg = kModules + "/pkg05";
    const std::int64_t before = indexed(pkg);
    // Adds a row exactly at the cleaned folder, to show that it is dropped while the rows above it
    // are adjusted.
    DevCacheStore::write(store_, test::devCache(kScan, "NodeModules", pkg, 50000));

    // It grew: a negative contribution, containing rows grow by the difference.
    auto grown = test::recordsAtOrBelow(original, pkg);
    grown.push_back(test::record(kScan, pkg + "/lib/new.js", 9000, false, "DevCache", "com.acme.tool"));
    // This record and the next must be ignored: one belongs to another scan, the other lies
    // outside the cleaned path. Counting either would make the result below -9001 or lower.
    grown.push_back(test::record("other-scan", pkg + "/lib/foreign.js", 1, false));
    grown.push_back(test::record(kScan, "/elsewhere/x", 1, false));
    const auto receipt = apply({Edit::cleaned(pkg, grown)});
    // The net is the old size less the new one, so growth by 9000 bytes comes out negative.
    EXPECT_EQ(receipt.removedBytes, -9000);
    EXPECT_EQ(indexed(pkg), before + 9000);
    // A cleaned path still exists, so it is not reported among the removed ones.
    EXPECT_TRUE(receipt.indexedPaths.empty());
    EXPECT_TRUE(receipt.cachesPatched);
    const auto rows = test::devCacheRows(store_, kScan);
    EXPECT_FALSE(devCacheAt(rows, pkg));  // the row exactly at the path goes
    // The containing row follows the growth up to 909000 bytes.
    EXPECT_EQ(devCacheAt(rows, kModules)->sizeBytes, 900000 + 9000);
    EXPECT_EQ(indexed("/elsewhere"), 0);
    EXPECT_EQ(test::snapshot(store_, kScan), rebuilt());

    // Same bytes back: nothing shrinks or grows.
    const auto same = apply({Edit::cleaned(pkg, test::recordsAtOrBelow(original, pkg))});
    // This first call takes away the extra file, hence 9000; the second one puts the same records
    // over themselves and nets 0.
    EXPECT_EQ(same.removedBytes, 9000);
    const auto again = apply({Edit::cleaned(pkg, test::recordsAtOrBelow(original, pkg))});
    EXPECT_EQ(again.removedBytes, 0);
    // With a net of 0 no developer-cache row is touched, so there is no earlier state to keep.
    EXPECT_TRUE(again.devCachesBefore.empty());
    EXPECT_EQ(test::snapshot(store_, kScan), rebuilt());

    // A cleaned place that left nothing behind: everything goes.
    const auto emptied = apply({Edit::cleaned(kDocuments, {})});
    EXPECT_GT(emptied.removedBytes, 0);
    EXPECT_EQ(indexed(kDocuments), 0);
    EXPECT_EQ(test::snapshot(store_, kScan), rebuilt());
}

// A tool that prunes inside a file that stays (Docker's disk image after a
// build-cache prune): the file's row is walked again at its size now, and
// its developer-cache row still stands for the image, at that size; only
// what the prune listed apart goes. An undo brings the row back as it was.
TEST_F(ReclaimIndexPatchTest, APruneInsideADiskImageKeepsTheImagesRow) {
    const std::string image = kDocuments + "/doc050.pdf";
    DevCacheStore::write(store_, test::devCache(kScan, "Docker", image, 51000));
    auto shrunk = test::recordsAtOrBelow(test::homeRecords(kScan), image);
    ASSERT_EQ(shrunk.size(), 1u);
    // The image had 51000 bytes, so a new size of 43000 makes a net of 8000.
    shrunk.front().allocSize = 43000;
    const auto receipt = apply({Edit::cleaned(image, shrunk), Edit::listOnly("docker://local/images")});
    EXPECT_EQ(receipt.removedBytes, 8000);
    EXPECT_EQ(indexed(image), 43000);
    const auto rows = test::devCacheRows(store_, kScan);
    // In the test before, the row at a cleaned folder went; here the path is a file that still has
    // its record, so the row stays and takes the new size.
    ASSERT_TRUE(devCacheAt(rows, image));
    EXPECT_EQ(devCacheAt(rows, image)->sizeBytes, 43000);
    EXPECT_EQ(devCacheAt(rows, image)->detectorName, "Docker");
    EXPECT_FALSE(devCacheAt(rows, "docker://images"));
    EXPECT_EQ(test::snapshot(store_, kScan), rebuilt());

    ReclaimIndexPatch::undoReclaim(store_, receipt, {}, {image});
    // The 51000 comes from the earlier state in the receipt, not from the records.
    EXPECT_EQ(devCacheAt(test::devCacheRows(store_, kScan), image)->sizeBytes, 51000);
}

// Refusal arrives as a write failure that carries a CancellationError inside, so a caller has to
// look at the underlying exception to tell it from a real database error.
TEST_F(ReclaimIndexPatchTest, AbandonedScanIsRefusedAndNothingChanges) {
    const auto before = test::snapshot(store_, kScan);
    store_.markAbandoned(kScan);
    try {
        apply({Edit::removed(kModules)});
        // Reached if nothing was thrown; without it the test would pass when the patch went
        // through.
        FAIL() << "expected a refusal";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
        EXPECT_THROW(std::rethrow_exception(error.underlying()), CancellationError);
    }
    EXPECT_EQ(test::snapshot(store_, kScan), before);
}

TEST_F(ReclaimIndexPatchTest, AFailureRollsTheWholePatchBack) {
    const auto before = test::snapshot(store_, kScan);
    const auto devCaches = test::devCacheRows(store_, kScan);
    const std::int64_t rowsBefore = rows();
    store_.write([](SQLiteDatabase& db) {
        // The removal has to delete the unused row at kModules, which fires this trigger. A
        // temporary trigger belongs to one SQLite connection, so it works here because the patch
        // writes through the same one.
        db.execute(
            "CREATE TEMP TRIGGER refuse BEFORE DELETE ON unused_items BEGIN SELECT RAISE(ABORT, 'no'); END");
    });
    try {
        apply({Edit::removed(kModules)});
        FAIL() << "expected a failure";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
    }
    store_.write([](SQLiteDatabase& db) { db.execute("DROP TRIGGER refuse"); });
    // ABORT by itself undoes just the failing statement, so finding the records, caches and list
    // rows all as before shows that the whole transaction was rolled back.
    EXPECT_EQ(rows(), rowsBefore);
    EXPECT_EQ(test::snapshot(store_, kScan), before);
    EXPECT_EQ(test::devCacheRows(store_, kScan), devCaches);
}

TEST_F(ReclaimIndexPatchTest, StaleCachesAreDroppedNotPatched) {
    store_.write([](SQLiteDatabase& db) {
        // Makes the totals claim a last row id one lower than before, so they no longer match the
        // records and count as stale.
        db.run("UPDATE scan_stats SET lastRowId = lastRowId - 1 WHERE scanId = ?", kScan);
    });
    const auto receipt = apply({Edit::removed(kModules)});
    EXPECT_FALSE(receipt.cachesPatched);
    // Stale totals would stay wrong after subtracting the removed bytes, so both tables are
    // emptied for the scan instead.
    EXPECT_EQ(test::count(store_, "SELECT COUNT(*) FROM scan_stats WHERE scanId = ?", kScan), 0);
    EXPECT_EQ(test::count(store_, "SELECT COUNT(*) FROM scan_category_stats WHERE scanId = ?", kScan), 0);
}

// Needs no database: trailing slashes are cut first, and a path that is then empty or doesn't
// start with a slash gives no value. So /a/ becomes /a, while //// leaves nothing.
TEST(ReclaimIndexPatchPaths, NormalisedEditPaths) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"/Users/a/Caches///", "/Users/a/Caches"},
        {"/Users/a", "/Users/a"},
        {"/", std::nullopt},
        {"", std::nullopt},
        {"Users/a", std::nullopt},
        {"////", std::nullopt},
        {"/a/", "/a"}};
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ReclaimIndexPatch::normalizedEditPath(input), expected) << input;
    }
}

}  // namespace
}  // namespace velmora
