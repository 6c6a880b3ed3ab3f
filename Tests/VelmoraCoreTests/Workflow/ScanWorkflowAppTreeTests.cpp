// A whole scan workflow over a small home folder with application bundles
// (one XML and one binary Info.plist), their Library folders, caches, media
// and documents, run with the standard classification: every record gets its
// category and owning application while the walk writes it, the application
// totals are stored, and the scan is complete.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "AppTreeFixture.hpp"
#include "Apps/AppRollupStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The fixture's entries are the expected answer: each names a relative path with its category and,
// where it has one, its bundle id. The test compares them with what the scan stored, then adds up
// the stored sizes itself and holds the application totals against that sum.
TEST(ScanWorkflowAppTree, RecordsAreClassifiedAndAttributedAndAppsAddedUp) {
    test::TempHome home;
    test::TempDir dbDir;
    test::TempDir tree;
    // Resolved first, because the stored paths are cut by the length of this root further down; a
    // temporary folder reached through a link would give another length.
    const std::string root = fs::canonical(tree.path()).string();
    const auto entries = test::buildAppTree(root);
    IndexStore store(dbDir / "index.sqlite");

    std::vector<ScanWorkflowProgress> events;
    ScanWorkflowController controller(
        store, nullptr, ScanWalker::bulk, IncrementalOptions{},
        [](const std::string&) { return DevCacheDetectorList{}; }, std::nullopt,
        std::make_shared<FixedMountedVolumes>());
    const auto result = controller.runFullPipeline(
        "S", {root}, ScanParallelism::automatic(), std::nullopt, ScanRequest::automatic,
        [&](const ScanWorkflowProgress& e) { events.push_back(e); });

    std::map<std::string, ScanRecord> byPath;
    for (const auto& r : ScanRecordStore::records(store, "S")) {
        // Skips the root's own record, if there is one, and cuts the root and the slash after it,
        // leaving the relative path the fixture uses.
        if (r.path != root) byPath[r.path.substr(root.size() + 1)] = r;
    }
    // Equal sizes together with the lookups below mean that no entry is missing and no extra one
    // was stored.
    ASSERT_EQ(byPath.size(), entries.size());
    long long attributed = 0;
    std::map<std::string, std::int64_t> totals;
    for (const auto& entry : entries) {
        const auto& record = byPath.at(entry.path);
        EXPECT_EQ(record.category, entry.category) << entry.path;
        EXPECT_EQ(record.bundleId, entry.bundleId) << entry.path;
        if (entry.bundleId) {
            ++attributed;
            // Uses the size the scan recorded, not the length written, since the space a file
            // takes depends on the file system.
            totals[*entry.bundleId] += record.allocSize;
        }
    }
    EXPECT_EQ(result.scanRecordCount, static_cast<long long>(entries.size()));
    EXPECT_EQ(result.bundleIdsAnnotated, attributed);
    EXPECT_EQ(result.appRollupCount, 2);

    const auto rollups = AppRollupStore::appRollups(store, "S");
    ASSERT_EQ(rollups.size(), 2u);
    for (const auto& row : rollups) {
        EXPECT_EQ(row.totalAllocSize, totals[row.bundleId]) << row.bundleId;
        // The breakdown's parts must add up to the row's total, so no bytes are lost or counted
        // twice between them.
        std::int64_t sum = 0;
        const auto breakdown = nlohmann::json::parse(row.breakdownJSON);
        for (const auto& item : breakdown.items()) sum += item.value().get<std::int64_t>();
        EXPECT_EQ(sum, row.totalAllocSize) << row.bundleId;
    }

    const auto scans = ScanSummaryStore::allScans(store);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_EQ(scans[0].rootPaths, std::vector<std::string>{root});
    EXPECT_TRUE(scans[0].isComplete());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().phase, ScanWorkflowProgress::Phase::complete);
}

}  // namespace
}  // namespace velmora
