// A walk of a small home folder with applications, their Library folders,
// caches, media and documents: every record gets its category and owning
// application while it is written, and the app rollups total each
// application's bytes by source.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "AppTreeFixture.hpp"
#include "Apps/AppRollupEngine.hpp"
#include "Apps/AppRollupStore.hpp"
#include "Classification/BundleIdAnnotator.hpp"
#include "Classification/CategoryEngine.hpp"
#include "Classification/ScanRecordAnnotator.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

class AppTreeScan : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::canonical(tree_.path()).string();
        entries_ = test::buildAppTree(root_);
    }

    void scan(std::shared_ptr<const ScanRecordAnnotator> annotator) {
        test::walkTree(store_, "S", root_, std::move(annotator));
    }

    // Every record against the fixture's table; returns the records by relative path.
    std::map<std::string, ScanRecord> expectTable() { return test::expectEntries(store_, "S", root_, entries_); }

    // The rollups against totals computed from the records and the table.
    void expectRollups(const std::map<std::string, ScanRecord>& byPath) {
        const auto expected = test::expectedRollups(entries_, byPath);
        AppRollupEngine engine(store_);
        EXPECT_EQ(engine.computeRollups("S"), 2);
        const auto rows = AppRollupStore::appRollups(store_, "S");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_GE(rows[0].totalAllocSize, rows[1].totalAllocSize);
        for (const auto& row : rows) {
            EXPECT_EQ(row.displayName, row.bundleId == "com.example.notes" ? "Notes" : "Binary Tool");
            EXPECT_EQ(row.totalAllocSize, expected.at(row.bundleId).total) << row.bundleId;
            EXPECT_EQ(row.breakdownJSON, expected.at(row.bundleId).breakdownJSON) << row.bundleId;
        }
        EXPECT_EQ(nlohmann::json::parse(rows[0].breakdownJSON).size() +
                      nlohmann::json::parse(rows[1].breakdownJSON).size(),
                  9u);  // notes: binary, other, container, logs, savedState; binary: binary, other,
                        // appSupport, cache
    }

    TempDir dbDir_;
    TempDir tree_;
    std::string root_;
    std::vector<test::AppTreeEntry> entries_;
    IndexStore store_{dbDir_ / "index.sqlite"};
};

TEST_F(AppTreeScan, TheWalkAnnotatesEveryRecord) {
    scan(std::make_shared<ScanRecordAnnotator>());
    expectRollups(expectTable());
}

TEST_F(AppTreeScan, TheBatchPassesGiveTheSameAnswers) {
    scan(nullptr);
    for (const auto& r : ScanRecordStore::records(store_, "S")) EXPECT_FALSE(r.category) << r.path;
    const auto total = ScanRecordStore::recordCount(store_, "S");
    EXPECT_EQ(CategoryEngine(store_, 1000).classifyAll("S"), total);
    const auto attributed = static_cast<long long>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return e.bundleId.has_value(); }));
    EXPECT_EQ(BundleIdAnnotator(store_, AppBundleResolver{}, 1000).annotateAll("S"), attributed);
    expectRollups(expectTable());
}

}  // namespace
}  // namespace velmora
