// The test support's way of running programs: it must neither hang on a
// child that talks a lot before it listens nor wait forever for one that
// never ends, since every front-end test relies on it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "TestSupport.hpp"

namespace velmora {
namespace {

TEST(RunProgram, WritesInputWhileBothOutputsAreRead) {
    // The child fills both output pipes before it reads any input, and the
    // input is larger than a pipe holds: only reading while writing finishes.
    const std::string input(1 << 20, 'i');
    const auto result = test::runProgram(
        "/bin/sh", {"-c", "head -c 300000 /dev/zero; head -c 300000 /dev/zero >&2; wc -c"}, {}, input,
        std::chrono::seconds(60));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.size(), 300000u);
    EXPECT_EQ(result.out.size(), 300000u + std::to_string(input.size()).size() + 1);
    EXPECT_TRUE(result.out.ends_with(std::to_string(input.size()) + "\n"));
}

TEST(RunProgram, AChildThatStopsReadingEndsTheInputWithoutASignal) {
    const auto result =
        test::runProgram("/bin/sh", {"-c", "exec 0<&-; echo closed"}, {}, std::string(1 << 20, 'i'));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "closed\n");
}

TEST(RunProgram, AChildStillRunningAtTheTimeOutIsKilled) {
    test::TempDir dir;
    const auto pidFile = dir / "child.pid";
    const auto result = test::runProgram(
        "/bin/sh", {"-c", "echo $$ > '" + pidFile.string() + "'; exec sleep 30"}, {}, std::nullopt,
        std::chrono::milliseconds(300));
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.exitCode, -1);
    EXPECT_FALSE(test::processRuns(pidFile));
}

}  // namespace
}  // namespace velmora
