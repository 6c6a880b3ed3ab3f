// The folder totals a full scan stores while it writes its rows against the
// ones built afterwards from the rows themselves, on a tree of 100,000 files
// over two roots: the same tree rows (ids, names, payloads), the same scan
// and category totals, and the same file count.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fmt/format.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

struct StoredTotals {
    std::vector<std::string> tree;  // parentId, name, id and payload of each folder row
    std::vector<std::string> stats;
    std::vector<std::string> categories;
    bool operator==(const StoredTotals&) const = default;
};

StoredTotals storedTotals(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        StoredTotals totals;
        const auto key = currentTreeKey(db, scanId);
        EXPECT_TRUE(key.has_value());
        auto rows = db.prepare(
            "SELECT parentId, name, id, hex(payload) FROM dir_rollups WHERE treeKey = ? ORDER BY id");
        rows.bind(1, static_cast<long long>(key.value_or(0)));
        while (rows.step()) {
            totals.tree.push_back(fmt::format("{} {} {} {}", rows.columnInt64(0), rows.columnText(1),
                                              rows.columnInt64(2), rows.columnText(3)));
        }
        auto stats = db.prepare(
            "SELECT recordCount, totalAllocSize, firstRowId, lastRowId FROM scan_stats WHERE scanId = ?");
        stats.bind(1, scanId);
        while (stats.step()) {
            totals.stats.push_back(fmt::format("{} {} {} {}", stats.columnInt64(0), stats.columnInt64(1),
                                               stats.columnInt64(2), stats.columnInt64(3)));
        }
        auto categories = db.prepare(
            "SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ? ORDER BY "
            "category");
        categories.bind(1, scanId);
        while (categories.step()) {
            totals.categories.push_back(fmt::format("{} {} {}", categories.columnText(0),
                                                    categories.columnInt64(1), categories.columnInt64(2)));
        }
        return totals;
    });
}

// 1,000 folders of 100 files under two roots: names of several categories,
// most files empty (ties in every folder's largest files), some of a few KB.
void makeTree(const fs::path& tree) {
    const char* extensions[] = {".dat", ".mp4", ".pdf", ".txt", ".zip"};
    const std::string block(5000, 'v');
    for (int f = 0; f < 1000; ++f) {
        const fs::path folder =
            tree / (f % 2 == 0 ? "one" : "two") / fmt::format("top{}", f % 7) / fmt::format("dir{}", f);
        fs::create_directories(folder);
        for (int i = 0; i < 100; ++i) {
            const fs::path file = folder / fmt::format("file{}{}", i, extensions[(f + i) % 5]);
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << file;
            const std::size_t size = i % 9 == 0 ? static_cast<std::size_t>(1000 * ((f + i) % 5 + 1)) : 0;
            if (size > 0) {
                ASSERT_EQ(::write(fd, block.data(), size), static_cast<ssize_t>(size));
            }
            ::close(fd);
        }
    }
}

TEST(ScanWorkflowFolderTotals, AFullScanStoresTheTotalsItsRowsGive) {
    test::TempHome home;
    test::TempDir dir;
    makeTree(dir / "tree");
    IndexStore store(dir / "index.sqlite");
    ScanWorkflowController controller(
        store, nullptr, ScanWalker::bulk, IncrementalOptions{},
        [](const std::string&) { return DevCacheDetectorList{}; }, ScanSkipList{},
        std::make_shared<FixedMountedVolumes>());
    const auto result = controller.runFullPipeline(
        "S", {(dir / "tree" / "one").string(), (dir / "tree" / "two").string()}, ScanParallelism::automatic(),
        std::nullopt, ScanRequest::fullRescan, [](const ScanWorkflowProgress&) {});
    EXPECT_EQ(result.scanRecordCount, 101'014);  // the roots themselves are not records
    EXPECT_EQ(result.fileCount, 100'000);
    EXPECT_EQ(result.fileCount, ScanRecordStore::fileCount(store, "S"));
    const StoredTotals whileWriting = storedTotals(store, "S");
    ASSERT_GT(whileWriting.tree.size(), 1'014u);
    ASSERT_EQ(whileWriting.stats.size(), 1u);

    // The same totals built from the scan's rows, as the Storage Map builds them when none are current.
    store.write([](SQLiteDatabase& db) {
        db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ?", std::string("S"));
        db.run("DELETE FROM scan_stats WHERE scanId = ?", std::string("S"));
        db.run("DELETE FROM scan_category_stats WHERE scanId = ?", std::string("S"));
    });
    ASSERT_TRUE(refreshScanCaches(store, "S").has_value());
    EXPECT_EQ(storedTotals(store, "S"), whileWriting);
}

}  // namespace
}  // namespace velmora
