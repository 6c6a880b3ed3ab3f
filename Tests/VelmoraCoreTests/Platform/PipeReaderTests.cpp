// The one read loop for child output, with real children: what a collector
// keeps at its limit, that reading goes on past it, how close ends reading
// that does not end by itself, the orderly stop of a child, and writes to a
// child's input that never raise SIGPIPE.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/ChildProcess.hpp"
#include "Platform/PipeCollector.hpp"
#include "Platform/PipeReader.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;
using test::eventually;

// Far enough away that a close which waits for it fails the test by its time-out.
constexpr auto kFarAway = std::chrono::hours(1);

ChildProcess::Request pipeShell(const std::string& script, std::vector<std::string> args = {}) {
    std::vector<std::string> all{"-c", script, "sh"};
    all.insert(all.end(), args.begin(), args.end());
    return {"/bin/sh",
            all,
            {{"PATH", "/usr/bin:/bin"}},
            std::nullopt,
            ChildProcess::Output::pipe,
            ChildProcess::Output::pipe};
}

TEST(PipeCollector, KeepsChunksWhileBelowItsLimit) {
    // The child prints one argument per chunk and waits for a line on its
    // input before the next one, so each chunk is read on its own.
    const std::string script = "for c in \"$@\"; do printf '%s' \"$c\"; read gate || exit 0; done";
    struct Case {
        size_t limit;
        std::vector<size_t> chunks;
        size_t kept;
    };
    const std::vector<Case> cases{
        {10, {100}, 100},        // the chunk that crosses the limit is kept whole
        {10, {10, 5}, 10},       // a full buffer drops the next chunk
        {10, {4, 100, 7}, 104},  // below the limit, then past it: later chunks are dropped
        {0, {100}, 0},           // a limit of 0 keeps nothing
    };
    for (const auto& c : cases) {
        std::vector<std::string> chunks;
        for (size_t size : c.chunks)
            chunks.push_back(std::string(size, static_cast<char>('a' + chunks.size())));
        auto request = pipeShell(script, chunks);
        request.standardInput = ChildProcess::Input::pipe;
        ChildProcess child(request);
        PipeCollector collector(child.takeStandardOutput(), c.limit);
        size_t held = 0;
        for (const auto& chunk : chunks) {
            // A kept chunk must be in before the next one is written.
            const size_t expected = held < c.limit ? held + chunk.size() : held;
            ASSERT_TRUE(eventually([&] { return collector.data().size() == expected; })) << c.limit;
            held = expected;
            child.writeInput("\n");
        }
        child.closeInput();
        collector.close(Clock::now() + kFarAway);
        EXPECT_TRUE(collector.reachedEnd());
        std::string expectedData;
        for (const auto& chunk : chunks) {
            if (expectedData.size() < c.limit) expectedData += chunk;
        }
        EXPECT_EQ(collector.data(), expectedData) << c.limit;
        EXPECT_EQ(collector.data().size(), c.kept) << c.limit;
        EXPECT_EQ(child.reap(), 0);
    }
}

TEST(PipeCollector, ReadsOnPastItsLimitSoTheChildRunsToItsEnd) {
    ChildProcess child(pipeShell("head -c 20000000 /dev/zero; echo done >&2"));
    PipeCollector out(child.takeStandardOutput(), 1 << 20);
    PipeCollector err(child.takeStandardError(), 1 << 20);
    out.close(Clock::now() + kFarAway);
    err.close(Clock::now() + kFarAway);
    EXPECT_TRUE(out.reachedEnd());
    EXPECT_GE(out.data().size(), size_t{1} << 20);
    EXPECT_LT(out.data().size(), (size_t{1} << 20) + PipeReader::chunkSize);
    EXPECT_EQ(err.data(), "done\n");
    EXPECT_EQ(child.reap(), 0);
}

TEST(PipeReader, HandsOverEveryChunkInOrderThenEndsOnce) {
    ChildProcess child(pipeShell("printf one; printf two >&2; printf three"));
    std::string seen;
    int ends = 0;
    {
        PipeReader reader(
            child.takeStandardOutput(), [&](std::string_view chunk) { seen += chunk; }, [&] { ++ends; });
        // The stream has ended: close returns once every chunk is handed over.
        reader.close(Clock::now() + kFarAway);
        EXPECT_TRUE(reader.ended());
        EXPECT_TRUE(reader.reachedEnd());
        EXPECT_EQ(seen, "onethree");
        reader.close(Clock::now() + kFarAway);  // a second close returns at once
    }
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(child.reap(), 0);
}

TEST(PipeReader, WithoutADescriptorEndsAtOnce) {
    int ends = 0;
    PipeReader reader(
        FileDescriptor(), [](std::string_view) { FAIL() << "nothing to read"; }, [&] { ++ends; });
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(reader.ended());
    reader.close(Clock::now() + kFarAway);
}

TEST(PipeReader, CloseGivesUpOnAStreamAGrandchildHoldsOpen) {
    // The shell leaves a sleeping grandchild that holds standard output open
    // and tells its process id.
    ChildProcess child(pipeShell("sleep 300 & echo $!"));
    ASSERT_TRUE(child.waitForExit(std::chrono::minutes(1)));
    EXPECT_EQ(child.reap(), 0);
    PipeCollector collector(child.takeStandardOutput(), 1 << 20);
    ASSERT_TRUE(eventually([&] { return collector.data().find('\n') != std::string::npos; }));
    collector.close(Clock::now() + std::chrono::milliseconds(100));
    EXPECT_FALSE(collector.reachedEnd());  // cancelled, not ended
    const pid_t grandchild = static_cast<pid_t>(std::stol(collector.data()));
    EXPECT_EQ(kill(grandchild, 0), 0) << "still holds the pipe";
    collector.close(Clock::now() + kFarAway);  // a second close returns at once
    kill(grandchild, SIGKILL);
}

TEST(ChildProcessStop, LeavesAnExitedChildAloneAndKillsOneThatIgnoresTheRequest) {
    ChildProcess exited(pipeShell("exit 5"));
    ASSERT_TRUE(exited.waitForExit(std::chrono::minutes(1)));
    EXPECT_TRUE(ChildProcess::stop(exited, std::chrono::seconds(30)));
    EXPECT_EQ(exited.reap(), 5);  // its own status: neither TERM nor KILL ended it

    ChildProcess stubborn(pipeShell("trap '' TERM; echo ready; exec sleep 300"));
    PipeCollector ready(stubborn.takeStandardOutput(), 64);
    ASSERT_TRUE(eventually([&] { return ready.data() == "ready\n"; }));
    EXPECT_TRUE(ChildProcess::stop(stubborn, std::chrono::milliseconds(200)));
    EXPECT_EQ(stubborn.reap(), SIGKILL);

    ChildProcess polite(pipeShell("exec sleep 300"));
    EXPECT_TRUE(ChildProcess::stop(polite, std::chrono::seconds(30)));
    EXPECT_EQ(polite.reap(), SIGTERM);
}

TEST(ChildProcessInput, WritesReachTheChildAndAClosedInputFailsWithoutSIGPIPE) {
    auto request = pipeShell("head -c 5");
    request.standardInput = ChildProcess::Input::pipe;
    ChildProcess reader(request);
    PipeCollector out(reader.takeStandardOutput(), 64);
    EXPECT_TRUE(reader.writeInput("hello"));
    out.close(Clock::now() + kFarAway);
    EXPECT_EQ(out.data(), "hello");
    EXPECT_EQ(reader.reap(), 0);

    request = pipeShell("exec 0<&-; echo closed; exec sleep 300");
    request.standardInput = ChildProcess::Input::pipe;
    ChildProcess closer(request);
    PipeCollector said(closer.takeStandardOutput(), 64);
    ASSERT_TRUE(eventually([&] { return said.data() == "closed\n"; }));
    // SIGPIPE's default would end this test program here.
    EXPECT_FALSE(closer.writeInput("never read\n"));
    sigset_t pending;
    sigemptyset(&pending);
    sigpending(&pending);
    EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
    closer.closeInput();
    EXPECT_FALSE(closer.writeInput("x"));

    ChildProcess noInput(pipeShell("true"));
    EXPECT_FALSE(noInput.writeInput("x"));
    EXPECT_EQ(noInput.reap(), 0);
}

}  // namespace
}  // namespace velmora
