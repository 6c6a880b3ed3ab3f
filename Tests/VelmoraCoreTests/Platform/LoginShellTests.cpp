#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>

#include "Platform/LoginShell.hpp"
#include "Platform/LoginShellPath.hpp"
#include "TestSupport.hpp"

using velmora::LoginShell;
using velmora::LoginShellPath;
using velmora::test::TempDir;

namespace {

// Writes an executable script that stands in for the user's login shell.
std::string fakeShell(const TempDir& dir, const std::string& body) {
    const auto path = dir / "fake-shell";
    velmora::test::writeFile(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
    return path.string();
}

}  // namespace

TEST(LoginShellPath, LastMarkerWinsAndOnlyAbsoluteEntriesStay) {
    EXPECT_EQ(
        LoginShellPath::parse("profile noise\n__M__/old\nmore __M__/usr/bin::rel:/opt/x\ntrailer", "__M__"),
        (std::vector<std::string>{"/usr/bin", "/opt/x"}));
    EXPECT_TRUE(LoginShellPath::parse("no marker here", "__M__").empty());
    EXPECT_TRUE(LoginShellPath::parse("__M__", "__M__").empty());
    EXPECT_EQ(LoginShellPath::parse("__M__\n\n/a:/b", "__M__"), (std::vector<std::string>{"/a", "/b"}));
}

TEST(LoginShellPath, CapturesOnceAndKeepsAnEmptyAnswer) {
    std::atomic<int> runs = 0;
    LoginShellPath path([&](const std::string&, double) {
        ++runs;
        return std::string("Welcome!");
    });
    EXPECT_TRUE(path.directories().empty());
    EXPECT_TRUE(path.directories().empty());
    EXPECT_EQ(runs, 1);
}

TEST(LoginShell, FakeShellWithNoiseAndTwoMarkers) {
    TempDir dir;
    // The fake shell runs its command line the way a login shell would, after
    // printing noise and an earlier marker of its own.
    const auto shell = fakeShell(dir,
                                 "[ \"$1\" = -lc ] || exit 9\n"
                                 "echo 'motd: hello'\n"
                                 "echo '__VELMORA_PATH__/stale/bin'\n"
                                 "PATH=/login/bin:relative:/usr/bin:/login/bin\n"
                                 "eval \"$2\"\n"
                                 "echo\n");
    LoginShellPath path([&](const std::string& command, double timeout) {
        return LoginShell::run(command, timeout, shell).stdout;
    });
    EXPECT_EQ(path.directories(), (std::vector<std::string>{"/login/bin", "/usr/bin", "/login/bin"}));
}

TEST(LoginShell, CollectsTrimmedOutputStatusAndEnvironment) {
    TempDir dir;
    const auto shell =
        fakeShell(dir, "printf '  out\\n\\n'; printf ' err \\377\\n' >&2; echo \"$PATH\"; exit 3\n");
    velmora::test::ScopedEnv env("PATH", "/first:/usr/bin");
    const auto output = LoginShell::run("ignored", 5.0, shell);
    EXPECT_EQ(output.status, 3);
    EXPECT_FALSE(output.timedOut);
    EXPECT_TRUE(output.stdout.starts_with("out\n\n/first:/usr/bin:/opt/homebrew/bin:")) << output.stdout;
    EXPECT_EQ(output.stderr, "err \xef\xbf\xbd");
}

TEST(LoginShell, TimeOutStopsTheShellAndCachesNothing) {
    TempDir dir;
    const auto shell = fakeShell(dir, "echo '__VELMORA_PATH__/early'\nexec sleep 30\n");
    const auto output = LoginShell::run("x", 0.2, shell);
    EXPECT_TRUE(output.timedOut);
    EXPECT_EQ(output.status, -1);

    LoginShellPath path(
        [&](const std::string& command, double timeout) {
            const auto out = LoginShell::run(command, timeout, shell);
            return out.timedOut ? std::string() : out.stdout;
        },
        0.2);
    EXPECT_TRUE(path.directories().empty());
}

TEST(LoginShell, AShellThatCannotStartReportsWhy) {
    const auto output = LoginShell::run("x", 1.0, "/nonexistent/shell");
    EXPECT_EQ(output.status, -1);
    EXPECT_FALSE(output.timedOut);
    EXPECT_TRUE(output.stdout.empty());
    EXPECT_FALSE(output.stderr.empty());
}
