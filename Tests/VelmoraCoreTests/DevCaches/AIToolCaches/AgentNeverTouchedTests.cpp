/*
 * Checks the rules for what the coding agents keep for themselves, and that the detectors obey
 * them. One group of tests asks which agent owns a path, whether a pattern covers it and which
 * sentence explains it, with folders moved by environment variables or by the platform's table.
 * The last test fills a home with both leftovers and kept files, runs the five detectors over it
 * and holds each row and member against the rules. Rules and detectors get the same environment,
 * so they resolve the same folders.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "AgentFixture.hpp"
#include "DevCaches/AIToolCaches/AgentNeverTouched.hpp"
#include "DevCaches/AIToolCaches/ClaudeCodeDetector.hpp"
#include "DevCaches/AIToolCaches/CodexDetector.hpp"
#include "DevCaches/AIToolCaches/CursorDetector.hpp"
#include "DevCaches/AIToolCaches/GeminiCLIDetector.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"

namespace velmora {
namespace {

using namespace agenttest;
namespace Never = AgentNeverTouched;

TEST(AgentNeverTouched, NamesLabelsAndLines) {
    EXPECT_EQ(Never::detectorNames(),
              (std::vector<std::string>{"ClaudeCode", "Codex", "Cursor", "VSCode", "GeminiCLI"}));
    // A detector without rules is no error: it has no labels, no line and no patterns.
    EXPECT_TRUE(Never::labels("Node").empty());
    EXPECT_FALSE(Never::line("Node"));
    EXPECT_EQ(Never::line("Cursor"), Never::line("VSCode"));
    EXPECT_EQ(Never::line("GeminiCLI"),
              "Never touched: settings, sign-in, GEMINI.md files, extensions, commands, "
              "skills, the newest chat in each project, Gemini's own tools in tmp/bin.");
    World world;
    for (const auto& name : Never::detectorNames()) EXPECT_FALSE(Never::labels(name).empty()) << name;
    // The pattern counts are pinned, so a pattern added or dropped by accident shows up here; an
    // intended change has to update the number too.
    EXPECT_EQ(Never::patterns("ClaudeCode", world.env()).size(), 20u);
    EXPECT_EQ(Never::patterns("Codex", world.env()).size(), 19u);
    EXPECT_EQ(Never::patterns("Cursor", world.env()).size(), 14u);
    EXPECT_EQ(Never::patterns("GeminiCLI", world.env()).size(), 14u);
    EXPECT_TRUE(Never::patterns("Node", world.env()).empty());
}

TEST(AgentNeverTouched, FoldersFromTheEnvironment) {
    World world;
    const std::string h = world.home.string();
    // The two variables work at different levels: CODEX_HOME is the Codex folder itself, while
    // GEMINI_CLI_HOME is the folder that holds .gemini.
    world.variables = {{"CODEX_HOME", "/data/codex"}, {"GEMINI_CLI_HOME", "/g"}};
    const auto env = world.env();
    EXPECT_EQ(Never::patterns("Codex", env).front(), "/data/codex/config.toml");
    EXPECT_EQ(Never::owner("/data/codex/sessions/x", env), "Codex");
    // A pattern for a folder covers the folder itself as well as what lies below it.
    EXPECT_TRUE(Never::covers("/g/.gemini/tmp/bin", "GeminiCLI", env));
    EXPECT_TRUE(Never::covers("/g/.gemini/tmp/bin/tool", "GeminiCLI", env));
    // A relative CODEX_HOME is ignored and the default ~/.codex counts again. The environment
    // holds a copy of the variables, so it has to be built anew after this change.
    world.variables = {{"CODEX_HOME", "relative"}};
    EXPECT_EQ(Never::owner(h + "/.codex/sessions/x", world.env()), "Codex");
}

TEST(AgentNeverTouched, CoversAndOwner) {
    World world;
    const auto env = world.env();
    const std::string h = world.home.string();
    EXPECT_TRUE(Never::covers(h + "/.gemini/tmp/bin/tool", "GeminiCLI", env));
    // Chats lie under the same tmp folder as the protected bin, so protection cannot stop at tmp
    // as a whole.
    EXPECT_FALSE(Never::covers(h + "/.gemini/tmp/project/chats/c.json", "GeminiCLI", env));
    // Patterns ignore case, so SETTINGS.JSON is still protected where the file system treats both
    // spellings as one file. The owner lookup further down does respect case: .Claude belongs to
    // nobody.
    EXPECT_TRUE(Never::covers(h + "/.claude/SETTINGS.JSON", "ClaudeCode", env));
    EXPECT_TRUE(Never::covers(h + "/.claude/projects/p/memory/notes.md", "ClaudeCode", env));
    EXPECT_TRUE(Never::covers(h + "/.claude/Skills/x", "ClaudeCode", env));
    // A CLAUDE.md is protected at any depth below the folder, here two levels down.
    EXPECT_TRUE(Never::covers(h + "/.claude/a/b/CLAUDE.md", "ClaudeCode", env));
    EXPECT_FALSE(Never::covers(h + "/.claude/projects/p/chat.jsonl", "ClaudeCode", env));
    EXPECT_TRUE(Never::covers(world.claudeTemp().string() + "/p/s/scratchpad/x", "ClaudeCode", env));
    // Rules apply per agent: the path is protected for ClaudeCode, but Node has no patterns and so
    // covers nothing.
    EXPECT_FALSE(Never::covers(h + "/.claude/settings.json", "Node", env));
    EXPECT_FALSE(Never::covers("/", "ClaudeCode", env));
    EXPECT_FALSE(Never::owner(h + "/.Claude/x", env));
    EXPECT_EQ(Never::owner(h + "/.vscode/extensions/x", env), "VSCode");
    EXPECT_EQ(Never::owner(h + "/Library/Caches/claude-cli-nodejs/p", env), "ClaudeCode");
    // The explanation is found through the owner, so a path without an owner has none. This one
    // belongs to VSCode, whose line is the same as Cursor's.
    EXPECT_EQ(Never::explainLine(h + "/.vscode/extensions/x", env), Never::line("Cursor"));
    EXPECT_FALSE(Never::explainLine(h + "/Documents/x", env));
}

// On Linux the roots are the Linux builds' folders: the MCP logs in the XDG
// cache folder, the editors' folders in the XDG configuration folder.
TEST(AgentNeverTouched, OwnerAndCoversAtTheLinuxPlaces) {
    World world;
    world.rules = &PlatformPathRules::system();
    const std::string h = world.home.string();
    auto env = world.env();
    EXPECT_EQ(Never::owner(h + "/.cache/claude-cli-nodejs/-p/mcp-logs-gh/1.txt", env), "ClaudeCode");
    EXPECT_EQ(Never::owner(h + "/.config/Cursor/User/workspaceStorage/x", env), "Cursor");
    EXPECT_EQ(Never::owner(h + "/.config/Code/CachedData/x", env), "VSCode");
    EXPECT_EQ(Never::owner(h + "/.cursor/extensions/x", env), "Cursor");
    // With the Linux table the macOS places are no roots at all, even though they lie in the same
    // home.
    EXPECT_FALSE(Never::owner(h + "/Library/Caches/claude-cli-nodejs/p", env));
    EXPECT_FALSE(Never::owner(h + "/Library/Application Support/Code/User/settings.json", env));
    EXPECT_TRUE(Never::covers(h + "/.config/Code/User/settings.json", "VSCode", env));
    EXPECT_TRUE(Never::covers(h + "/.config/Cursor/User/globalStorage/state.vscdb", "Cursor", env));
    EXPECT_FALSE(Never::covers(h + "/.config/Code/CachedData/x", "VSCode", env));
    EXPECT_EQ(Never::patterns("Cursor", env).size(), 14u);

    // The XDG variables replace the default folders rather than add to them: /cfg/Code now belongs
    // to VSCode, and ~/.config/Code, owned a moment ago, no longer does.
    world.variables = {{"XDG_CONFIG_HOME", "/cfg"}, {"XDG_CACHE_HOME", "/fast"}};
    env = world.env();
    EXPECT_EQ(Never::owner("/cfg/Code/User/History/x", env), "VSCode");
    EXPECT_TRUE(Never::covers("/cfg/Code/User/History/x", "VSCode", env));
    EXPECT_EQ(Never::owner("/fast/claude-cli-nodejs/x", env), "ClaudeCode");
    EXPECT_FALSE(Never::owner(h + "/.config/Code/x", env));
}

// With the variable set to ~ the config folder would be the whole home, and Documents would belong
// to Claude Code. That root is therefore dropped for ownership, while the temporary folder keeps
// its owner. The patterns still follow the variable, so settings.json directly in the home remains
// protected.
TEST(AgentNeverTouched, ATooBroadClaudeFolderIsNoRoot) {
    World world;
    world.variables = {{"CLAUDE_CONFIG_DIR", "~"}};
    const auto env = world.env();
    EXPECT_FALSE(Never::owner((world.home / "Documents/x").string(), env));
    EXPECT_EQ(Never::owner((world.claudeTemp() / "p/tasks/x.output").string(), env), "ClaudeCode");
    EXPECT_TRUE(Never::covers((world.home / "settings.json").string(), "ClaudeCode", env));
}

TEST(AgentNeverTouched, OverlapGoesToTheFirstAgent) {
    World world;
    // The tilde is expanded, which puts the Codex folder inside Cursor's. Both could claim a path
    // there, and Codex wins because it comes before Cursor in the list of names; the rest of
    // .cursor stays Cursor's.
    world.variables = {{"CODEX_HOME", "~/.cursor/codex"}};
    EXPECT_EQ(Never::owner((world.home / ".cursor/codex/sessions/x").string(), world.env()), "Codex");
    EXPECT_EQ(Never::owner((world.home / ".cursor/rules").string(), world.env()), "Cursor");
}

// A detector's own summary comes first, and the line about protected files follows only where
// there is one. An unknown name gives an empty list.
TEST(AgentNeverTouched, PopoverParagraphs) {
    const auto node = DevCacheDetectorCatalog::popoverParagraphs("Node");
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0], DevCacheDetectorCatalog::info("Node").summary);
    const auto claude = DevCacheDetectorCatalog::popoverParagraphs("ClaudeCode");
    ASSERT_EQ(claude.size(), 2u);
    EXPECT_EQ(claude[1], Never::line("ClaudeCode"));
    EXPECT_TRUE(DevCacheDetectorCatalog::popoverParagraphs("Nope").empty());
}

// A home where every agent has leftovers to offer beside everything it keeps
// for itself, laid out as the agents do.
void populate(World& w) {
    const fs::path claude = w.home / ".claude";
    const fs::path temp = w.claudeTemp();
    // Kept files are made as old as the leftovers, 60 days against a retention of 30, so age alone
    // cannot be what spares them.
    const int64_t old = 60 * kDay;
    for (const char* keep : {"CLAUDE.md", "settings.json", "settings.local.json", "settings-work.json",
                             ".credentials.json", "history.jsonl", "keybindings.json", "plugins/p/x",
                             "skills/s/x", "agents/a.md", "commands/c.md", "hooks/h.sh", "output-styles/o.md",
                             "projects/-p/memory/MEMORY.md", "projects/-p/sub/CLAUDE.md", "sessions/1.json"})
        w.file(claude / keep, old);
    w.file(claude / "projects/-p/a.jsonl", old);
    w.file(claude / "projects/-p/a/tool-results/x", old);
    w.file(claude / "projects/-p/b.jsonl", old);
    // One day old, so this transcript lies within the retention while a and b beside it do not.
    w.file(claude / "projects/-p/c.jsonl", kDay);
    w.file(claude / "debug/d.txt", old, std::string(2000, 'd'));
    w.file(claude / "file-history/s1/h@v1", old);
    // The folder's time is set after its file is written, because creating an entry makes the
    // folder itself look new.
    w.folder(claude / "file-history/s1", old);
    w.file(claude / "vm_bundles/b/disk.img", old, std::string(4000, 'v'));
    w.file(claude / "shell-snapshots/s.sh", old);
    w.file(claude / "todos/t.json", old);
    w.file(w.home / ".claude.json", old);
    w.file(temp / "-p/s1/tasks/t.output", 2 * kHour);
    // Scratchpads sit both inside a session folder and directly in the project folder, so the
    // pattern has to match at either depth.
    w.file(temp / "-p/s1/scratchpad/notes.md", 2 * kHour);
    w.file(temp / "-p/scratchpad/notes.md", 2 * kHour);
    w.file(claude / "projects/-p/s1.jsonl", 2 * kHour);
    w.file(w.home / "Library/Caches/claude-cli-nodejs/-p/mcp-logs-gh/1.txt", old);

    const fs::path codex = w.home / ".codex";
    for (const char* keep : {"config.toml", "auth.json", "AGENTS.md", "AGENTS.override.md", "history.jsonl",
                             "session_index.jsonl", "state_5.sqlite", "state_5.sqlite-wal", "goals_1.sqlite",
                             "memories/m.md", "skills/s/x", "rules/r", "plugins/p", "worktrees/w/x",
                             "version.json", "installation_id", "sessions/2026/AGENTS.md", "sqlite/x.db"})
        w.file(codex / keep, old);
    // The ages run from 40 days for i = 0 to 61 days for i = 21, so each session is past the
    // retention and no two are equally old. The padding keeps the id's last group at twelve
    // digits.
    for (int i = 0; i < 22; ++i)
        w.file(codex / "sessions/2026/11" / fmt::format("rollout-0199a000-0000-7000-8000-{:012d}.jsonl", i),
               (40 + i) * kDay);
    w.file(codex / "archived_sessions/rollout-0199a000-0000-7000-8000-000000000100.jsonl", old);
    w.file(codex / "log/codex-tui.log", old);
    w.file(codex / "logs_2.sqlite", old, std::string(2000, 'l'));

    // Both editors get the same layout because one detector class serves them both, told apart by
    // its Editor value.
    for (const char* app : {"Cursor", "Code"}) {
        const fs::path support = w.home / "Library/Application Support" / app;
        for (const char* keep :
             {"User/globalStorage/state.vscdb", "User/globalStorage/state.vscdb-wal",
              "User/globalStorage/storage.json", "User/settings.json", "User/keybindings.json",
              "User/snippets/s.json", "User/profiles/p/x", "User/History/h/x", "User/mcp.json"})
            w.file(support / keep, old);
        // The backup differs from the protected state.vscdb only by its suffix, so a pattern that
        // matched by prefix would wrongly cover it.
        w.file(support / "User/globalStorage/state.vscdb.backup", old, std::string(3000, 'b'));
        w.file(support / "GPUCache/data", old, std::string(3000, 'g'));
        w.file(support / "Cache/data", old, std::string(3000, 'c'));
        w.file(support / "snapshots/pack", old, std::string(3000, 's'));
        fs::create_directories(w.root / "alive");
        // The first workspace points to a folder that is never created, the second to one that
        // exists, so the detector meets both an orphan and a workspace still in use.
        test::writeFile(support / "User/workspaceStorage/w1/workspace.json",
                        R"({"folder":"file://)" + (w.root / "gone").string() + R"("})");
        test::writeFile(support / "User/workspaceStorage/w2/workspace.json",
                        R"({"folder":"file://)" + (w.root / "alive").string() + R"("})");
    }
    for (const char* dot : {".cursor", ".vscode"}) {
        for (const char* keep : {"extensions/e/x", "mcp.json", "argv.json", "rules/r"})
            w.file(w.home / dot / keep, old);
    }

    const fs::path gemini = w.home / ".gemini";
    // Two of these, the tool in tmp/bin and the GEMINI.md in tmp/p, lie within the tmp tree that
    // also holds the leftovers below.
    for (const char* keep :
         {"settings.json", "oauth_creds.json", "google_accounts.json", "installation_id", "state.json",
          "projects.json", "trustedFolders.json", "GEMINI.md", "extensions/e/x", "commands/c.toml",
          "skills/s/x", "history/h", "antigravity/a", "tmp/bin/rg", "tmp/p/GEMINI.md"})
        w.file(gemini / keep, old);
    w.file(gemini / "tmp/p/chats/a.json", old);
    // The project's newest chat, which is to be kept; a.json beside it is the older one.
    w.file(gemini / "tmp/p/chats/b.json", kDay);
    w.file(gemini / "tmp/p/logs/l.json", old);
    w.file(gemini / "tmp/p/checkpoints/c.json", old);
}

// A failure here means that a detector offers something the rules promise to leave alone, so
// either the detector or the pattern has to change.
TEST(AgentNeverTouched, NoRowOrMemberLiesInANeverTouchedArea) {
    World world;
    populate(world);
    const auto env = world.env();
    const std::vector<std::shared_ptr<const DevCacheDetector>> detectors{
        std::make_shared<ClaudeCodeDetector>(env, 30), std::make_shared<CodexDetector>(env, 30, 20, 1000),
        std::make_shared<CursorDetector>(CursorDetector::Editor::cursor, env),
        std::make_shared<CursorDetector>(CursorDetector::Editor::vsCode, env),
        std::make_shared<GeminiCLIDetector>(env, 30)};
    size_t checked = 0;
    for (const auto& detector : detectors) {
        const auto rows = detector->detect();
        // A detector that found nothing would pass the loops below without a single check.
        EXPECT_FALSE(rows.empty()) << detector->name();
        for (const auto& row : rows) {
            EXPECT_EQ(Never::owner(row.path, env), detector->name()) << row.path;
            std::vector<std::string> paths = memberPaths(row);
            // The row's own path is checked along with its members, since a row without members
            // stands for the whole path.
            paths.push_back(row.path);
            for (const auto& path : paths) {
                // Each path is held against the patterns of every agent, not just its own, because
                // the folders of two agents can overlap.
                for (const auto& agent : Never::detectorNames())
                    EXPECT_FALSE(Never::covers(path, agent, env)) << agent << " protects " << path;
                ++checked;
            }
        }
    }
    // Counts row and member paths together, so the test cannot shrink to a few checks unnoticed.
    EXPECT_GE(checked, 30u);
}

}  // namespace
}  // namespace velmora
