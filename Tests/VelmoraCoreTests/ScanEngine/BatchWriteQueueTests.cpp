#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

#include "ScanEngine/BatchWriteQueue.hpp"

namespace velmora {
namespace {

TEST(BatchWriteQueue, RunsWritesInQueueOrderAndDrainWaitsForAll) {
    std::vector<int> order;
    BatchWriteQueue queue(2);
    for (int i = 0; i < 50; ++i) queue.push([&order, i] { order.push_back(i); });
    queue.drain();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(BatchWriteQueue, DestructorRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        BatchWriteQueue queue(4);
        for (int i = 0; i < 4; ++i) queue.push([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 4);
}

TEST(BatchWriteQueue, PushWaitsWhileTheQueueIsFull) {
    BatchWriteQueue queue(1);
    std::latch started(1);
    std::latch release(1);
    queue.push([&] {
        started.count_down();
        release.wait();
    });
    started.wait();          // the first write runs and holds the writer
    queue.push([] {});       // fills the one free place
    std::atomic<bool> thirdQueued{false};
    std::jthread pusher([&] {
        queue.push([] {});
        thirdQueued = true;
    });
    // The writer is held, so the third push cannot have gone through.
    EXPECT_FALSE(thirdQueued.load());
    release.count_down();
    pusher.join();
    queue.drain();
    EXPECT_TRUE(thirdQueued.load());
}

}  // namespace
}  // namespace velmora
