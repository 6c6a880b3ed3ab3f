// A folder deleted for good and stopped part-way: the index loses exactly
// the entries that were deleted, and what is left keeps its true size, the
// folder's and its ancestors' totals and the folder tree included. The stop
// is asked for right after a chosen number of deleted entries, so each case
// stops at the same place on every run; the index is then held against a
// fresh scan of what is on disk.
#include <gtest/gtest.h>

#include <set>

#include <fmt/format.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "RunnerFixture.hpp"
#include "ScanCachesDiff.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "Trash/PermanentRemoval.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Kind = ReclaimItemOutcome::Status::Kind;

// work/big: files at three depths, a folder of several files and an empty
// folder; 16 entries below big in all.
void writeBigFolder(const fs::path& work) {
    const fs::path big = work / "big";
    for (int i = 0; i < 4; ++i)
        test::writeFile(big / fmt::format("top-{}.bin", i), std::string(5'000 + i, 't'));
    for (int i = 0; i < 5; ++i)
        test::writeFile(big / "logs" / fmt::format("day-{}.log", i), std::string(9'000, 'l'));
    test::writeFile(big / "src/deep/obj.o", std::string(30'000, 'o'));
    test::writeFile(big / "src/deep/obj2.o", std::string(12'000, 'o'));
    test::writeFile(big / "src/main.c", std::string(2'000, 'c'));
    fs::create_directories(big / "empty");
}

// Path and allocated size of every row of the scan, one text each.
std::set<std::string> rowsOf(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        std::set<std::string> rows;
        auto st = db.prepare("SELECT path, allocSize FROM scan_records WHERE scanId = ?");
        st.bind(1, scanId);
        while (st.step()) rows.insert(fmt::format("{} {}", st.columnText(0), st.columnInt64(1)));
        return rows;
    });
}

TEST(StoppedDeletionIndex, ThePatchedScanHoldsWhatIsLeftOnDisk) {
    for (const std::int64_t stopAfter : {1, 3, 6, 10, 15, 16}) {
        SCOPED_TRACE(fmt::format("stopped after {} entries", stopAfter));
        test::RunnerFixture f(writeBigFolder);
        const std::string scanId = test::RunnerFixture::scanId;
        ASSERT_TRUE(refreshScanCaches(*f.store, scanId));
        const auto bigBefore = f.indexedSize(f.work / "big");
        const auto workBefore = f.indexedSize(f.work);
        ASSERT_TRUE(bigBefore && workBefore);

        std::stop_source stop;
        ReclaimRunner::Options options;
        options.log = &f.log;
        options.mode = ReclaimMode::permanent;
        const ActionEngine::StoppableExecutor deleteForGood = [&](const CleanCommand&, const std::string& url,
                                                                  std::stop_token token) {
            ReclaimPlanItem item;
            item.path = url;
            PermanentRemoval::Options removal;
            removal.stop = std::move(token);
            removal.deleted = [&](std::int64_t deleted) {
                if (deleted == stopAfter) stop.request_stop();
            };
            PermanentRemoval::remove(*item.filePath(), removal);
            return CleanCommandResult::deleted(*item.filePath());
        };
        ReclaimRunner runner(*f.store, deleteForGood, f.trashClient, f.undoLog, std::move(options));
        const ReclaimPlan plan{"PLAN-1", scanId, {}, {f.pathItem("big", *bigBefore)}, {}, {}};
        const ReclaimOutcome outcome = runner.updateIndex(runner.execute(plan, stop.get_token()));

        ASSERT_EQ(outcome.items.size(), 1u);
        EXPECT_EQ(outcome.items[0].status.kind, Kind::failed);
        EXPECT_TRUE(outcome.stopped);
        ASSERT_TRUE(fs::exists(f.work / "big")) << "the deletion was not stopped";
        ASSERT_EQ(outcome.indexError, std::nullopt);
        EXPECT_EQ(outcome.receipts.size(), 1u) << "the index was not patched";
        for (const auto& receipt : outcome.receipts) EXPECT_TRUE(receipt.cachesPatched);

        // The folder and its ancestors lost what was deleted.
        const std::int64_t left = test::allocatedBytes(f.work / "big");
        EXPECT_EQ(f.indexedSize(f.work / "big"), left);
        EXPECT_EQ(f.indexedSize(f.work), *workBefore - (*bigBefore - left));

        // Row for row, total for total and node for node, the scan is what
        // a new scan of the disk finds.
        f.scan("fresh");
        ASSERT_TRUE(refreshScanCaches(*f.store, "fresh"));
        const auto patched = rowsOf(*f.store, scanId);
        const auto fresh = rowsOf(*f.store, "fresh");
        std::vector<std::string> onlyPatched;
        std::vector<std::string> onlyFresh;
        std::set_difference(patched.begin(), patched.end(), fresh.begin(), fresh.end(),
                            std::back_inserter(onlyPatched));
        std::set_difference(fresh.begin(), fresh.end(), patched.begin(), patched.end(),
                            std::back_inserter(onlyFresh));
        EXPECT_EQ(onlyPatched, std::vector<std::string>{}) << "rows of deleted entries are still indexed";
        EXPECT_EQ(onlyFresh, std::vector<std::string>{});
        EXPECT_EQ(test::scanCachesDifference(*f.store, scanId, "fresh"), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace velmora
