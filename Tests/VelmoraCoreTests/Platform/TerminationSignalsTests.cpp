/*
 * Sends real signals to the test process while a TerminationSignals object is alive, and checks
 * the callback, the remembered first signal, the restored handlers and the exit statuses.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "Platform/TerminationSignals.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

// Returns the handler as a function pointer; a null new action makes sigaction report the current
// one without changing it.
void (*currentHandler(int signal))(int) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

}  // namespace

// A signal sent to the process reaches the callback off the signal context,
// and the handlers that were there before come back afterwards.
TEST(TerminationSignals, CatchesSigintAndSigtermAndRestoresTheHandlersBefore) {
    const auto sigintBefore = currentHandler(SIGINT);
    const auto sigtermBefore = currentHandler(SIGTERM);
    std::atomic<int> calls{0};
    std::vector<int> seen;
    std::mutex lock;
    {
        TerminationSignals signals([&](int signal) {
            std::lock_guard guard(lock);
            seen.push_back(signal);
            // Counted after the push, so a waiter that sees the count also finds the entry.
            ++calls;
        });
        EXPECT_FALSE(signals.caught());
        ASSERT_EQ(kill(getpid(), SIGTERM), 0);
        // Waiting here fixes the order; two signals pending together could arrive either way
        // round.
        ASSERT_TRUE(test::eventually([&] { return calls.load() == 1; }));
        ASSERT_EQ(kill(getpid(), SIGINT), 0);
        ASSERT_TRUE(test::eventually([&] { return calls.load() == 2; }));
        EXPECT_EQ(signals.caught(), SIGTERM);  // the first one counts
    }
    EXPECT_EQ(seen, (std::vector<int>{SIGTERM, SIGINT}));
    EXPECT_EQ(currentHandler(SIGINT), sigintBefore);
    EXPECT_EQ(currentHandler(SIGTERM), sigtermBefore);
    // 128 plus the signal number: 128 + 2 and 128 + 15.
    EXPECT_EQ(TerminationSignals::exitStatus(SIGINT), 130);
    EXPECT_EQ(TerminationSignals::exitStatus(SIGTERM), 143);
}
