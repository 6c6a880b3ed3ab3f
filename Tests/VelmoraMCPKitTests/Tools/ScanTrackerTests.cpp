/*
 * Drives ScanTracker through the life of a scan: begun, updated by progress events, then ended by
 * finish or fail, with one scan running at a time. The first test checks this bookkeeping on a
 * single thread with a fixed clock. The other two attach real ScanTask work and check what
 * stopRunning returns and how long it blocks. Those tasks write to objects on the test's stack, so
 * each must have ended before its test returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <latch>

#include "Tools/ScanTracker.hpp"
#include "ToolFixture.hpp"

namespace velmora {
namespace {

using Phase = ScanWorkflowProgress::Phase;
using Clock = std::chrono::steady_clock;

ScanWorkflowProgress event(Phase phase, std::string detail) {
    ScanWorkflowProgress e;
    e.phase = phase;
    e.detail = std::move(detail);
    return e;
}

// Work that runs until it is told to stop, or (ignoring the stop) until the
// test releases it.
struct TrackerGate {
    // Counts down once: work blocked in wait() goes on when the test calls count_down, whatever
    // has happened to the stop token.
    std::latch release{1};
    // Written by the task after its release and read by the test, hence atomic. It holds whether a
    // stop had been requested by then.
    std::atomic<bool> stopSeen{false};
};

TEST(ScanTracker, OneScanRunsAtATimeAndEveryOutcomeIsKept) {
    // The fixed clock lets start and finish times be compared for equality.
    ScanTracker tracker(test::fixedNow);
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
    EXPECT_EQ(tracker.mostRecentId(), std::nullopt);

    EXPECT_EQ(tracker.begin("A", {"/home/ann"}), std::nullopt);
    // An empty result means the scan was accepted; otherwise begin returns the id that holds the
    // slot. The refused "B" leaves no record, as the next line shows.
    EXPECT_EQ(tracker.begin("B", {"/srv"}), "A");
    EXPECT_EQ(tracker.scan("B"), std::nullopt);
    const auto a = tracker.scan("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(*a, (TrackedScan{"A", {"/home/ann"}, test::fixedNow(), std::nullopt, ScanRunning{}}));

    tracker.progress("A", event(Phase::classifying, "Sorting 10 files"));
    EXPECT_EQ(tracker.scan("A")->state, (ScanState{ScanRunning{Phase::classifying, "Sorting 10 files"}}));
    tracker.progress("nobody", event(Phase::complete, "x"));  // ignored

    ScanWorkflowResult result;
    result.scanId = "A";
    result.scanRecordCount = 42;
    tracker.finish("A", result);
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
    tracker.progress("A", event(Phase::scanning, "late"));  // a late event cannot reopen it
    EXPECT_EQ(tracker.scan("A")->state, (ScanState{ScanFinished{result}}));
    EXPECT_EQ(tracker.scan("A")->finishedAt, test::fixedNow());

    EXPECT_EQ(tracker.begin("B", {"/srv"}), std::nullopt);
    EXPECT_EQ(tracker.mostRecentId(), "B");
    EXPECT_TRUE(std::holds_alternative<ScanFinished>(tracker.scan("A")->state));

    // Ending an id that is not tracked leaves the running scan alone.
    tracker.fail("nobody", "Scan cancelled");
    EXPECT_EQ(tracker.currentRunningId(), "B");
    tracker.fail("B", "Scan cancelled");
    EXPECT_EQ(tracker.scan("B")->state, (ScanState{ScanFailed{"Scan cancelled"}}));
    EXPECT_EQ(tracker.mostRecentId(), "B");
}

TEST(ScanTracker, StoppingWithoutATaskCancelsNothing) {
    ScanTracker tracker;
    EXPECT_EQ(tracker.stopRunning(std::chrono::seconds(5)), std::nullopt);

    // A task attached for a scan that already ended is not kept.
    TrackerGate gate;
    // The lambda captures the gate by reference and blocks until released, so a test that returned
    // early would leave the task using a dead latch.
    auto old = ScanTask::start([&](std::stop_token stop) {
        gate.release.wait();
        gate.stopSeen = stop.stop_requested();
    });
    ASSERT_EQ(tracker.begin("A", {}), std::nullopt);
    tracker.finish("A", ScanWorkflowResult{});
    ASSERT_EQ(tracker.begin("B", {}), std::nullopt);
    tracker.attach(old, "A");
    const auto started = Clock::now();
    EXPECT_EQ(tracker.stopRunning(std::chrono::seconds(30)), "B");  // no task for B: at once
    // The bound is far below the 30 seconds allowed, so waiting on the blocked old task would show
    // up here.
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(tracker.currentRunningId(), "B");
    gate.release.count_down();
    ASSERT_TRUE(old->waitFor(std::chrono::seconds(30)));
    // Reading this after waitFor makes it final: the old task ran to its end without getting a
    // stop request.
    EXPECT_FALSE(gate.stopSeen);
}

TEST(ScanTracker, StoppingWaitsForACooperativeScanButNotPastTheTimeOut) {
    ScanTracker tracker;
    ASSERT_EQ(tracker.begin("A", {}), std::nullopt);
    auto quick = ScanTask::start([&](std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        // The predicate is always false, so a stop request alone can end this wait.
        cv.wait(lock, stop, [] { return false; });
        // The task ends its own scan before it returns, which is why no scan is running once
        // stopRunning has seen the task finish.
        tracker.fail("A", "Scan cancelled");
    });
    tracker.attach(quick, "A");
    auto started = Clock::now();
    EXPECT_EQ(tracker.stopRunning(std::chrono::seconds(30)), "A");
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(10));  // as soon as it ended
    EXPECT_TRUE(quick->isFinished());
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
    EXPECT_EQ(tracker.scan("A")->state, (ScanState{ScanFailed{"Scan cancelled"}}));

    // A scan that ignores the request is waited for only as long as allowed.
    TrackerGate gate;
    ASSERT_EQ(tracker.begin("B", {}), std::nullopt);
    auto stubborn = ScanTask::start([&](std::stop_token stop) {
        gate.release.wait();
        gate.stopSeen = stop.stop_requested();
        tracker.fail("B", "Scan cancelled");
    });
    tracker.attach(stubborn, "B");
    started = Clock::now();
    // The returned id names the scan that was asked to stop. It does not say that the scan has
    // ended.
    EXPECT_EQ(tracker.stopRunning(std::chrono::milliseconds(150)), "B");
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_EQ(tracker.currentRunningId(), "B");  // still winding down
    gate.release.count_down();
    // The task still uses the gate and the tracker after its release, so the checks below and the
    // end of the test must wait for it.
    ASSERT_TRUE(stubborn->waitFor(std::chrono::seconds(30)));
    EXPECT_TRUE(gate.stopSeen);
    EXPECT_EQ(tracker.currentRunningId(), std::nullopt);
}

}  // namespace
}  // namespace velmora
