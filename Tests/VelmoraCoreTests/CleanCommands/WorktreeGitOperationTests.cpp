/*
 * Checks the steps that stand between a git worktree command and its run. Argument lists are first
 * parsed into an operation or refused, with a separate test for forbidden arguments. The prune
 * tests then judge dry-run text against hand-written entries in a temporary folder, with no git
 * involved. The runner tests carry out operations on a real repository and expect either a result
 * or a worktreeBlocked error with exact reasons. The last test feeds the porcelain parser a
 * literal list.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "CleanCommands/WorktreeGitOperation.hpp"
#include "CleanCommands/WorktreeGitRunner.hpp"
#include "CleanCommands/WorktreePruneCheck.hpp"
#include "FifoRescue.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Op = WorktreeGitOperation;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// The accepted shape is narrow: "--" must stand before the worktree path, so that a path can never
// be read as an option, and that path must be absolute ("w" is refused). The folder after -C may
// be relative but not empty. One extra argument is enough to refuse the whole list.
TEST(WorktreeGitOperation, ParsesOnlyTheThreeForms) {
    EXPECT_EQ(Op::parse({"-C", "/r", "worktree", "remove", "--", "/w"}), Op::remove("/r", "/w"));
    EXPECT_EQ(Op::parse({"-C", "/r", "worktree", "unlock", "--", "/w"}), Op::unlock("/r", "/w"));
    EXPECT_EQ(Op::parse({"-C", "relative", "worktree", "prune"}), Op::prune("relative"));
    const std::vector<std::vector<std::string>> refused = {
        {"-C", "/r", "worktree", "remove", "--force", "/w"},
        {"-C", "/r", "worktree", "remove", "--", "w"},
        {"-C", "/r", "worktree", "remove", "--", "/w", "extra"},
        {"-C", "/r", "worktree", "add", "--", "/w"},
        {"-C", "/r", "worktree", "move", "--", "/w"},
        {"-C", "", "worktree", "prune"},
        {"-C", "/r", "worktree", "prune", "--expire=now"},
        {"/r", "worktree", "prune"},
        {"-C", "/r"},
    };
    for (const auto& args : refused) EXPECT_FALSE(Op::parse(args)) << GitCommand::display("git", args);
    // Round trip: what args() writes, parse() must read back as an equal operation, also with a
    // relative repository and a space in the path.
    for (const auto& op : {Op::remove("/r", "/w"), Op::unlock("r", "/w x"), Op::prune("/r")}) {
        EXPECT_EQ(Op::parse(op.args()), op);
    }
    EXPECT_EQ(Op::prune("/r").command("/usr/bin/git"),
              CleanCommand::shellCommand("/usr/bin/git", {"-C", "/r", "worktree", "prune"}));
}

// Force is looked for at every position and in several spellings: as a prefix
// ("--force-with-lease"), inside one argument with a space ("--delete --force") and in a short
// cluster ("-ff"). For "worktree" and "branch" the rule is reversed: "worktree add" and "branch
// new" are forbidden without any force flag, because they are not among the known forms.
TEST(WorktreeGitOperation, ForbidsForceAndUnknownWorktreeOrBranchCommands) {
    struct Case {
        std::vector<std::string> args;
        bool forbidden;
    };
    const Case cases[] = {
        {{"branch", "-D", "main"}, true},
        {{"-C", "/r", "worktree", "remove", "--", "/w", "--force"}, true},
        {{"status", "--force-with-lease"}, true},
        {{"clean", "-f"}, true},
        {{"branch", "--delete --force"}, true},
        {{"clean", "-ff"}, true},
        {{"-C", "/r", "worktree", "add", "/w"}, true},
        {{"-C", "/r", "branch", "new"}, true},
        {{"status"}, false},
        {{"-C", "/r", "worktree", "prune"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Op::isForbidden(c.args), c.forbidden) << GitCommand::display("git", c.args);
    // The last path component must be exactly "git", including its case.
    EXPECT_TRUE(Op::isGit("/usr/bin/git"));
    EXPECT_TRUE(Op::isGit("git"));
    EXPECT_FALSE(Op::isGit("/usr/bin/Git"));
    EXPECT_FALSE(Op::isGit("/usr/bin/git-2"));
}

// A common git folder with worktree entries pointing at given folders.
struct PruneFixture : ::testing::Test {
    TempDir common;
    // This member has the same name as the namespace alias. Inside the tests a plain `fs` is this
    // object, while `fs::` still finds the namespace, because lookup before "::" ignores
    // variables.
    SystemFileSystem fs;
    void entry(const std::string& name, const std::string& gitdir) {
        writeFile(common / "worktrees" / name / "gitdir", gitdir + "\n");
    }
    std::string line(const std::string& name) {
        return "Removing worktrees/" + name + ": gitdir file points to non-existent location";
    }
};

using WorktreePruneVerdict = PruneFixture;

// A trailing "/.git" is cut off ("/work/a/.git" gives "/work/a"), and a path without it is kept
// whole. A relative path or a missing entry gives nothing. Names such as "a/b" and ".." are
// refused because they would lead away from a direct child of "worktrees"; entry "a" exists, so
// the line without a colon fails on its form alone.
TEST_F(WorktreePruneVerdict, ReadsTheWorktreePathOfADryRunLine) {
    entry("a", "/work/a/.git");
    entry("b", "/work/b");
    entry("rel", "relative/.git");
    const std::string dir = common.path().string();
    EXPECT_EQ(WorktreePruneCheck::worktreePath(line("a"), dir, fs), "/work/a");
    EXPECT_EQ(WorktreePruneCheck::worktreePath(line("b"), dir, fs), "/work/b");
    EXPECT_FALSE(WorktreePruneCheck::worktreePath(line("rel"), dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath(line("missing"), dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath("Removing worktrees/a/b: x", dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath("Removing worktrees/..: x", dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath("Removing worktrees/a no colon", dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath("nothing here", dir, fs));
}

// A worktree entry's "gitdir" that is a FIFO, a link or oversized names no
// worktree, and reading it never waits.
TEST_F(WorktreePruneVerdict, AGitdirFileThatIsNoPlainSmallFileNamesNoWorktree) {
    writeFile(common / "target", "/work/a/.git\n");
    fs::create_directories(common / "worktrees" / "linked");
    // The target holds a valid absolute path, so being a link is the only ground for refusing this
    // entry.
    fs::create_symlink(common / "target", common / "worktrees" / "linked" / "gitdir");
    // The path starts out valid too, but the padding brings the file to 71,696 bytes: 15 for the
    // path, 71,680 spaces and the newline.
    entry("huge", "/work/huge/.git" + std::string(70 * 1024, ' '));
    const std::string dir = common.path().string();
    EXPECT_FALSE(WorktreePruneCheck::worktreePath(line("linked"), dir, fs));
    EXPECT_FALSE(WorktreePruneCheck::worktreePath(line("huge"), dir, fs));

    // Opening a FIFO for reading normally blocks until a writer appears, so a careless reader
    // would hang here.
    test::FifoRescue fifo(common / "worktrees" / "fifo" / "gitdir");
    ASSERT_TRUE(fifo.made());
    EXPECT_FALSE(WorktreePruneCheck::worktreePath(line("fifo"), dir, fs));
    EXPECT_FALSE(fifo.rescued()) << "the gitdir reader waited on a FIFO";
}

TEST_F(WorktreePruneVerdict, JudgesWhatAPruneWouldDrop) {
    entry("gone", "/home/u/gone/.git");
    entry("usb", "/Volumes/USB/wt/.git");
    entry("media", "/media/u/USB/wt/.git");
    entry("removed", "/private/tmp/removed/.git");
    const std::string dir = common.path().string();
    using V = WorktreePruneCheck::Verdict;
    // Blank lines and surrounding spaces are skipped. With no expected worktree given, dropping an
    // entry on an ordinary path is fine.
    EXPECT_EQ(WorktreePruneCheck::verdict("\n  " + line("gone") + "  \n\n", dir, fs, std::nullopt),
              V::makeSafe());
    // A path below /Volumes or /media may be missing only because its disk is not mounted, so its
    // entry must not be lost. The ordinary entry adds no reason, and the other two keep the order
    // of their lines.
    EXPECT_EQ(WorktreePruneCheck::verdict(line("gone") + "\n" + line("usb") + "\n" + line("media"), dir, fs,
                                          std::nullopt),
              V::unsafe({"Prune would drop /Volumes/USB/wt (disk may be unmounted)",
                         "Prune would drop /media/u/USB/wt (disk may be unmounted)"}));
    // The last argument names the one worktree whose entry is expected to go.
    // "/private/tmp/removed" and "/tmp/removed/" count as the same place despite the prefix and
    // the final slash.
    EXPECT_EQ(WorktreePruneCheck::verdict(line("removed"), dir, fs, std::string("/tmp/removed/")),
              V::makeSafe());
    // Once a worktree is expected, any other entry is a reason to refuse, even "gone", which
    // passed above when none was named.
    EXPECT_EQ(WorktreePruneCheck::verdict(line("removed") + "\n" + line("gone"), dir, fs,
                                          std::string("/tmp/removed")),
              V::unsafe({"Prune would also drop /home/u/gone"}));
    // A line whose worktree cannot be read is refused rather than skipped, since nobody could tell
    // what would be lost.
    EXPECT_EQ(WorktreePruneCheck::verdict(line("nameless/x"), dir, fs, std::nullopt),
              V::unsafe({"Prune would drop an entry git cannot name"}));
    // The paths do not exist, so they are compared as text: "." and the double slash disappear and
    // "c/../c" becomes "c", which leaves "/a/b/c".
    EXPECT_TRUE(WorktreePruneCheck::samePath("/a/./b//c/../c", "/a/b/c"));
    EXPECT_TRUE(WorktreePruneCheck::samePath("/private/var/x", "/var/x"));
    EXPECT_FALSE(WorktreePruneCheck::samePath("/a/b", "/a/c"));
}

void runGit(const std::vector<std::string>& args) {
    std::vector<std::string> full = {"-c", "user.name=Test", "-c", "user.email=test@example.com"};
    full.insert(full.end(), args.begin(), args.end());
    auto result = runProgram("git", full);
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

// Git goes on listing a worktree whose folder is gone until its entry is pruned, so this shows the
// state of the entry, not of the folder.
std::string worktreeList(const fs::path& repo) {
    return runProgram("git", {"-C", repo.string(), "worktree", "list", "--porcelain"}).out;
}

struct GitRunnerFixture : ::testing::Test {
    TempDir root;
    fs::path repo = root / "repo";
    fs::path worktree = root / "wt";
    void SetUp() override {
        if (access("/usr/bin/git", X_OK) != 0) GTEST_SKIP() << "git is not installed at /usr/bin/git";
        writeFile(repo / "README", "r\n");
        runGit({"init", "-q", "-b", "main", repo.string()});
        runGit({"-C", repo.string(), "add", "."});
        runGit({"-C", repo.string(), "commit", "-q", "-m", "first"});
        runGit({"-C", repo.string(), "worktree", "add", "-q", worktree.string(), "-b", "feature"});
    }
    // Uses the live environment and the standard thresholds. The worktree that SetUp has just made
    // is therefore recent by the real clock.
    WorktreeGitRunner runner() const { return {UnusedEnvironment::system(UnusedThresholds::standard())}; }
    void expectBlocked(const WorktreeGitOperation& op, const std::vector<std::string>& reasons) {
        try {
            runner().run(op);
            ADD_FAILURE() << "ran " << GitCommand::display("git", op.args());
        } catch (const CleanCommandExecutorError& error) {
            EXPECT_EQ(error, CleanCommandExecutorError::worktreeBlocked(reasons)) << error.what();
        }
    }
};

using WorktreeGitRunnerTest = GitRunnerFixture;

TEST_F(WorktreeGitRunnerTest, PrunesTheEntryOfAWorktreeThatIsGone) {
    // Deletes just the folder; git's entry stays behind, and the next check makes sure of that, or
    // the prune would have nothing to prove.
    fs::remove_all(worktree);
    ASSERT_NE(worktreeList(repo).find(worktree.string()), std::string::npos);
    EXPECT_EQ(runner().run(Op::prune(repo.string())), CleanCommandResult::shellExited(0));
    EXPECT_EQ(worktreeList(repo).find(worktree.string()), std::string::npos);
}

TEST_F(WorktreeGitRunnerTest, RemovalAndUnlockRefuseAndLeaveTheWorktree) {
    // Git lists worktrees by their resolved path, so a temporary folder reached through a link
    // would not match otherwise.
    const std::string path = fs::canonical(worktree).string();
    expectBlocked(Op::remove(repo.string(), path), {"Active today"});
    expectBlocked(Op::unlock(repo.string(), path), {"Lock is held by a running process"});
    runGit({"-C", repo.string(), "worktree", "lock", "--reason", "agent at work", path});
    // Reasons add up instead of stopping at the first: the lock comes ahead of the activity that
    // was already reported before it.
    expectBlocked(Op::remove(repo.string(), path), {"Locked", "Active today"});
    expectBlocked(Op::unlock(repo.string(), path), {"Lock is held by a running process"});
    EXPECT_TRUE(fs::exists(worktree / "README"));
    // The lock and its text are still there, so the refused unlock changed nothing.
    EXPECT_NE(worktreeList(repo).find("locked agent at work"), std::string::npos);
}

TEST_F(WorktreeGitRunnerTest, RefusesWhatIsNoWorktreeOrNoRepository) {
    expectBlocked(Op::remove(repo.string(), (root / "elsewhere").string()),
                  {"No longer a worktree of this repository"});
    fs::create_directories(root / "plain");
    expectBlocked(Op::prune((root / "plain").string()), {"Repository could not be read"});
}

TEST(WorktreeInspectorList, ParsesThePorcelainList) {
    using namespace std::string_literals;
    // Every field ends with a NUL, and an empty field closes a record. The `s` suffix is needed
    // because a plain C string would end at the first NUL, after "worktree /r".
    auto entries = GitPorcelain::worktrees(
        "worktree /r\0HEAD aaa\0branch refs/heads/main\0\0"
        "worktree /w one\0HEAD bbb\0detached\0locked\0\0"
        "worktree /w2\0HEAD ccc\0branch refs/heads/f\0locked busy agent\0prunable gitdir file points to "
        "non-existent location\0\0"s);
    ASSERT_EQ(entries.size(), 3u);
    // A bare "locked" gives an empty reason, which is not the same as no value at all: the
    // worktree is locked, but nobody said why. The space in "/w one" stays part of the path.
    EXPECT_EQ(entries[1], (GitWorktreeEntry{"/w one", "bbb", std::nullopt, false, true, "", std::nullopt}));
    EXPECT_EQ(entries[2], (GitWorktreeEntry{"/w2", "ccc", "refs/heads/f", false, false, "busy agent",
                                            "gitdir file points to non-existent location"}));
}

}  // namespace
}  // namespace velmora
