// The threads behind tool deadlines: calls one after another reuse one
// thread, a burst runs at once, and work that runs on past its caller's
// deadline keeps no other call waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Tools/DeadlineWorkers.hpp"

using namespace velmora;

namespace {

constexpr auto longLinger = std::chrono::hours(1);
constexpr auto bound = std::chrono::seconds(20);  // only so that a fault fails instead of hanging

// Waits until the set has `count` threads waiting for work.
bool waitForWaiting(const DeadlineWorkers& workers, std::size_t count) {
    const auto until = std::chrono::steady_clock::now() + bound;
    while (workers.waitingThreads() != count) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Pieces of work that each wait until `expected` of them run together.
class Rendezvous {
public:
    explicit Rendezvous(int expected) : expected_(expected) {}

    void arrive() {
        std::unique_lock guard(lock_);
        threads_.insert(std::this_thread::get_id());
        ++arrived_;
        changed_.notify_all();
        if (!changed_.wait_for(guard, bound, [&] { return arrived_ >= expected_; })) missed_ = true;
    }
    // Waits until all have arrived (or the bound passed).
    void waitForAll() {
        std::unique_lock guard(lock_);
        changed_.wait_for(guard, bound, [&] { return arrived_ >= expected_; });
    }
    bool allMet() {
        std::lock_guard guard(lock_);
        return arrived_ == expected_ && !missed_;
    }
    std::set<std::thread::id> threads() {
        std::lock_guard guard(lock_);
        return threads_;
    }

private:
    const int expected_;
    std::mutex lock_;
    std::condition_variable changed_;
    int arrived_ = 0;
    bool missed_ = false;
    std::set<std::thread::id> threads_;
};

// Runs `count` pieces that must all run at once; the threads they ran on.
std::set<std::thread::id> runTogether(DeadlineWorkers& workers, int count) {
    const auto meeting = std::make_shared<Rendezvous>(count);
    for (int i = 0; i < count; ++i) workers.start([meeting] { meeting->arrive(); });
    // Queued work leaves its thread counted as waiting until it takes it.
    meeting->waitForAll();
    EXPECT_TRUE(waitForWaiting(workers, workers.threadsStarted()));
    EXPECT_TRUE(meeting->allMet()) << count << " pieces of work did not all run at once";
    return meeting->threads();
}

TEST(DeadlineWorkers, WorkOneAfterAnotherReusesOneThreadAndReleasesWhatItHeld) {
    DeadlineWorkers workers(longLinger);
    std::set<std::thread::id> used;
    auto held = std::make_shared<int>(1);
    for (int i = 0; i < 5; ++i) {
        std::promise<std::thread::id> ran;
        workers.start([&ran, held] { ran.set_value(std::this_thread::get_id()); });
        auto id = ran.get_future();
        ASSERT_EQ(id.wait_for(bound), std::future_status::ready);
        used.insert(id.get());
        ASSERT_TRUE(waitForWaiting(workers, 1));
        // The thread waits for more work without the last work's captures.
        EXPECT_EQ(held.use_count(), 1);
    }
    EXPECT_EQ(used.size(), 1u);
    EXPECT_NE(*used.begin(), std::this_thread::get_id());
    EXPECT_EQ(workers.threadsStarted(), 1u);
}

TEST(DeadlineWorkers, ABurstRunsAtOnceAndGrowsOnlyWhenNoThreadWaits) {
    DeadlineWorkers workers(longLinger);
    const auto first = runTogether(workers, 8);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(workers.threadsStarted(), 8u);

    const auto second = runTogether(workers, 8);
    EXPECT_EQ(second, first);
    EXPECT_EQ(workers.threadsStarted(), 8u);

    const auto third = runTogether(workers, 12);
    EXPECT_EQ(third.size(), 12u);
    EXPECT_EQ(workers.threadsStarted(), 12u);
}

TEST(DeadlineWorkers, WorkThatRunsOnKeepsNoLaterWorkWaiting) {
    DeadlineWorkers workers(longLinger);
    // A piece that has finished once, so that a thread waits for more work.
    std::promise<void> warmed;
    workers.start([&warmed] { warmed.set_value(); });
    ASSERT_EQ(warmed.get_future().wait_for(bound), std::future_status::ready);
    ASSERT_TRUE(waitForWaiting(workers, 1));

    auto release = std::make_shared<std::promise<void>>();
    auto released = release->get_future().share();
    workers.start([released] { released.wait(); });
    // The waiting thread has taken it (queued, it still counts as waiting).
    ASSERT_TRUE(waitForWaiting(workers, 0));
    for (int i = 0; i < 3; ++i) {
        auto ran = std::make_shared<std::promise<void>>();
        workers.start([ran] { ran->set_value(); });
        ASSERT_EQ(ran->get_future().wait_for(bound), std::future_status::ready) << "call " << i;
        // The blocked thread aside, the one that ran it waits again.
        ASSERT_TRUE(waitForWaiting(workers, 1)) << "call " << i;
    }
    release->set_value();
    EXPECT_TRUE(waitForWaiting(workers, workers.threadsStarted()));
    EXPECT_EQ(workers.threadsStarted(), 2u);
}

TEST(DeadlineWorkers, AnIdleThreadEndsAfterItsLingerAndNewWorkStillRuns) {
    // Long enough that a loaded machine still sees the thread wait.
    DeadlineWorkers workers(std::chrono::seconds(2));
    for (int round = 0; round < 2; ++round) {
        auto ran = std::make_shared<std::promise<void>>();
        workers.start([ran] { ran->set_value(); });
        ASSERT_EQ(ran->get_future().wait_for(bound), std::future_status::ready);
        ASSERT_TRUE(waitForWaiting(workers, 1));
        ASSERT_TRUE(waitForWaiting(workers, 0));  // the linger is over
    }
    EXPECT_EQ(workers.threadsStarted(), 2u);
}

}  // namespace
