// The threads that answer request lines: a burst reuses the threads whose work
// has ended instead of making one per request, yet every piece of work still
// starts at once, never behind another piece that is still running.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Server/RequestThreads.hpp"

using namespace velmora;

namespace {

constexpr auto longLinger = std::chrono::hours(1);
constexpr auto bound = std::chrono::seconds(20);  // only so that a fault fails instead of hanging

// Pieces of work that each wait until `expected` of them run together, and
// the threads they ran on.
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

std::set<std::thread::id> runTogether(RequestThreads& threads, int count) {
    Rendezvous meeting(count);
    for (int i = 0; i < count; ++i) threads.start([&meeting] { meeting.arrive(); });
    EXPECT_TRUE(threads.waitIdle(bound * 2));
    EXPECT_TRUE(meeting.allMet()) << count << " pieces of work did not all run at once";
    return meeting.threads();
}

TEST(RequestThreads, WorkOneAfterAnotherReusesOneThread) {
    RequestThreads threads(longLinger);
    std::set<std::thread::id> used;
    for (int i = 0; i < 5; ++i) {
        threads.start([&used] { used.insert(std::this_thread::get_id()); });
        ASSERT_TRUE(threads.waitIdle(bound));
    }
    EXPECT_EQ(used.size(), 1u);
    EXPECT_NE(*used.begin(), std::this_thread::get_id());
    EXPECT_EQ(threads.threadsStarted(), 1u);
}

TEST(RequestThreads, ABurstRunsAtOnceOnWaitingThreadsAndGrowsOnlyWhenNoneWaits) {
    RequestThreads threads(longLinger);
    const auto first = runTogether(threads, 8);
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(threads.threadsStarted(), 8u);

    // The same burst again: each piece gets a waiting thread of its own.
    const auto second = runTogether(threads, 8);
    EXPECT_EQ(second, first);
    EXPECT_EQ(threads.threadsStarted(), 8u);

    // A larger one: the waiting threads and as many new ones as needed.
    const auto third = runTogether(threads, 12);
    EXPECT_EQ(third.size(), 12u);
    EXPECT_EQ(threads.threadsStarted(), 12u);
}

TEST(RequestThreads, FinishedWorkReleasesWhatItHeldWhileItsThreadWaits) {
    RequestThreads threads(longLinger);
    auto held = std::make_shared<int>(1);
    threads.start([held] {});
    ASSERT_TRUE(threads.waitIdle(bound));
    EXPECT_EQ(held.use_count(), 1);
}

TEST(RequestThreads, JoinAllEndsWaitingThreadsAndTheSetServesAgain) {
    RequestThreads threads(longLinger);
    runTogether(threads, 3);
    threads.joinAll();  // returns although the threads would wait an hour

    bool ran = false;
    threads.start([&ran] { ran = true; });
    threads.joinAll();
    EXPECT_TRUE(ran);
    EXPECT_EQ(threads.threadsStarted(), 4u);  // the ended threads were not handed the work
}

}  // namespace
