/*
 * Asks a recheck object for the reasons a path must not be removed now; an empty list means there
 * are none. The object gets two callbacks, one that builds an environment and one that tells the
 * time, and it keeps what it built for five seconds. The tests move the clock by hand and count
 * the environments built to see when a snapshot is reused. One test swaps the scripted probes for
 * the real process table and starts real processes.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "AgentFixture.hpp"
#include "AgentProcess.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"

namespace velmora {
namespace {

using namespace agenttest;

// The clock starts at the world's time but moves on its own: advance() ages the snapshot, while
// the scripted environment still measures file ages from world.now.
struct RecheckTest : ::testing::Test {
    World world;
    Time clock = world.now;
    std::atomic<int> environments{0};
    bool live = false;  // the real process table and open files instead of the scripted ones

    // Both callbacks hold the fixture by pointer, so it must outlive the returned object. A change
    // to the world is seen only when the next environment is built.
    std::shared_ptr<AgentLeftoverRecheck> recheck() {
        return std::make_shared<AgentLeftoverRecheck>(
            [this] {
                ++environments;
                if (!live) return world.env();
                // The live probes stay, but the folders, variables and time are the test's, so
                // real processes are checked against files in the test home.
                DetectorEnvironment env = DetectorEnvironment::live();
                env.home = world.home.string();
                env.variables = {};
                env.now = clock;
                env.tmpRoot = world.tmp.string();
                return env;
            },
            [this] { return clock; });
    }
    void advance(double seconds) {
        clock += std::chrono::duration_cast<Time::duration>(std::chrono::duration<double>(seconds));
    }
    // The name ends in a twelve-digit group made of eleven zeros and n, so n must be a single
    // digit.
    fs::path codexSession(int n, int64_t secondsAgo, const std::string& text = "{}\n") {
        return world.file(world.home / ".codex/sessions/2026/11" /
                              ("rollout-0199a000-0000-7000-8000-00000000000" + std::to_string(n) + ".jsonl"),
                          secondsAgo, text);
    }
};

// The limit itself counts as expired: at 4.9 seconds the first environment still serves, at
// exactly 5.0 a second one is built.
TEST_F(RecheckTest, OneSnapshotServesFiveSeconds) {
    auto check = recheck();
    const std::string path = (world.home / "Documents/x").string();
    EXPECT_EQ(check->blockers(path), std::vector<std::string>{});
    advance(4.9);
    check->blockers(path);
    EXPECT_EQ(environments, 1);
    advance(0.1);  // 5.0 seconds after the snapshot was taken
    check->blockers(path);
    EXPECT_EQ(environments, 2);
    advance(-10);  // a clock that went back keeps the snapshot
    check->blockers(path);
    EXPECT_EQ(environments, 2);
}

TEST_F(RecheckTest, RefusesWhatARunningProcessHoldsAndWhatARunningEditorOwns) {
    live = true;
    const fs::path held = codexSession(1, 3 * kDay);
    const fs::path free = codexSession(2, 3 * kDay);
    // The live environment has the system's table: Cursor's Linux folder.
    const fs::path backup =
        world.file(world.home / ".config/Cursor/User/globalStorage/state.vscdb.backup", kDay);
    // The holder's name belongs to no agent, so only its open file can count. The editor holds
    // nothing but its own program open, so only its name can.
    AgentProcess holder(world.root / "bin", "worker", world.root.path(), held);
    AgentProcess editor(world.root / "bin", "cursor", world.root.path(), world.root / "bin/cursor");
    ASSERT_TRUE(holder.settled(world.root.path(), "worker"));
    ASSERT_TRUE(editor.settled(world.root.path(), "cursor"));

    auto check = recheck();
    EXPECT_EQ(check->blockers(held.string()), std::vector<std::string>{"In use"});
    EXPECT_EQ(check->blockers(free.string()), std::vector<std::string>{});
    EXPECT_EQ(check->blockers(backup.string()), std::vector<std::string>{"Cursor is running"});
    // Three questions in a row were answered from one snapshot.
    EXPECT_EQ(environments, 1);
}

TEST_F(RecheckTest, TheFirstDetectorThatClaimsThePathDecides) {
    world.running = {"vsCode", "codex"};
    const fs::path temp = world.claudeTemp();
    const fs::path output = world.file(temp / "-p/s/tasks/t.output", 2 * kHour);
    auto check = recheck();
    EXPECT_EQ(check->blockers(output.string()), std::vector<std::string>{});
    // This file was never created, nor were the ones below: the answer here comes from the path
    // and the running programs.
    EXPECT_EQ(check->blockers((world.home / ".claude/projects/p/old.jsonl").string()),
              std::vector<std::string>{});
    EXPECT_EQ(check->blockers((world.home / ".codex/logs_2.sqlite").string()),
              std::vector<std::string>{"Codex is running"});
    EXPECT_EQ(
        check->blockers(
            (world.home / "Library/Application Support/Code/User/globalStorage/state.vscdb.backup").string()),
        std::vector<std::string>{"VS Code is running"});
    // A running VS Code holds back the state backup above but not this cache folder.
    EXPECT_EQ(check->blockers((world.home / "Library/Application Support/Code/GPUCache").string()),
              std::vector<std::string>{});
}

TEST_F(RecheckTest, TheThreadMapLivesAsLongAsTheSnapshot) {
    const std::string parent = "0199a000-0000-7000-8000-000000000009";
    // The digit 9 gives this file the id that both child sessions name as their parent.
    const fs::path parentFile = codexSession(9, 3 * kDay);
    const std::string line = R"({"subagent":{"thread_spawn":{"parent_thread_id":")" + parent +
                             R"("}}})"
                             "\n";
    const fs::path first = codexSession(1, 3 * kDay, line);
    const fs::path second = codexSession(2, 3 * kDay, line);
    auto check = recheck();
    EXPECT_EQ(check->blockers(first.string()), std::vector<std::string>{});
    // The parent writes again: the map of this snapshot does not see it yet.
    setModified(parentFile, world.now - std::chrono::seconds(kHour));
    EXPECT_EQ(check->blockers(second.string()), std::vector<std::string>{});
    // The new snapshot finds the parent written one hour ago, which is within the last day, so the
    // same child is now refused.
    advance(5);
    EXPECT_EQ(check->blockers(second.string()),
              std::vector<std::string>{"Its parent session was active in the last day"});
}

TEST_F(RecheckTest, OpenFilesUnknownRefusesSessionsAndTaskOutput) {
    // No value means that the open files are unknown, unlike the empty list, which means that none
    // are open. Both files below are old enough to pass otherwise, so the unknown answer alone
    // refuses them.
    world.openFiles.reset();
    const fs::path output = world.file(world.claudeTemp() / "-p/tasks/t.output", 2 * kHour);
    auto check = recheck();
    EXPECT_EQ(check->blockers(output.string()), std::vector<std::string>{"Open files could not be checked"});
    EXPECT_EQ(check->blockers(codexSession(1, 3 * kDay).string()),
              std::vector<std::string>{"Open files could not be checked"});
}

}  // namespace
}  // namespace velmora
