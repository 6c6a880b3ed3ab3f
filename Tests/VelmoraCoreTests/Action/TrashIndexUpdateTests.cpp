// The index after the Trash changed outside a reclaim run, on a real Trash in
// a temporary home scanned by the workflow: an item put back gets its rows
// again (and loses the ones a scan found in the Trash), an emptied Trash
// keeps only its empty folders in the scan, a Trash that is gone loses its
// rows, and a walk that fails changes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "Action/TrashIndexUpdate.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/TrashEmptier.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
constexpr const char* scanId = "S";

class TrashIndexUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeFile(home_ / "Documents" / "report.pdf", 300'000);
        writeFile(home_ / "old.bin", 2'000'000);
        oldInTrash_ = FreedesktopTrash::system().trash((home_ / "old.bin").string());
        test::workflowScan(store_, scanId, home_);
    }

    static void writeFile(const fs::path& path, std::size_t bytes) { test::writeFile(path, std::string(bytes, 'x')); }
    std::int64_t indexed(const fs::path& path) {
        return ScanRecordStore::indexedSize(store_, scanId, path.string()).value_or(0);
    }
    std::int64_t total() {
        for (const auto& scan : ScanSummaryStore::allScans(store_)) {
            if (scan.scanId == scanId) return scan.totalAllocSize;
        }
        return -1;
    }
    TrashLocation homeTrash() const { return {TrashLocation::homeTrashFiles(home_.string()), "Home", true}; }

    test::TempDir dir_;
    fs::path home_ = fs::path(test::realPath(dir_.path())) / "home";
    test::ScopedEnv data_{"XDG_DATA_HOME", (home_ / ".local" / "share").string()};
    IndexStore store_{dir_ / "index.sqlite"};
    std::string oldInTrash_;
};

TEST_F(TrashIndexUpdateTest, AnItemPutBackHasItsRowsAgain) {
    const fs::path report = home_ / "Documents" / "report.pdf";
    const std::int64_t reportBytes = indexed(report);
    const std::int64_t before = total();
    ASSERT_GE(reportBytes, 300'000);
    // A reclaim moved it to the Trash and patched the scan.
    const std::string trashed = FreedesktopTrash::system().trash(report.string());
    ReclaimIndexPatch::applyReclaim(store_, scanId, {ReclaimIndexEdit::removed(report.string())});
    ASSERT_EQ(indexed(report), 0);

    fs::rename(trashed, report);
    VelmoraTrashedItem item;
    item.originalURL = ReclaimPlanItem::fileURL(report.string());
    item.trashedURL = ReclaimPlanItem::fileURL(trashed);
    TrashIndexUpdate::putBack(store_, scanId, item);
    EXPECT_EQ(indexed(report), reportBytes);
    EXPECT_EQ(total(), before);

    // A scan made while an item sat in the Trash holds it there: the
    // put-back moves its rows home.
    VelmoraTrashedItem old;
    old.originalURL = ReclaimPlanItem::fileURL((home_ / "old.bin").string());
    old.trashedURL = ReclaimPlanItem::fileURL(oldInTrash_);
    const std::int64_t oldBytes = indexed(oldInTrash_);
    ASSERT_GE(oldBytes, 2'000'000);
    fs::rename(oldInTrash_, home_ / "old.bin");
    TrashIndexUpdate::putBack(store_, scanId, old);
    EXPECT_EQ(indexed(oldInTrash_), 0);
    EXPECT_EQ(indexed(home_ / "old.bin"), oldBytes);

    // Nothing at the place (the walk finds nothing): nothing changes.
    fs::remove(report);
    const std::int64_t now = total();
    TrashIndexUpdate::putBack(store_, scanId, item, [](const std::string&, const std::string&, std::stop_token) {
        return std::optional<ReclaimRunner::Walked>();
    });
    EXPECT_EQ(total(), now);
    EXPECT_THROW(TrashIndexUpdate::putBack(store_, "no-such-scan", old), IndexStoreError);
}

// The developer-cache row of an item comes back with it, put back from the
// Trash page (no receipt of its run) just as an undo brings it back.
TEST_F(TrashIndexUpdateTest, AnItemPutBackHasItsDeveloperCacheRowAgain) {
    const fs::path cache = home_ / "p" / "node_modules";
    writeFile(cache / "left-pad" / "index.js", 40'000);
    test::workflowScan(store_, "D", home_);
    const auto rows = [&](const std::string& table) {
        return test::countOf(store_.pool(), "SELECT COUNT(*) FROM " + table +
                                                " WHERE scanId = 'D' AND path = '" + cache.string() + "'");
    };
    store_.write([&](SQLiteDatabase& db) {
        db.run("DELETE FROM dev_caches WHERE scanId = 'D' AND path = ?", cache.string());
        db.run(
            "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label)"
            " VALUES ('D', 'node_modules', ?, 40000, 'auto', '{}', 'p')",
            cache.string());
    });
    const std::string trashed = FreedesktopTrash::system().trash(cache.string());
    ReclaimIndexPatch::applyReclaim(store_, "D", {ReclaimIndexEdit::removed(cache.string())});
    ASSERT_EQ(rows("dev_caches"), 0);

    // The Trash page puts it back: the row is there again, as it was.
    fs::rename(trashed, cache);
    VelmoraTrashedItem item;
    item.originalURL = ReclaimPlanItem::fileURL(cache.string());
    item.trashedURL = ReclaimPlanItem::fileURL(trashed);
    TrashIndexUpdate::putBack(store_, "D", item);
    EXPECT_EQ(rows("dev_caches"), 1);
    EXPECT_EQ(test::countOf(store_.pool(),
                            "SELECT COUNT(*) FROM dev_caches WHERE scanId = 'D' AND label = 'p'"
                            " AND sizeBytes = 40000 AND detectorName = 'node_modules'"),
              1);
    EXPECT_EQ(rows("reclaimed_dev_caches"), 0);

    // The same through an undo with the run's receipt: one row, not two.
    const std::string again = FreedesktopTrash::system().trash(cache.string());
    const auto second =
        ReclaimIndexPatch::applyReclaim(store_, "D", {ReclaimIndexEdit::removed(cache.string())});
    ASSERT_EQ(rows("dev_caches"), 0);
    fs::rename(again, cache);
    ReclaimIndexPatch::undoReclaim(store_, second, {{cache.string(), {}}}, {});
    EXPECT_EQ(rows("dev_caches"), 1);
    EXPECT_EQ(rows("reclaimed_dev_caches"), 0);
    TrashIndexUpdate::putBack(store_, "D", item);  // nothing kept: the row stays one
    EXPECT_EQ(rows("dev_caches"), 1);
}

TEST_F(TrashIndexUpdateTest, AnEmptiedTrashKeepsOnlyItsEmptyFolders) {
    const fs::path trash = home_ / ".local" / "share" / "Trash";
    const std::int64_t inTrash = indexed(trash);  // the file and its .trashinfo
    ASSERT_GE(inTrash, 2'000'000);
    const std::int64_t before = total();
    ASSERT_EQ(TrashEmptier::empty({homeTrash()}).kind, TrashEmptier::Outcome::Kind::emptied);

    TrashIndexUpdate::emptied(store_, scanId, {homeTrash()});
    EXPECT_EQ(indexed(trash), 0);
    EXPECT_EQ(total(), before - inTrash);
    // Its folders stay in the scan, as a scan of it now finds them.
    EXPECT_TRUE(ScanRecordStore::indexedSize(store_, scanId, (trash / "files").string()).has_value());

    // A Trash whose walk fails is left to the next scan; one that is gone
    // loses its rows.
    writeFile(home_ / "late.bin", 50'000);
    FreedesktopTrash::system().trash((home_ / "late.bin").string());
    test::workflowScan(store_, "T", home_);
    const auto failing = [](const std::string&, const std::string&, std::stop_token) {
        return std::optional<ReclaimRunner::Walked>();
    };
    const auto rows = ScanRecordStore::indexedSize(store_, "T", trash.string());
    ASSERT_TRUE(rows);
    TrashIndexUpdate::emptied(store_, "T", {homeTrash()}, failing);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "T", trash.string()), rows);
    fs::remove_all(trash);
    TrashIndexUpdate::emptied(store_, "T", {homeTrash()}, failing);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "T", trash.string()), std::nullopt);
}

}  // namespace
}  // namespace velmora
