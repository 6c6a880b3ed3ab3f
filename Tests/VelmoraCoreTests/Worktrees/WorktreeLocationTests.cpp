/*
 * Checks the inspector's static helpers, which work on paths and text without running git. One
 * group finds a worktree's git folder, tells temporary places and resolves links; another names
 * the tool that made a worktree from its path, branch and git folder; a third reads submodule
 * paths out of a .gitmodules text. Most are tables of inputs and expected results, with real
 * temporary folders where the disk matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::TempDir;
using test::writeFile;

TEST(WorktreeLocation, GitDirOfAWorktreeFolder) {
    TempDir dir;
    // This variable hides the namespace alias of the same name, yet fs::remove_all below still
    // compiles, because a name before :: is looked up among namespaces and types and skips
    // variables.
    SystemFileSystem fs;
    const std::string base = dir.path().string();
    // A relative value is resolved against the worktree folder: "../repo" seen from base/case
    // becomes base/repo, with dots and double slashes removed. The prefix must start the first
    // line that is not blank.
    const struct {
        const char* name;
        std::optional<std::string> dotGit;  // nothing: a ".git" folder
        std::optional<std::string> gitDir;
    } cases[] = {
        {"absolute", "gitdir: /repo/.git/worktrees/a\n", "/repo/.git/worktrees/a"},
        {"relative, standardised", "gitdir: ../repo/.git/worktrees/x\n", base + "/repo/.git/worktrees/x"},
        {"dots inside", "gitdir:\t./../repo/./.git//worktrees/y \r\n", base + "/repo/.git/worktrees/y"},
        {"blank lines around", "\n  gitdir: /r/.git/worktrees/b\n\n", "/r/.git/worktrees/b"},
        {"no prefix", "/repo/.git/worktrees/a\n", std::nullopt},
        {"prefix not first", "x\ngitdir: /repo/.git\n", std::nullopt},
        {"no value", "gitdir:   \n", std::nullopt},
        {"a clone", std::nullopt, base + "/case/.git"},
    };
    for (const auto& c : cases) {
        // The previous case may have left .git as a file where this one needs a folder, or the
        // reverse, so the folder is rebuilt each time.
        fs::remove_all(dir / "case");
        if (c.dotGit)
            writeFile(dir / "case" / ".git", *c.dotGit);
        else
            fs::create_directories(dir / "case" / ".git");
        EXPECT_EQ(WorktreeInspector::gitDir(base + "/case", fs), c.gitDir) << c.name;
    }
    EXPECT_EQ(WorktreeInspector::gitDir(base + "/missing", fs), std::nullopt);
}

TEST(WorktreeLocation, TemporaryPlaces) {
    for (const char* path : {"/private/tmp/x", "/tmp/x/y", "/private/var/folders/ab/T/w", "/var/folders/x"})
        EXPECT_TRUE(WorktreeInspector::isTemporary(path)) << path;
    // The temp folder itself does not count, only places below it, and the match is on whole path
    // parts, so /tmpx is outside.
    for (const char* path : {"/tmp", "/tmpx/y", "/home/u/tmp/x", "/var/tmp/x", "/private/var/x"})
        EXPECT_FALSE(WorktreeInspector::isTemporary(path)) << path;
}

// A file system where exactly the given files exist.
class MarkerFiles : public SystemFileSystem {
public:
    // Only fileExists is replaced; other queries still go to the real disk.
    explicit MarkerFiles(std::set<std::string> files) : files_(std::move(files)) {}
    bool fileExists(const std::string& path) const override { return files_.count(path) == 1; }

private:
    std::set<std::string> files_;
};

TEST(WorktreeOrigin, SignsInOrderWithTheirLabels) {
    const std::string home = "/home/me";
    // One marker inside the git folder "desk". The row for "other" shows that a git folder without
    // it stays manual.
    const MarkerFiles fs({"/r/.git/worktrees/desk/claude-desktop-worktree"});
    using A = WorktreeAgent;
    // The first sign found picks the agent and later ones are just added to the provenance: a
    // .claude/worktrees path with a codex/y branch stays claudeCode and lists both. With no sign
    // at all, a temporary place gives agentScratch and any other place manual.
    const struct {
        std::string path;
        std::optional<std::string> branch;
        std::optional<std::string> gitDir;
        A agent;
        Strings provenance;
    } cases[] = {
        {"/r/.claude/worktrees/x", std::nullopt, std::nullopt, A::claudeCode, {".claude/worktrees"}},
        {"/home/me/.claude/worktrees/x",
         "codex/y",
         std::nullopt,
         A::claudeCode,
         {".claude/worktrees", "codex/* branch"}},
        {home + "/.claude-worktrees/a",
         "codex/fix",
         std::nullopt,
         A::claudeCode,
         {"~/.claude-worktrees", "codex/* branch"}},
        {"/r/wt", std::nullopt, "/r/.git/worktrees/desk", A::claudeCode, {"Claude Desktop marker"}},
        {"/r/wt", std::nullopt, "/r/.git/worktrees/other", A::manual, {}},
        {home + "/.codex/worktrees/1/app",
         "cursor/x",
         std::nullopt,
         A::codex,
         {"~/.codex/worktrees", "cursor/* branch"}},
        {home + "/.cursor/worktrees/app/x", std::nullopt, std::nullopt, A::cursor, {"~/.cursor/worktrees"}},
        {home + "/conductor/workspaces/app/w",
         std::nullopt,
         std::nullopt,
         A::conductor,
         {"~/conductor/workspaces"}},
        {"/src/agent-7", "worktree-7", std::nullopt, A::claudeCode, {"agent-* folder", "worktree-* branch"}},
        {"/src/app", "claude/fix", std::nullopt, A::claudeCode, {"claude/* branch"}},
        {"/src/app", "codex/fix", std::nullopt, A::codex, {"codex/* branch"}},
        {"/src/app", "cursor/fix", std::nullopt, A::cursor, {"cursor/* branch"}},
        // Home rules need the home folder itself, not a sibling.
        {"/home/meow/.codex/worktrees/x", std::nullopt, std::nullopt, A::manual, {}},
        {"/private/var/folders/ab/T/wt", std::nullopt, std::nullopt, A::agentScratch, {}},
        {"/tmp/wt", "feature", std::nullopt, A::agentScratch, {}},
        {"/home/me/src/wt", "feature", std::nullopt, A::manual, {}},
    };
    for (const auto& c : cases) {
        const auto origin = WorktreeInspector::agent(c.path, c.branch, c.gitDir, home, fs);
        EXPECT_EQ(origin, (WorktreeOrigin{c.agent, c.provenance})) << c.path << " " << c.branch.value_or("-");
    }
}

TEST(WorktreeLocation, SubmodulePathsOfAGitmodulesText) {
    // Section and key names ignore case, and a key may share the header's line. A backslash at a
    // line end joins the lines, so "a\" and "b" give "ab". Trailing slashes are dropped, which
    // empties "//" and so yields nothing. Paths such as ../x and /abs come back as written, so a
    // caller must not assume they lie inside the worktree.
    const struct {
        const char* name;
        std::string text;
        Strings paths;
    } cases[] = {
        {"quoted with a trailing slash", "[submodule \"a\"]\n\tpath = \"libs/a/\"\n\turl = x\n", {"libs/a"}},
        {"relative and absolute as written",
         "[submodule \"x\"]\n path=../x\n[submodule \"y\"]\n path = /abs\n",
         {"../x", "/abs"}},
        {"header spellings",
         "[Submodule.a]\npath = a\n[submodule\"b\"]\npath = b\n[SUBMODULE \"c\"] path = c\n",
         {"a", "b", "c"}},
        {"other sections close it", "[submodule \"a\"]\n[core]\npath = no\n[submodulex]\npath = no\n", {}},
        {"a broken header closes it", "[submodule \"a\"]\n[submodule \"b\npath = no\n", {}},
        {"keys, comments and continuations",
         "# [submodule \"z\"]\n[submodule \"a\"]\n; path = no\n\tPATH = a\\\nb\n\tpathx = no\n\tpath\n",
         {"ab"}},
        {"a leading equals sign", "[submodule \"a\"]\n=path=p\n", {"p"}},
        {"empty values", "[submodule \"a\"]\npath = \"\"\npath = //\npath =\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorktreeInspector::submodulePaths(c.text), c.paths) << c.name;
    }
}

TEST(WorktreeLocation, RealPathResolvesLinksOrLeavesThePath) {
    TempDir dir;
    fs::create_directories(dir / "target");
    fs::create_directory_symlink(dir / "target", dir / "link");
    // The expected side is resolved as well, since the temporary folder may itself be reached
    // through a link.
    EXPECT_EQ(WorktreeInspector::realPath((dir / "link").string()), test::realPath(dir / "target"));
    // A path that does not exist cannot be resolved and comes back unchanged.
    EXPECT_EQ(WorktreeInspector::realPath((dir / "gone" / "x").string()), (dir / "gone" / "x").string());
}

}  // namespace
}  // namespace velmora
