// list_unused evaluates a scan the desktop application never evaluated, in
// the velmora-mcp process, over git repositories a script builds with the
// real git in a temporary HOME and velmora-scan scans: the answer says it
// was computed for the call, no unused table gains a row, no repository
// gains an object, and git configuration that would start programs (an
// fsmonitor program, hooks) never gets to run them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "MCPAnswers.hpp"
#include "MCPSessionInput.hpp"
#include "Protocol/JSONValue.hpp"
#include "TestSupport.hpp"
#include "Tools/ListUnusedTool.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// Builds three repositories with a linked worktree each, committed long ago:
// a plain one, one whose hooks write a marker, and one whose configuration
// names an fsmonitor program that writes a marker. The programs are wired in
// only after the worktrees exist, so making them starts nothing.
constexpr const char* buildScript = R"SH(set -eu
cd "$HOME"
export GIT_CONFIG_NOSYSTEM=1 GIT_AUTHOR_NAME=Fixture GIT_AUTHOR_EMAIL=fixture@example.invalid
export GIT_COMMITTER_NAME=Fixture GIT_COMMITTER_EMAIL=fixture@example.invalid
export GIT_AUTHOR_DATE=2025-01-02T00:00:00Z GIT_COMMITTER_DATE=2025-01-02T00:00:00Z
mkdir -p code bin markers hooks
for name in plain hooked monitored; do
  git init -q -b main "code/$name"
  echo "hello $name" > "code/$name/README"
  git -C "code/$name" add README
  git -C "code/$name" commit -q -m first
  git -C "code/$name" branch feature
  git -C "code/$name" worktree add -q "../$name-feature" feature
  head -c 300000 /dev/urandom > "code/$name-feature/data.bin"
done
for hook in post-index-change post-checkout reference-transaction pre-auto-gc post-rewrite; do
  printf '#!/bin/sh\ntouch "%s/markers/hook-%s"\n' "$HOME" "$hook" > "hooks/$hook"
  cp "hooks/$hook" "code/hooked/.git/hooks/$hook"
  chmod +x "hooks/$hook" "code/hooked/.git/hooks/$hook"
done
git -C code/hooked config core.hooksPath "$HOME/hooks"
printf '#!/bin/sh\ntouch "%s/markers/fsmonitor"\nexit 1\n' "$HOME" > bin/fsmonitor
chmod +x bin/fsmonitor
git -C code/monitored config core.fsmonitor "$HOME/bin/fsmonitor"
touch -h -d 2025-01-02T00:00:00Z $(find code -print)
)SH";

std::map<std::string, std::string> objectCounts(const fs::path& home) {
    std::map<std::string, std::string> counts;
    for (const char* name : {"plain", "hooked", "monitored"}) {
        const auto r = test::runProgram("/usr/bin/git", {"-C", (home / "code" / name).string(), "count-objects", "-v"},
                                        {"GIT_CONFIG_NOSYSTEM=1"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        counts[name] = r.out;
    }
    return counts;
}

std::string unusedRowCounts(const fs::path& database) {
    const auto r = test::runProgram(
        "/usr/bin/sqlite3",
        {database.string(), "SELECT (SELECT count(*) FROM unused_items) || ' ' || (SELECT count(*) FROM unused_runs) || "
                            "' ' || (SELECT count(*) FROM unused_keep) || ' ' || (SELECT count(*) FROM app_launches);"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
}

TEST(ListUnusedFreshEvaluation, ComputesForTheCallAndWritesNothing) {
    if (!fs::exists("/usr/bin/git") || !fs::exists("/usr/bin/sqlite3")) GTEST_SKIP() << "git and sqlite3 are needed";
    test::TempHome home;
    test::TempDir data;
    const fs::path h = home.path();
    const fs::path database = data / "index.sqlite";
    const auto built = test::runProgram("/bin/bash", {"-c", buildScript}, {"HOME=" + h.string()});
    ASSERT_EQ(built.exitCode, 0) << built.err;

    const auto scanned = test::runProgram(VELMORA_SCAN_BINARY, {"scan", h.string(), "--db", database.string(),
                                                                "--scan-id", "FRESH"});
    ASSERT_EQ(scanned.exitCode, 0) << scanned.err;
    const auto objectsBefore = objectCounts(h);
    const std::string rowsBefore = unusedRowCounts(database);
    EXPECT_EQ(rowsBefore, "0 0 0 0\n");

    const std::string input = test::mcpSessionInput({{"list_unused", "{}"}});
    const auto served = test::runProgram(VELMORA_MCP_BINARY, {"--no-bridge", "--db", database.string()}, {}, input);
    ASSERT_EQ(served.exitCode, 0) << served.err;
    ASSERT_EQ(test::lines(served.out).size(), 2u) << served.out;
    auto answers = test::mcpAnswers(served.out);
    ASSERT_TRUE(answers.contains(2)) << served.out;
    const JSONValue& result = answers[2]["result"];
    ASSERT_EQ(result["isError"], false) << served.out;
    const JSONValue& payload = result["structuredContent"];
    EXPECT_EQ(payload["scan_id"], "FRESH");
    EXPECT_EQ(payload["computed_now"], true);
    EXPECT_EQ(payload["message"], ListUnusedTool::computedNowMessage);
    // The worktree check looked at the three linked worktrees.
    ASSERT_TRUE(payload.contains("worktrees_checked")) << served.out;
    EXPECT_GE(payload["worktrees_checked"]["checked"].get<std::int64_t>(), 3) << payload["worktrees_checked"].dump();
    EXPECT_GE(payload["worktrees_checked"]["repos"].get<std::int64_t>(), 1) << payload["worktrees_checked"].dump();

    EXPECT_EQ(unusedRowCounts(database), rowsBefore);
    EXPECT_EQ(objectCounts(h), objectsBefore);
    std::vector<std::string> markers;
    for (const auto& entry : fs::directory_iterator(h / "markers")) markers.push_back(entry.path().filename().string());
    EXPECT_TRUE(markers.empty()) << markers.front();
}

}  // namespace
}  // namespace velmora
