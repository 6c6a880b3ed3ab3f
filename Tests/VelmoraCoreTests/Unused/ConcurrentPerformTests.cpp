// Parallel loops: every index once, on no more threads than asked or cores.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "Unused/ConcurrentPerform.hpp"

namespace velmora {
namespace {

std::size_t cores() {
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

// Runs `count` bodies that each keep their thread a little while and returns
// how many distinct threads ran them.
std::size_t threadsUsed(std::size_t count, std::optional<std::size_t> width) {
    std::mutex lock;
    std::set<std::thread::id> ids;
    concurrentPerform(
        count,
        [&](std::size_t) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
            while (std::chrono::steady_clock::now() < until) {
            }
            std::lock_guard guard(lock);
            ids.insert(std::this_thread::get_id());
        },
        width);
    return ids.size();
}

TEST(ConcurrentPerform, RunsEveryIndexExactlyOnce) {
    for (const std::size_t count : {0u, 1u, 7u, 1000u}) {
        std::vector<std::atomic<int>> runs(count);
        concurrentPerform(count, [&](std::size_t i) { ++runs[i]; });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i].load(), 1) << "index " << i << " of " << count;
    }
}

TEST(ConcurrentPerform, WidthIsAnUpperBoundUnderTheCoreCount) {
    // A width above the machine's cores starts no more threads than cores.
    EXPECT_LE(threadsUsed(64 * cores(), 4 * cores()), cores());
    // A width below them is kept, and one index never needs a second thread.
    EXPECT_LE(threadsUsed(64, 2), 2u);
    EXPECT_EQ(threadsUsed(1, 8), 1u);
    EXPECT_EQ(threadsUsed(5, 1), 1u);
}

}  // namespace
}  // namespace velmora
