/*
 * Runs the Claude Code detector over a made-up home and checks the rows it offers: old transcripts
 * grouped by project, leftovers of the config folder, and MCP logs. A file's age comes from its
 * modification time against the world's fixed clock, so each test sets times first and detects
 * afterwards. A row names a folder, and its members, where it has any, are the entries in it that
 * may go. The static reader of a transcript's working folder, which supplies the project labels,
 * is tested by itself.
 */
#include <gtest/gtest.h>

#include "AgentFixture.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"

namespace velmora {
namespace {

using namespace agenttest;

// The paths are built from world, so world has to stay declared before them. Each detect() builds
// a new environment and detector, so changes made to the world between two calls take effect.
struct ClaudeCodeDetectorTest : ::testing::Test {
    World world;
    fs::path claude = world.home / ".claude";
    fs::path projects = claude / "projects";

    std::vector<DevCacheLocation> detect(int64_t retention = 30) const {
        return ClaudeCodeDetector(world.env(), retention).detect();
    }
};

TEST_F(ClaudeCodeDetectorTest, OldTranscriptsBeyondTheNewestWithTheirCompanions) {
    const fs::path app = projects / "-home-u-code-app";
    // The slashes are escaped as JSON allows, so the label ~/code/app proves that the value is
    // unescaped before the home is shortened to a tilde.
    const std::string cwd = R"({"type":"user","cwd":")" + world.home.string() + R"(\/code\/app","x":1})";
    world.file(app / "a40.jsonl", 40 * kDay, cwd + "\n");
    // A transcript's companion is the folder with the same name minus the extension; it goes
    // together with its transcript.
    world.file(app / "a40/tool-results/r.txt", 40 * kDay, std::string(5000, 'r'));
    world.file(app / "b35.jsonl", 35 * kDay);
    // The newest transcript, and within the retention, so neither it nor its companion folder is
    // offered.
    world.file(app / "c05.jsonl", 5 * kDay);
    world.file(app / "c05/keep.txt", 5 * kDay);
    // Only one transcript, however old: it is the newest and stays.
    world.file(projects / "-home-u-lonely/only.jsonl", 100 * kDay);
    // Its companion is a plain file, so no member.
    world.file(projects / "-home-u-other/old.jsonl", 50 * kDay);
    world.file(projects / "-home-u-other/old", 50 * kDay);
    world.file(projects / "-home-u-other/new.jsonl", 1 * kDay);

    const auto rows = detect();
    ASSERT_EQ(rows.size(), 2u);
    const auto& row = rows[0];
    EXPECT_EQ(row.path, app.string());
    EXPECT_EQ(row.detectorName, "ClaudeCode");
    EXPECT_EQ(row.safety, ReclaimSafety::confirm);
    EXPECT_EQ(row.cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(row.label, "~/code/app");
    EXPECT_EQ(row.note, "2 sessions older than 30 days.");
    // A companion follows its own transcript in the list. The note counts transcripts only, hence
    // 2 sessions for three members.
    EXPECT_EQ(memberPaths(row),
              (std::vector<std::string>{(app / "a40.jsonl").string(), (app / "a40").string(),
                                        (app / "b35.jsonl").string()}));
    EXPECT_EQ(row.sizeBytes, memberSum(row));
    // Member 1 is the folder a40, whose size includes the 5000 bytes of the file inside it.
    EXPECT_GE(row.members[1].sizeBytes, 5000);

    // Without a readable working folder the label is the project folder's name.
    EXPECT_EQ(rows[1].label, "-home-u-other");
    EXPECT_EQ(memberPaths(rows[1]),
              std::vector<std::string>{(projects / "-home-u-other/old.jsonl").string()});
    EXPECT_EQ(rows[1].note, "1 session older than 30 days.");
}

// A transcript has to be strictly older than the retention: at exactly 30 days it stays, one
// second more and it is offered. The two recent files share the newest date, and neither is
// offered.
TEST_F(ClaudeCodeDetectorTest, RetentionBoundaryAndEqualNewestDates) {
    const fs::path p = projects / "p";
    world.file(p / "exact.jsonl", 30 * kDay);
    world.file(p / "older.jsonl", 30 * kDay + 1);
    world.file(p / "tie-a.jsonl", 1 * kDay);
    world.file(p / "tie-b.jsonl", 1 * kDay);
    const auto rows = detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(memberPaths(rows[0]), std::vector<std::string>{(p / "older.jsonl").string()});

    // Both tied at the newest date and old: the first in listing order stays.
    World other;
    const fs::path q = other.home / ".claude/projects/q";
    other.file(q / "a.jsonl", 60 * kDay);
    other.file(q / "b.jsonl", 60 * kDay);
    const auto tied = ClaudeCodeDetector(other.env(), 30).detect();
    ASSERT_EQ(tied.size(), 1u);
    EXPECT_EQ(memberPaths(tied[0]), std::vector<std::string>{(q / "b.jsonl").string()});
}

TEST_F(ClaudeCodeDetectorTest, CompanionLinksAndProjectLinksAreLeftOut) {
    const fs::path p = projects / "p";
    world.file(p / "old.jsonl", 40 * kDay);
    world.file(p / "new.jsonl", 1 * kDay);
    world.folder(world.root / "elsewhere", 0);
    // This link has the name of old.jsonl's companion but leads out of the project, so it must not
    // become a member.
    fs::create_directory_symlink(world.root / "elsewhere", p / "old");
    // Following this link would list the same transcripts a second time under another project.
    fs::create_directory_symlink(p, projects / "linked");
    const auto rows = detect();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(memberPaths(rows[0]), std::vector<std::string>{(p / "old.jsonl").string()});
}

// The reader looks for the key in the text and does not need whole JSON. In case a it passes over
// the empty value and takes the nested one; in b the space after the colon hides the value; in c
// the key lies past the first 64 KiB. In d the ten characters of the entry and 65,525 spaces make
// 65,535 bytes, so the two-byte character after them is cut at 65,536.
TEST(ClaudeCodeCwd, ReadsTheFirstRecordedWorkingFolder) {
    test::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        test::writeFile(dir / name, text);
        return (dir / name).string();
    };
    EXPECT_EQ(ClaudeCodeDetector::cwd(write("a", R"({"cwd":"","x":{"cwd":"\/Users\/u\/app"}})")),
              "/Users/u/app");
    EXPECT_FALSE(ClaudeCodeDetector::cwd(write("b", R"({"cwd": "/spaced"})")));
    EXPECT_FALSE(ClaudeCodeDetector::cwd(write("c", std::string(70'000, ' ') + R"("cwd":"/late")")));
    // A character cut at 64 KiB: the first half is decoded instead.
    EXPECT_EQ(
        ClaudeCodeDetector::cwd(write("d", R"("cwd":"/x")" + std::string(65'535 - 10, ' ') + "\xC3\xA9")),
        "/x");
    // A missing file gives no value instead of an error.
    EXPECT_FALSE(ClaudeCodeDetector::cwd((dir / "missing").string()));
}

TEST_F(ClaudeCodeDetectorTest, ConfigFolderRowsInOrder) {
    // Written just now and still offered: debug logs have no minimum age.
    world.file(claude / "debug/log.txt", 0, std::string(3000, 'd'));
    world.file(claude / "file-history/s1/v1", 40 * kDay);
    // Has to come after the file, since creating it would have renewed the folder's time; the same
    // holds for s2 and s3 below.
    world.folder(claude / "file-history/s1", 40 * kDay);
    // Old itself, but it holds a file written yesterday.
    world.file(claude / "file-history/s2/v1", 1 * kDay);
    world.folder(claude / "file-history/s2", 40 * kDay);
    // Only direct children count: a fresh file two levels down does not hold s3 back.
    world.file(claude / "file-history/s3/deep/v1", 1 * kDay);
    world.folder(claude / "file-history/s3/deep", 40 * kDay);
    world.folder(claude / "file-history/s3", 40 * kDay);
    world.file(claude / "vm_bundles/b1/disk.img", 400 * kDay, std::string(8192, 'v'));
    // A link to a bundle must not give a second row for the same data.
    fs::create_directory_symlink(claude / "vm_bundles/b1", claude / "vm_bundles/linked");
    world.file(claude / "shell-snapshots/s-1.sh", 31 * kDay);
    world.file(claude / "shell-snapshots/s-2.sh", 31 * kDay);
    world.file(claude / "shell-snapshots/s-3.sh", 29 * kDay);
    world.file(claude / "todos/t.json", 10 * kDay);

    const auto rows = detect();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].label, "Debug logs");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::auto_);
    // Without members the row stands for the whole folder.
    EXPECT_TRUE(rows[0].members.empty());
    EXPECT_GE(rows[0].sizeBytes, 3000);
    EXPECT_EQ(rows[1].label, "File history");
    EXPECT_EQ(rows[1].note, "2 sessions older than 30 days.");
    EXPECT_EQ(memberPaths(rows[1]), (std::vector<std::string>{(claude / "file-history/s1").string(),
                                                              (claude / "file-history/s3").string()}));
    EXPECT_EQ(rows[2].path, (claude / "vm_bundles/b1").string());
    EXPECT_EQ(rows[2].label, "VM bundle b1");
    EXPECT_EQ(rows[3].label, "Shell snapshots");
    EXPECT_EQ(rows[3].note, "2 snapshots older than 30 days.");
    EXPECT_EQ(rows[3].safety, ReclaimSafety::auto_);
}

// A folder without content frees nothing, so it is not offered.
TEST_F(ClaudeCodeDetectorTest, EmptyDebugFolderGivesNoRow) {
    world.folder(claude / "debug", 0);
    EXPECT_TRUE(detect().empty());
}

TEST_F(ClaudeCodeDetectorTest, TooBroadConfigFolderStillReadsTranscripts) {
    world.variables["CLAUDE_CONFIG_DIR"] = "~";
    world.file(world.home / "debug/x", 0, std::string(5000, 'x'));
    world.file(world.home / "vm_bundles/b/disk", 0, std::string(5000, 'x'));
    world.file(world.home / "projects/p/old.jsonl", 40 * kDay);
    world.file(world.home / "projects/p/new.jsonl", 0);
    world.file(world.home / "todos/t", 40 * kDay);
    const auto rows = detect();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, (world.home / "projects/p").string());
    EXPECT_EQ(rows[1].label, "Todo lists");
    EXPECT_EQ(rows[1].note, "1 list older than 30 days.");
}

TEST_F(ClaudeCodeDetectorTest, McpLogs) {
    const fs::path base = world.home / "Library/Caches/claude-cli-nodejs/-home-u-app";
    // All three files old: the whole folder is one member.
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        world.file(base / "--mcp-logs-github" / name, 8 * kDay);
    // Two old of five: those two files.
    for (const char* name : {"1.txt", "2.txt"}) world.file(base / "mcp-logs-fs" / name, 9 * kDay);
    for (const char* name : {"3.txt", "4.txt", "5.txt"}) world.file(base / "mcp-logs-fs" / name, 1 * kDay);
    // A bare prefix is no log folder.
    world.file(base / "mcp-logs-/old.txt", 30 * kDay);

    const auto rows = detect(90);  // the MCP-log age does not follow the retention
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].label, "MCP logs");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::auto_);
    // The note counts files, three in the first folder and two in the second, while the members
    // number three because the first folder goes as a whole.
    EXPECT_EQ(rows[0].note, "5 MCP server logs older than 7 days.");
    EXPECT_EQ(memberPaths(rows[0]), (std::vector<std::string>{(base / "--mcp-logs-github").string(),
                                                              (base / "mcp-logs-fs/1.txt").string(),
                                                              (base / "mcp-logs-fs/2.txt").string()}));
}

// On Linux Claude Code keeps its MCP logs in the XDG cache folder.
TEST_F(ClaudeCodeDetectorTest, McpLogsOnLinuxAreInTheCacheFolder) {
    world.rules = &PlatformPathRules::system();
    // The macOS place is filled as well, to show that the Linux table does not look there.
    world.file(world.home / "Library/Caches/claude-cli-nodejs/-p/mcp-logs-gh/1.txt", 9 * kDay);
    const fs::path base = world.home / ".cache/claude-cli-nodejs";
    world.file(base / "-p/mcp-logs-gh/1.txt", 9 * kDay);
    auto rows = detect(30);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, base.string());
    EXPECT_EQ(memberPaths(rows[0]), std::vector<std::string>{(base / "-p/mcp-logs-gh").string()});

    // The variable replaces ~/.cache, so the logs found a moment ago give no row now although they
    // are still on disk.
    world.variables["XDG_CACHE_HOME"] = (world.root / "cache").string();
    world.file(world.root / "cache/claude-cli-nodejs/-q/mcp-logs-fs/1.txt", 9 * kDay);
    rows = detect(30);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, (world.root / "cache/claude-cli-nodejs").string());
}

}  // namespace
}  // namespace velmora
