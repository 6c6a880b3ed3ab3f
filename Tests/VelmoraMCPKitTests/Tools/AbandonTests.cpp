/*
 * Checks that abandoning a running scan leaves none of its rows in the index store. Both tests
 * register a scan id with the fixture's tracker, run the work in a ScanTask, attach that task and
 * then call abandonRunningScan from the test itself. The task and the test share the store and the
 * tracker, so rows and tracker state are read after waitFor has seen the task end, when no late
 * write can change them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/CancellationError.hpp"
#include "ToolFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Rethrows the stored exception because its type can be told apart only in a catch clause. A store
// error with some other cause gives false.
bool isCancellation(const IndexStoreError& error) {
    try {
        std::rethrow_exception(error.underlying());
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

long long rowsOf(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        long long total = 0;
        // Counts cannot be negative, so a sum of 0 proves that the scan has no row in any of the
        // four tables.
        for (const char* table : {"scan_records", "scans", "app_rollups", "dev_caches"}) {
            auto st = db.prepare(std::string("SELECT COUNT(*) FROM ") + table + " WHERE scanId = ?");
            st.bind(1, scanId);
            st.step();
            total += st.columnInt64(0);
        }
        return total;
    });
}

// The end of a session stops the scan it started and deletes its rows. This
// scan ignores the stop and keeps writing batches: each batch's transaction
// checks the abandon mark, so nothing written after the deletion survives.
TEST(AbandonRunningScan, BatchesStillBeingWrittenAfterTheDeletionAreRefused) {
    ToolFixture f;
    const auto store = f.context.store();
    const std::string root = f.home();
    ScanTracker& tracker = f.context.tracker();
    ASSERT_EQ(tracker.begin("S", {root}), std::nullopt);
    ScanSummaryStore::writeScanMetadata(*store, "S", test::dateAt(1772660000), {root});

    std::latch firstBatch{1};
    std::atomic<int> written{0};
    std::atomic<bool> refused{false};
    auto task = ScanTask::start([&](std::stop_token) {
        // The upper bound ends the loop even if no batch is ever refused; the refused check after
        // it then fails.
        for (int batch = 0; batch < 100'000 && !refused; ++batch) {
            try {
                test::writeRecords(*store, "S", root, batch * 100, 100);
                ++written;
            } catch (const IndexStoreError& e) {
                refused = isCancellation(e);
                // An error that is not a cancellation ends the loop with refused still false, so
                // it cannot pass for the expected refusal.
                if (!refused) break;
            }
            // A latch of 1 must not be counted below zero, so later batches leave it alone.
            if (batch == 0) firstBatch.count_down();
        }
        tracker.fail("S", "Scan cancelled");
    });
    tracker.attach(task, "S");
    // Without this wait the scan could be abandoned before it had written anything, and there
    // would be nothing to delete.
    firstBatch.wait();

    // The task ignores its stop token, so the limit is short here and its real end is awaited on
    // the next line.
    EXPECT_EQ(f.context.abandonRunningScan(std::chrono::milliseconds(50)), "S");
    ASSERT_TRUE(task->waitFor(std::chrono::seconds(60)));
    EXPECT_TRUE(refused);
    EXPECT_GE(written, 1);
    EXPECT_TRUE(store->isAbandoned("S"));
    EXPECT_EQ(rowsOf(*store, "S"), 0);
    EXPECT_TRUE(ScanSummaryStore::allScans(*store).empty());
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
    EXPECT_EQ(tracker.scan("S")->state, (ScanState{ScanFailed{"Scan cancelled"}}));
}

// The same end to end with the scan workflow: whether the stop reaches it
// between its steps or it has already finished, no row of the scan is left.
TEST(AbandonRunningScan, AWorkflowScanOfTheSessionLeavesNoRows) {
    ToolFixture f;
    test::writeFixtureHome(f.homeFolder.path());
    const auto store = f.context.store();
    ScanTracker& tracker = f.context.tracker();
    ASSERT_EQ(tracker.begin("W", {f.home()}), std::nullopt);
    // The store pointer is copied into the task, but the fixture and the tracker are captured by
    // reference and must outlive it.
    auto task = ScanTask::start([&, store](std::stop_token stop) {
        try {
            ScanWorkflowController controller(*store, nullptr, ScanWalker::bulk, IncrementalOptions{}, std::nullopt,
                                              ScanSkipList{}, std::make_shared<FixedMountedVolumes>(),
                                              test::fixtureClassification());
            tracker.finish("W", controller.runFullPipeline(
                                    "W", {f.home()}, ScanParallelism::sequential(), std::nullopt,
                                    ScanRequest::automatic,
                                    [&](const ScanWorkflowProgress& e) { tracker.progress("W", e); }, stop));
        } catch (const std::exception& e) {
            // A stop that surfaces as an exception must still end the scan in the tracker.
            tracker.fail("W", e.what());
        }
    });
    tracker.attach(task, "W");

    EXPECT_EQ(f.context.abandonRunningScan(std::chrono::seconds(30)), "W");
    ASSERT_TRUE(task->waitFor(std::chrono::seconds(60)));
    EXPECT_EQ(rowsOf(*store, "W"), 0);
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
    // Either outcome is accepted, finished or failed, as long as the tracker recorded an end.
    EXPECT_TRUE(tracker.scan("W")->finishedAt);
}

}  // namespace
}  // namespace velmora
