/*
 * Runs small shell scripts to check what a child process inherits, how its end is reported and how
 * a failed start shows. Output is drained through a collector with a deadline before the child is
 * reaped, so a hanging child fails the test instead of blocking it.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

#include "Platform/ChildProcess.hpp"
#include "Platform/PipeCollector.hpp"

namespace velmora {
namespace {

// The fields are filled by position, so their order in Request matters. PATH is the whole
// environment, just enough for the shell to find env, ls and sleep.
ChildProcess::Request shell(const std::string& script) {
    return {"/bin/sh",
            {"-c", script},
            {{"PATH", "/usr/bin:/bin"}},
            std::nullopt,
            ChildProcess::Output::pipe,
            ChildProcess::Output::pipe};
}

TEST(ChildProcess, SeesExactlyTheGivenEnvironmentAndWorkingFolder) {
    auto request = shell("env; pwd");
    request.environment["ONLY"] = "this";
    request.workingDirectory = "/tmp";
    ChildProcess child(request);
    PipeCollector collector(child.takeStandardOutput(), 1 << 20);
    collector.close(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    // Passing the deadline would leave partial output, so the text is examined only after the end
    // was reached.
    ASSERT_TRUE(collector.reachedEnd());
    EXPECT_EQ(child.reap(), 0);
    const std::string out = collector.data();
    EXPECT_NE(out.find("ONLY=this\n"), std::string::npos);
    EXPECT_EQ(out.find("HOME="), std::string::npos);
    // The newlines on both sides demand a line of its own, so a variable whose value ends in /tmp
    // does not count.
    EXPECT_NE(out.find("\n/tmp\n"), std::string::npos);
}

TEST(ChildProcess, DescriptorsOfTheParentDoNotReachTheChild) {
    ChildProcess child(shell("ls /proc/self/fd"));
    PipeCollector collector(child.takeStandardOutput(), 1 << 20);
    collector.close(std::chrono::steady_clock::now() + std::chrono::seconds(10));
    ASSERT_TRUE(collector.reachedEnd());
    child.reap();
    // 0, 1, 2 and the one ls opens for the listing.
    EXPECT_EQ(collector.data(), "0\n1\n2\n3\n");
}

TEST(ChildProcess, ASignalAfterReapingReachesNobody) {
    ChildProcess first(shell("exit 4"));
    ASSERT_TRUE(first.waitForExit(std::chrono::seconds(10)));
    EXPECT_EQ(first.reap(), 4);
    EXPECT_TRUE(first.reaped());
    first.signal(SIGKILL);  // names the reaped child only: a no-op
    // The exit status is remembered, so reaping again returns it without another wait.
    EXPECT_EQ(first.reap(), 4);

    ChildProcess second(shell("sleep 30"));
    EXPECT_FALSE(second.waitForExit(std::chrono::milliseconds(50)));
    second.signal(SIGTERM);
    ASSERT_TRUE(second.waitForExit(std::chrono::seconds(10)));
    // A child ended by a signal reports the bare signal number, not the shell's 128 plus the
    // number.
    EXPECT_EQ(second.reap(), SIGTERM);
}

TEST(ChildProcess, StartFailureThrows) {
    auto request = shell("true");
    request.executable = "/nonexistent/program";
    // The braces matter: with parentheses the statement would declare a variable named request
    // instead of starting a child.
    EXPECT_THROW(ChildProcess{request}, std::system_error);
}

}  // namespace
}  // namespace velmora
