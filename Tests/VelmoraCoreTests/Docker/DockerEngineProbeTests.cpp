// The engine probe's decisions with a scripted fake runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Docker/DockerEngineProbe.hpp"
#include "FakeDockerEngine.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Builds a version answer as one line of JSON for the fake runner. Both values are spliced in
// unescaped, so a quote or backslash in them would break the JSON. The default API version is one
// for which the probe goes on to ask for disk usage; UsageFailures passes 1.24 to get the "too
// old" branch.
std::string versionJSON(const std::string& platform, const std::string& api = "1.45") {
    return R"({"Server":{"ApiVersion":")" + api + R"(","Platform":{"Name":")" + platform + R"("}}})";
}

// One JSON object per line, as `system df` prints with this format. The raw string needs the
// delimiter j because "(50%)" followed by a quote would end a plain R"( literal early.
const char* kUsage = R"j({"Type":"Images","TotalCount":"2","Active":"1","Size":"2GB","Reclaimable":"1GB (50%)"}
{"Type":"Build Cache","TotalCount":"1","Active":"0","Size":"1GB","Reclaimable":"1GB"})j";

// Fixture with a temporary home, a fake docker file and a runner that starts no process. A test
// leaves the socket files it wants, scripts `answers`, calls probe().check() and then reads
// `calls` and `timeouts`, which record each command in order. A command without a scripted answer
// comes back as nullopt, which the probe takes as "docker could not start".
class DockerEngineProbeTest : public ::testing::Test {
protected:
    // Creates the folder for the own socket but no socket, so a test starts with nothing to
    // connect to and adds what it needs.
    void SetUp() override {
        fs::create_directories(home.path() / ".docker/run");
        fs::create_directories(home.path() / "bin");
        test::writeFile(home.path() / "bin/docker", "");
        // The file is empty because it is never run, but the locator's filter in probe() calls
        // isExecutableFile, so it needs the execute bit to be found.
        fs::permissions(home.path() / "bin/docker", fs::perms::owner_all);
        own = (home.path() / ".docker/run/docker.sock").string();
        shared = (home.path() / "shared.sock").string();
    }

    // Builds a new probe from the fixture's present state. `rules` is copied here, so it must be
    // set before the call, while `answers` is read later, when a command runs. The runner holds
    // `this`, so the probe must not outlive the fixture.
    DockerEngineProbe probe(bool withDocker = true) {
        // The "none" folder is never created, so without docker the search has nothing to find.
        std::string bin = withDocker ? (home.path() / "bin").string() : (home.path() / "none").string();
        ToolLocator locator(home.path().string(), [bin] { return std::vector<std::string>{bin}; },
                            // Only the fake docker counts, not one installed on this machine.
                            [withDocker, bin](const std::string& path) {
                                // The slash after bin keeps a sibling folder such as "bin2" from
                                // matching the prefix.
                                return withDocker && path.starts_with(bin + "/") && ToolLocator::isExecutableFile(path);
                            },
                            [](const std::string&) { return std::vector<std::string>{}; });
        DockerEngineProbe made(
            home.path().string(), locator,
            [this](const std::string&, const Args& args,
                   double timeout) -> std::optional<DockerCommandOutput> {
                calls.push_back(args);
                timeouts.push_back(timeout);
                const std::string key = args[1] + " " + args[2];
                auto it = answers.find(key);
                if (it == answers.end()) return std::nullopt;
                return it->second;
            },
            shared, 4, 12);
        made.rules = rules;
        return made;
    }

    std::string docker() const { return (home.path() / "bin/docker").string(); }

    test::TempDir home;
    // The cases above the Linux ones name the macOS places.
    const PlatformPathRules* rules = &PlatformPathRules::macOS();
    std::string own;
    std::string shared;
    std::map<std::string, DockerCommandOutput> answers;  // by "host command"
    std::vector<Args> calls;
    std::vector<double> timeouts;
};

// Without a docker binary the probe runs nothing, yet still names the own socket as fallback, even
// though no file exists there.
TEST_F(DockerEngineProbeTest, NotInstalledKeepsTheFallbackHost) {
    auto check = probe(false).check();
    EXPECT_EQ(check.state, DockerEngineState::notInstalled());
    EXPECT_EQ(check.fallbackHost, "unix://" + own);
    EXPECT_TRUE(calls.empty());
}

// Docker is found but there is no socket file, which counts as a stopped daemon. The next test has
// the file and gets a different state.
TEST_F(DockerEngineProbeTest, NoSocketIsDaemonDown) {
    auto check = probe().check();
    EXPECT_EQ(check.state, DockerEngineState::daemonDown(docker()));
    EXPECT_EQ(check.fallbackHost, "unix://" + own);
}

TEST_F(DockerEngineProbeTest, ASocketButNoStartIsCannotStart) {
    test::leaveDeadSocket(own);
    auto check = probe().check();
    EXPECT_EQ(check.state, DockerEngineState::cannotStart(docker()));
    // `answers` is empty, so the version command yields nullopt; one such failure settles the
    // state and no further command follows.
    EXPECT_EQ(calls.size(), 1u);
}

// The full path of a healthy engine: version first, then disk usage, then buildx, all on the same
// host.
TEST_F(DockerEngineProbeTest, DesktopAnswerReadsUsageAndTriesBuildx) {
    test::leaveDeadSocket(own);
    const std::string host = "unix://" + own;
    answers[host + " version"] = {0, versionJSON("Docker Desktop 4.30"), "", false};
    answers[host + " system"] = {0, kUsage, "", false};
    answers[host + " buildx"] = {0, "github.com/docker/buildx v0.14", "", false};
    auto check = probe().check();
    ASSERT_EQ(check.state.kind, DockerEngineState::Kind::running);
    EXPECT_FALSE(check.fallbackHost);
    EXPECT_TRUE(check.state.engine()->buildx);
    // "1GB (50%)" reads as 1,000,000,000: units are powers of 1000 and the percentage is cut off.
    EXPECT_EQ(check.state.engine()->usage.images->reclaimableBytes, 1'000'000'000);
    EXPECT_EQ(calls[1], (Args{"-H", host, "system", "df", "--format", "{{json .}}"}));
    // The longer timeout goes to `system df` alone; version and buildx get the short one.
    EXPECT_EQ(timeouts, (std::vector<double>{4, 12, 4}));
}

// The own socket answers with a platform name that is not Docker Desktop, so the state carries
// that name and no fallback host is offered. The single call is the version question on the own
// socket.
TEST_F(DockerEngineProbeTest, AnotherEngineOnTheOwnSocketDropsTheFallbackAndTheSharedSocketWins) {
    test::leaveDeadSocket(own);
    test::leaveDeadSocket(shared);
    answers["unix://" + own + " version"] = {0, versionJSON("OrbStack"), "", false};
    auto check = probe().check();
    // The shared socket lies outside Docker Desktop's folders: no command runs for it.
    EXPECT_EQ(check.state, DockerEngineState::otherEngine(docker(), "OrbStack"));
    EXPECT_FALSE(check.fallbackHost);
    EXPECT_EQ(calls.size(), 1u);
}

// The version answer is good in each case, so the engine is known and its host is kept, but the
// usage cannot be shown and `reason` says why.
TEST_F(DockerEngineProbeTest, UsageFailures) {
    test::leaveDeadSocket(own);
    const std::string host = "unix://" + own;
    struct Case {
        std::string api;
        std::optional<DockerCommandOutput> df;
        std::string reason;
    };
    // An absent `df` means that no usage answer is scripted. The "12 s" in the timeout text comes
    // from the second timeout given to the probe. From error output the last line that is not
    // blank is taken and trimmed, so "first\n  last line  \n\n" gives "last line"; with no error
    // output the exit status is named instead.
    const std::vector<Case> cases = {
        {"1.24", std::nullopt, "This Docker is too old to report its disk usage."},
        {"1.45", std::nullopt, "docker could not start."},
        {"1.45", DockerCommandOutput{-1, "", "", true},
         "Docker took too long to report its disk usage (over 12 s). Check again."},
        {"1.45", DockerCommandOutput{1, "", "first\n  last line  \n\n", false}, "last line"},
        {"1.45", DockerCommandOutput{2, "", "", false}, "docker system df exited with status 2."},
        {"1.45", DockerCommandOutput{0, "nothing", "", false}, "Docker's disk usage could not be read."},
    };
    for (const auto& c : cases) {
        // Clearing keeps one case's usage answer from reaching a later case that relies on having
        // none.
        answers.clear();
        answers[host + " version"] = {0, versionJSON("Docker Desktop", c.api), "", false};
        if (c.df) answers[host + " system"] = *c.df;
        auto state = probe().check().state;
        EXPECT_EQ(state.kind, DockerEngineState::Kind::noBreakdown) << c.reason;
        EXPECT_EQ(state.reason, c.reason);
        EXPECT_EQ(state.host, host);
    }
}

// A command that succeeds with unreadable output proves that something answered, so it is an
// unknown engine. A failed or timed-out command proves no engine, so it is a stopped daemon.
TEST_F(DockerEngineProbeTest, UnparsableAnswers) {
    test::leaveDeadSocket(own);
    const std::string host = "unix://" + own;
    answers[host + " version"] = {0, "hello", "", false};
    EXPECT_EQ(probe().check().state, DockerEngineState::otherEngine(docker(), "an unknown engine"));
    answers[host + " version"] = {1, "", "Cannot connect", false};
    EXPECT_EQ(probe().check().state, DockerEngineState::daemonDown(docker()));
    answers[host + " version"] = {-1, "", "", true};
    EXPECT_EQ(probe().check().state, DockerEngineState::daemonDown(docker()));
}

// Docker Desktop for Linux: its socket under ~/.docker/desktop, and the one
// under ~/.docker/run where that exists.
class DockerEngineProbeLinuxTest : public DockerEngineProbeTest {
protected:
    // The base setup comes first because it makes the home's folders. The table is switched here,
    // before a test calls probe(), which copies it.
    void SetUp() override {
        DockerEngineProbeTest::SetUp();
        rules = &PlatformPathRules::system();
        fs::create_directories(home.path() / ".docker/desktop");
        desktop = (home.path() / ".docker/desktop/docker.sock").string();
    }
    std::string desktop;
};

// Walks through the choice of path: neither socket exists gives the desktop one, only the run
// socket gives that one, both give the desktop one again.
TEST_F(DockerEngineProbeLinuxTest, TheDesktopSocketIsTheLinuxOneUnlessOnlyTheOtherExists) {
    EXPECT_EQ(probe(false).check().fallbackHost, "unix://" + desktop);
    EXPECT_EQ(probe().check(),
              (DockerEngineProbe::Check{DockerEngineState::daemonDown(docker()), "unix://" + desktop}));
    test::leaveDeadSocket(own);
    EXPECT_EQ(DockerEngineProbe::desktopSocket(home.path().string()), own);
    EXPECT_EQ(probe(false).check().fallbackHost, "unix://" + own);
    test::leaveDeadSocket(desktop);
    EXPECT_EQ(DockerEngineProbe::desktopSocket(home.path().string()), desktop);
    // The macOS table knows only ~/.docker/run/docker.sock.
    EXPECT_EQ(DockerEngineProbe::desktopSocket(home.path().string(), PlatformPathRules::macOS()), own);
}

TEST_F(DockerEngineProbeLinuxTest, DockerDesktopAnswersOnItsLinuxSocket) {
    test::leaveDeadSocket(desktop);
    test::leaveDeadSocket(shared);
    const std::string host = "unix://" + desktop;
    answers[host + " version"] = {0, versionJSON("Docker Desktop 4.30.0 (149282)"), "", false};
    answers[host + " system"] = {0, kUsage, "", false};
    auto check = probe().check();
    ASSERT_EQ(check.state.kind, DockerEngineState::Kind::running);
    EXPECT_EQ(check.state.engine()->host, host);
    EXPECT_FALSE(check.fallbackHost);
    EXPECT_EQ(calls[0], (Args{"-H", host, "version", "--format", "{{json .}}"}));
}

// The desktop socket is asked first and has no scripted answer, so the probe moves on to the run
// socket, which is running. One silent socket must not end the search.
TEST_F(DockerEngineProbeLinuxTest, BothOwnSocketsAreAskedInOrderAndALinkBetweenThemOnce) {
    test::leaveDeadSocket(desktop);
    test::leaveDeadSocket(own);
    answers["unix://" + own + " version"] = {0, versionJSON("Docker Desktop 4.30"), "", false};
    answers["unix://" + own + " system"] = {0, kUsage, "", false};
    auto check = probe().check();
    ASSERT_EQ(check.state.kind, DockerEngineState::Kind::running);
    EXPECT_EQ(check.state.engine()->host, "unix://" + own);
    // Guards the two index reads below, which would run past the end if only one socket had been
    // asked.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0][1], "unix://" + desktop);
    EXPECT_EQ(calls[1][1], "unix://" + own);

    // Calls add up over several checks, so they are cleared to count the second check alone.
    // Without answers neither path can succeed, and a link to the same socket must not cause a
    // second question.
    calls.clear();
    answers.clear();
    fs::remove(own);
    fs::create_symlink(desktop, own);
    EXPECT_EQ(probe().check().state, DockerEngineState::cannotStart(docker()));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DockerEngineProbeLinuxTest, ThePlainEngineOnTheSharedSocketIsAnotherEngine) {
    // A system Docker Engine on the shared socket, Docker Desktop not there:
    // that socket lies outside Docker Desktop's folders and is never asked.
    test::leaveDeadSocket(shared);
    // This answer is a trap: had the probe asked the shared socket, the name would come from here
    // and `calls` would not be empty.
    answers["unix://" + shared + " version"] = {0, versionJSON("Docker Engine - Community"), "", false};
    auto check = probe().check();
    EXPECT_EQ(check.state, DockerEngineState::otherEngine(docker(), "another engine"));
    EXPECT_TRUE(calls.empty());
    // A prune prepared now would name Docker Desktop's own socket, never the shared one.
    EXPECT_EQ(check.fallbackHost, "unix://" + desktop);

    // Docker Desktop's socket that is a link to the shared one belongs to that engine.
    fs::create_symlink(shared, desktop);
    calls.clear();
    check = probe().check();
    EXPECT_EQ(check.state, DockerEngineState::otherEngine(docker(), "another engine"));
    // The own path now leads to the other engine, so offering it as a fallback would aim a prune
    // at that engine.
    EXPECT_FALSE(check.fallbackHost);
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace velmora
