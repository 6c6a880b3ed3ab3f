/*
 * Runs the Gemini CLI cache detector against a made-up home folder and compares the rows it
 * returns. A test puts files of chosen ages under .gemini/tmp, calls detect(), and reads the
 * label, note, members and size of each row. A project folder gives one row, which lists its old
 * chats, logs and checkpoints but leaves out its newest chat.
 */
#include <gtest/gtest.h>

#include "AgentFixture.hpp"
#include "DevCaches/AIToolCaches/GeminiCLIDetector.hpp"

namespace velmora {
namespace {

using namespace agenttest;

struct GeminiTest : ::testing::Test {
    World world;
    fs::path tmp = world.home / ".gemini/tmp";
    // Builds a new detector from the current world on each call, so a test may change files or
    // variables and call it again. The 30 is the age limit in days.
    std::vector<DevCacheLocation> detect() const { return GeminiCLIDetector(world.env(), 30).detect(); }
};

TEST_F(GeminiTest, OldChatsLogsAndCheckpointsPerProject) {
    const std::string hash(64, 'a');
    const fs::path project = tmp / hash;
    const fs::path c40 = world.file(project / "chats/session-40.json", 40 * kDay);
    const fs::path c35 = world.file(project / "chats/session-35.json", 35 * kDay);
    world.file(project / "chats/session-02.json", 2 * kDay);
    const fs::path log = world.file(project / "logs/old.json", 50 * kDay);
    const fs::path cp = world.file(project / "checkpoints/cp/state", 50 * kDay);
    // Creating the state file inside the folder refreshes the folder's own modification time, so
    // its age is set after the file is written.
    world.folder(project / "checkpoints/cp", 50 * kDay);
    world.file(tmp / "bin/rg", 400 * kDay);
    world.file(tmp / "short/chats/a.json", 60 * kDay);  // the only chat stays

    const auto rows = detect();
    ASSERT_EQ(rows.size(), 1u);
    const auto& row = rows[0];
    EXPECT_EQ(row.path, project.string());
    EXPECT_EQ(row.detectorName, "GeminiCLI");
    EXPECT_EQ(row.safety, ReclaimSafety::confirm);
    // A 64-character hash is cut to its first 8 characters for the label.
    EXPECT_EQ(row.label, "Project aaaaaaaa");
    EXPECT_EQ(row.note, "2 chats older than 30 days, plus 2 old log or checkpoints. The newest chat stays.");
    EXPECT_EQ(memberPaths(row), (std::vector<std::string>{c35.string(), c40.string(), log.string(),
                                                          (project / "checkpoints/cp").string()}));
    // The size covers the listed members, so the chat that stays adds nothing to it.
    EXPECT_EQ(row.sizeBytes, memberSum(row));
    (void)cp;
}

TEST_F(GeminiTest, NotesLabelsAndTies) {
    world.file(tmp / "p24-aaaaaaaaaaaaaaaaaaaa/logs/a", 40 * kDay);
    world.file(tmp / "tie/chats/a.json", 50 * kDay);
    world.file(tmp / "tie/chats/b.json", 50 * kDay);
    world.file(tmp / "edge/chats/exact.json", 30 * kDay);  // at the cut-off: not old
    // Without this newer chat, exact.json would stay as the newest one and the cut-off would go
    // untested.
    world.file(tmp / "edge/chats/new.json", 1 * kDay);
    const auto rows = detect();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].label, "p24-aaaaaaaaaaaaaaaaaaaa");
    EXPECT_EQ(rows[0].note,
              "0 chats older than 30 days, plus 1 old log or checkpoint. The newest chat stays.");
    // Of two chats with the same age, a.json counts as the newest and b.json is listed.
    EXPECT_EQ(memberPaths(rows[1]), std::vector<std::string>{(tmp / "tie/chats/b.json").string()});
    EXPECT_EQ(rows[1].note, "1 chat older than 30 days. The newest chat stays.");
}

TEST_F(GeminiTest, LinksAreNeverFollowedOrCounted) {
    world.file(world.root / "outside/chats/a.json", 50 * kDay);
    world.file(world.root / "outside/chats/b.json", 40 * kDay);
    fs::create_directories(tmp);
    // The target holds two old chats, so following this link would produce a row.
    fs::create_directory_symlink(world.root / "outside", tmp / "linked");
    world.file(tmp / "p/chats/new.json", 1 * kDay);
    fs::create_symlink(world.root / "outside/chats/a.json", tmp / "p/chats/link.json");
    EXPECT_TRUE(detect().empty());
    // Old entries that measure nothing give no row.
    world.file(tmp / "q/logs/empty", 50 * kDay, "");
    EXPECT_TRUE(detect().empty());
}

TEST_F(GeminiTest, FolderFromTheEnvironment) {
    world.file(world.home / "alt/.gemini/tmp/p/logs/a", 40 * kDay);
    world.file(tmp / "p/logs/a", 40 * kDay);
    world.variables["GEMINI_CLI_HOME"] = "~/alt";
    auto rows = detect();
    // The folder from the variable replaces the one in the home folder; both hold an old log, yet
    // there is one row.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, (world.home / "alt/.gemini/tmp/p").string());
    // A relative value is ignored, so the default folder under the home is used again.
    world.variables["GEMINI_CLI_HOME"] = "alt";
    rows = detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, (tmp / "p").string());
}

}  // namespace
}  // namespace velmora
