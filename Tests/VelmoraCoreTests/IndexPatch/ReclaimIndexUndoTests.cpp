#include <gtest/gtest.h>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "HomeFixture.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/ScanNotFoundError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "PatchFixture.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::kDocuments;
using test::kModules;
using test::kProjects;
using test::kScan;
using Edit = ReclaimIndexEdit;
using Restored = ReclaimIndexPatch::Restored;

// Row ids change when rows come back; everything else must not.
test::CacheSnapshot withoutRowIds(test::CacheSnapshot snapshot) {
    if (snapshot.stats) snapshot.stats->firstRowId = snapshot.stats->lastRowId = 0;
    return snapshot;
}

class ReclaimIndexUndoTest : public test::HomeIndexTest {
protected:
    Restored restoredAt(const std::string& path) { return {path, test::recordsAtOrBelow(records_, path)}; }
    void undo(const ReclaimIndexReceipt& receipt, const std::vector<Restored>& restored,
              const std::vector<std::string>& alsoMatching = {}) {
        ReclaimIndexPatch::undoReclaim(store_, receipt, restored, alsoMatching);
    }

    std::vector<ScanRecord> records_ = test::homeRecords(kScan);
};

TEST_F(ReclaimIndexUndoTest, UndoWithTheRewalkedRecordsRestoresEverything) {
    const auto before = test::snapshot(store_, kScan);
    const auto devCaches = test::devCacheRows(store_, kScan);
    const auto unused = test::unusedRows(store_, kScan);
    const auto rows = ScanRecordStore::recordCount(store_, kScan);
    const std::string doc = kDocuments + "/doc004.pdf";

    const auto receipt = ReclaimIndexPatch::applyReclaim(
        store_, kScan,
        {Edit::removed(kModules), Edit::removed(doc), Edit::listOnly("docker://local/images")});
    ASSERT_NE(test::snapshot(store_, kScan), before);
    ASSERT_NE(test::devCacheRows(store_, kScan), devCaches);

    undo(receipt, {restoredAt(kModules), restoredAt(doc)});
    const auto after = test::snapshot(store_, kScan);
    EXPECT_TRUE(after.treeCurrent);
    EXPECT_EQ(withoutRowIds(after), withoutRowIds(before));
    EXPECT_EQ(after, test::rebuiltCopy(store_, kScan, dir_ / "copy.sqlite"));
    EXPECT_EQ(ScanRecordStore::recordCount(store_, kScan), rows);
    EXPECT_EQ(test::unusedRows(store_, kScan), unused);
    // Everything but the row of a location that is not a file, which no path brings back.
    auto expected = devCaches;
    std::erase_if(expected, [](const DevCacheRecord& r) { return r.path == "docker://images"; });
    EXPECT_EQ(test::devCacheRows(store_, kScan), expected);

    // The deleted rollup came back with its name and breakdown.
    const auto rollups = AppRollupStore::appRollups(store_, kScan);
    const auto tool =
        std::find_if(rollups.begin(), rollups.end(), [](auto& r) { return r.bundleId == "com.acme.tool"; });
    ASSERT_NE(tool, rollups.end());
    const auto kept = std::find_if(receipt.appRollupsBefore.begin(), receipt.appRollupsBefore.end(),
                                   [](auto& r) { return r.bundleId == "com.acme.tool"; });
    ASSERT_NE(kept, receipt.appRollupsBefore.end());
    EXPECT_EQ(tool->displayName, kept->displayName);
    EXPECT_EQ(tool->breakdownJSON, kept->breakdownJSON);
    EXPECT_NE(tool->id, kept->id);

    // Undoing twice leaves the same result, ids aside.
    undo(receipt, {restoredAt(kModules), restoredAt(doc)});
    EXPECT_EQ(withoutRowIds(test::snapshot(store_, kScan)), withoutRowIds(before));
    EXPECT_EQ(test::devCacheRows(store_, kScan), expected);
}

TEST_F(ReclaimIndexUndoTest, OnlyPlacesThePatchRemovedComeBack) {
    const std::string pkg = kModules + "/pkg07";
    const auto receipt = ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed(kModules)});
    const auto removed = test::snapshot(store_, kScan);

    // Outside every removed path, or records of another scan: no rows.
    auto foreign = restoredAt(pkg);
    for (auto& r : foreign.records) r.scanId = "other";
    undo(receipt, {restoredAt(kDocuments), foreign, {"relative/path", {}}});
    EXPECT_EQ(test::snapshot(store_, kScan), removed);

    // A place below a removed path: its rows come back, and list rows that contain it revive.
    undo(receipt, {restoredAt(pkg)});
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, kScan, kModules),
              ScanRecordStore::indexedSize(store_, kScan, pkg));
    const auto devCaches = test::devCacheRows(store_, kScan);
    const auto at = [&](const std::string& path) {
        return std::count_if(devCaches.begin(), devCaches.end(), [&](auto& r) { return r.path == path; });
    };
    EXPECT_EQ(at(kModules), 1);             // contains the restored place
    EXPECT_EQ(at(kModules + "/pkg03"), 0);  // beside it
    // The folder node of node_modules is gone, so the tree cannot take the
    // place back and is left to be rebuilt; the totals stay current.
    auto after = test::snapshot(store_, kScan);
    auto rebuilt = test::rebuiltCopy(store_, kScan, dir_ / "copy.sqlite");
    EXPECT_FALSE(after.treeCurrent);
    rebuilt.treeCurrent = false;
    rebuilt.folders.clear();
    EXPECT_EQ(after, rebuilt);
}

TEST_F(ReclaimIndexUndoTest, ListRowsReviveThroughMembersAndExtraPaths) {
    const auto receipt = ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed("/Users/ana/other")});
    // No index rows there, but the grouped row lost its member /Users/ana/other.
    EXPECT_TRUE(receipt.indexedPaths.empty());
    ASSERT_EQ(receipt.devCachesBefore.size(), 1u);

    const auto grouped = [&] {
        for (const auto& row : test::devCacheRows(store_, kScan)) {
            if (row.detectorName == "Grouped") return row;
        }
        return DevCacheRecord{};
    };
    ASSERT_EQ(grouped().members().size(), 1u);
    undo(receipt, {});
    EXPECT_EQ(grouped().members().size(), 1u);  // nothing touched
    undo(receipt, {}, {"/Users/ana/other/deeper"});
    EXPECT_EQ(grouped().members().size(), 2u);
    EXPECT_EQ(grouped().sizeBytes, 9000);
}

TEST_F(ReclaimIndexUndoTest, PseudoPathUnusedRowsAreNeverRevived) {
    ReclaimIndexReceipt receipt(kScan);
    receipt.unusedBefore = {test::unusedRow("dockerImage", "image:xyz", 1)};
    undo(receipt, {}, {"/image:xyz", "image:xyz"});
    EXPECT_EQ(test::unusedRows(store_, kScan).size(), 4u);
}

TEST_F(ReclaimIndexUndoTest, UndoForADeletedScanWritesNothingAndReportsIt) {
    const auto receipt = ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed(kModules)});
    ScanSummaryStore::deleteScanComplete(store_, kScan);
    const auto unused = test::unusedRows(store_, kScan);
    try {
        undo(receipt, {restoredAt(kModules)});
        FAIL() << "expected a refusal";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
        EXPECT_THROW(std::rethrow_exception(error.underlying()), ScanNotFoundError);
        EXPECT_NE(std::string(error.what()).find("no longer in the index"), std::string::npos);
    }
    EXPECT_EQ(ScanRecordStore::recordCount(store_, kScan), 0);
    EXPECT_TRUE(DevCacheStore::devCaches(store_, kScan).empty());
    EXPECT_TRUE(AppRollupStore::appRollups(store_, kScan).empty());
    EXPECT_EQ(test::unusedRows(store_, kScan), unused);
    EXPECT_TRUE(ScanSummaryStore::allScans(store_).empty());
}

TEST_F(ReclaimIndexUndoTest, AbandonedScanIsRefused) {
    const auto receipt = ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed(kModules)});
    const auto patched = test::snapshot(store_, kScan);
    store_.markAbandoned(kScan);
    EXPECT_THROW(undo(receipt, {restoredAt(kModules)}), IndexStoreError);
    EXPECT_EQ(test::snapshot(store_, kScan), patched);
}

// A put-back from the Trash page has no receipt: the walked rows of the
// place it came back to are put in, whatever the scan held there, with their
// totals and folder nodes; rows of its copy in the Trash (found by a scan made
// while it sat there) go; list rows stay as they are.
TEST_F(ReclaimIndexUndoTest, APutBackWithoutAReceiptRestoresTheRowsAndTheTotals) {
    const auto before = test::snapshot(store_, kScan);
    const auto devCaches = test::devCacheRows(store_, kScan);
    const std::string doc = kDocuments + "/doc004.pdf";
    ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed(doc)});
    ASSERT_NE(withoutRowIds(test::snapshot(store_, kScan)), withoutRowIds(before));

    ReclaimIndexPatch::applyPutBack(store_, kScan, "/Users/ana/.local/share/Trash/files/doc004.pdf",
                                    restoredAt(doc));
    const auto after = test::snapshot(store_, kScan);
    EXPECT_TRUE(after.treeCurrent);
    EXPECT_EQ(withoutRowIds(after), withoutRowIds(before));
    EXPECT_EQ(after, test::rebuiltCopy(store_, kScan, dir_ / "copy.sqlite"));
    EXPECT_EQ(test::devCacheRows(store_, kScan), devCaches);
    // Twice: the same rows, once.
    ReclaimIndexPatch::applyPutBack(store_, kScan, "/Users/ana/.local/share/Trash/files/doc004.pdf",
                                    restoredAt(doc));
    EXPECT_EQ(withoutRowIds(test::snapshot(store_, kScan)), withoutRowIds(before));

    // The copy in the Trash was indexed: its rows leave as the item's come back.
    const std::string inTrash = kDocuments + "/doc010.pdf";
    const std::int64_t trashBytes = ScanRecordStore::indexedSize(store_, kScan, inTrash).value_or(0);
    ASSERT_GT(trashBytes, 0);
    ReclaimIndexPatch::applyReclaim(store_, kScan, {Edit::removed(doc)});
    ReclaimIndexPatch::applyPutBack(store_, kScan, inTrash, restoredAt(doc));
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, kScan, inTrash), std::nullopt);
    EXPECT_EQ(test::snapshot(store_, kScan).stats->totalAllocSize, before.stats->totalAllocSize - trashBytes);
    EXPECT_EQ(test::snapshot(store_, kScan), test::rebuiltCopy(store_, kScan, dir_ / "copy2.sqlite"));

    // A scan deleted since: refused, nothing written.
    EXPECT_THROW(ReclaimIndexPatch::applyPutBack(store_, "gone", inTrash, restoredAt(doc)), IndexStoreError);
}

}  // namespace
}  // namespace velmora
