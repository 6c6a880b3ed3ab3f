// The docker runner with fake docker executables: time-outs, the kill after
// the grace period, output caps, a pipe held open by a left-behind process,
// and the environment a docker child sees.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "Platform/DockerCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class DockerCommandTest : public ::testing::Test {
protected:
    std::string fakeDocker(const std::string& script) {
        const auto path = dir.path() / "bin" / "docker";
        test::writeFile(path, "#!/bin/sh\n" + script + "\n");
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }

    ToolLocator locator() const {
        return ToolLocator(dir.path().string(), [] { return std::vector<std::string>{"/usr/bin", "/bin"}; },
                           &ToolLocator::isExecutableFile);
    }

    test::TempDir dir;
};

TEST_F(DockerCommandTest, CapturesBothStreamsAndTheStatus) {
    auto docker = fakeDocker("printf 'out %s' \"$1\"; printf 'bad \\377 byte' >&2; exit 3");
    auto output = DockerCommand::run(docker, {"a b"}, 10, locator());
    ASSERT_TRUE(output);
    EXPECT_EQ(*output, (DockerCommandOutput{3, "out a b", "bad \xEF\xBF\xBD byte", false}));
}

TEST_F(DockerCommandTest, RemovesRedirectingVariablesAndSetsTheToolPath) {
    auto docker = fakeDocker("echo \"host=${DOCKER_HOST-unset} ctx=${DOCKER_CONTEXT-unset} "
                             "builder=${BUILDX_BUILDER-unset} keep=${KEEP_ME}\"; echo \"$PATH\" >&2");
    test::ScopedEnv host("DOCKER_HOST", "tcp://elsewhere:2375");
    test::ScopedEnv context("DOCKER_CONTEXT", "other");
    test::ScopedEnv builder("BUILDX_BUILDER", "remote");
    test::ScopedEnv keep("KEEP_ME", "yes");
    auto output = DockerCommand::run(docker, {}, 10, locator());
    ASSERT_TRUE(output);
    EXPECT_EQ(output->stdout, "host=unset ctx=unset builder=unset keep=yes\n");
    EXPECT_TRUE(output->stderr.starts_with((dir.path() / "bin").string() + ":")) << output->stderr;
}

TEST_F(DockerCommandTest, AMissingExecutableGivesNoOutput) {
    EXPECT_FALSE(DockerCommand::run((dir.path() / "nothing").string(), {}, 10, locator()));
}

TEST_F(DockerCommandTest, TimeOutMarksTheOutputAndKillsAChildThatIgnoresTermination) {
    // SIGTERM stays ignored across exec, so only the kill after the grace ends it.
    const std::string pidFile = (dir.path() / "child.pid").string();
    auto docker = fakeDocker("trap '' TERM\necho $$ > '" + pidFile + "'\necho started\nexec sleep 30");
    auto output = DockerCommand::run(docker, {}, 0.3, locator());
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->timedOut);
    EXPECT_EQ(output->status, -1);
    EXPECT_EQ(output->stdout, "started\n");
    // Gone (killed and reaped) when the call returns, long before its 30 s.
    EXPECT_FALSE(test::processRuns(pidFile));
}

TEST_F(DockerCommandTest, ATimedOutChildThatEndsOnTerminationStillCountsAsTimedOut) {
    auto docker = fakeDocker("exec sleep 30");
    auto output = DockerCommand::run(docker, {}, 0.2, locator());
    ASSERT_TRUE(output);
    EXPECT_TRUE(output->timedOut);
    EXPECT_EQ(output->status, -1);
}

TEST_F(DockerCommandTest, OutputBeyondTheLimitIsDrainedAndDropped) {
    // 8 MiB on standard output and 3 MiB on standard error: the child is never
    // blocked, and each stream is kept up to its limit plus at most one chunk.
    auto docker = fakeDocker("head -c 3145728 /dev/zero >&2; head -c 8388608 /dev/zero; echo done >&2");
    auto output = DockerCommand::run(docker, {}, 30, locator());
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->timedOut);
    EXPECT_EQ(output->status, 0);
    EXPECT_GE(output->stdout.size(), DockerCommand::stdoutLimit);
    EXPECT_LE(output->stdout.size(), DockerCommand::stdoutLimit + 65536);
    EXPECT_GE(output->stderr.size(), DockerCommand::stderrLimit);
    EXPECT_LE(output->stderr.size(), DockerCommand::stderrLimit + 65536);
}

TEST_F(DockerCommandTest, AProcessLeftHoldingThePipeDoesNotHoldTheCaller) {
    // The child exits at once; the process it leaves behind keeps stdout open.
    const std::string pidFile = (dir.path() / "leftover.pid").string();
    auto docker = fakeDocker("echo before\nsleep 20 &\necho $! > '" + pidFile + "'\nexit 0");
    auto output = DockerCommand::run(docker, {}, 10, locator());
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->timedOut);
    EXPECT_EQ(output->status, 0);
    EXPECT_EQ(output->stdout, "before\n");
    // The call returned while the left-behind process still held the pipe.
    EXPECT_TRUE(test::processRuns(pidFile));
    ::kill(static_cast<pid_t>(std::stol(test::readFile(pidFile))), SIGKILL);
}

TEST(DockerCommandScrub, RemovesOnlyTheRedirectingVariables) {
    ProcessEnvironment environment{{"DOCKER_HOST", "x"}, {"DOCKER_CONTEXT", "y"}, {"BUILDX_BUILDER", "z"},
                                   {"DOCKER_CONFIG", "kept"}, {"PATH", "/bin"}};
    DockerCommand::scrub(environment);
    EXPECT_EQ(environment, (ProcessEnvironment{{"DOCKER_CONFIG", "kept"}, {"PATH", "/bin"}}));
}

}  // namespace
}  // namespace velmora
