/*
 * Checks the GitPorcelain parsers first on hand-written NUL-separated bytes, broken records
 * included, and then on what git prints for repositories built here. A malformed record must
 * vanish without harming its neighbours, and a missing value is kept apart from an empty one. The
 * CapturedOutput tests build repositories through GitRepoFixture, fetch output through raw and
 * hand it to the same parsers, which holds samples and real output to one behaviour.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GitRepoFixture.hpp"
#include "TestSupport.hpp"
#include "Worktrees/GitPorcelain.hpp"
#include "Worktrees/WorktreeLocation.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Strings = std::vector<std::string>;
using test::writeFile;

const std::nullopt_t none = std::nullopt;

// Fills the struct by position, so the order must match GitWorktreeEntry; bare and detached are
// both bool, and the compiler would not notice a swap. For lock and prunable, none means the
// keyword was absent and "" that it came without a reason.
GitWorktreeEntry entry(std::string path, std::optional<std::string> head,
                       std::optional<std::string> branchRef, bool bare, bool detached,
                       std::optional<std::string> lock, std::optional<std::string> prunable) {
    return {std::move(path), std::move(head), std::move(branchRef), bare,
            detached,        std::move(lock), std::move(prunable)};
}

TEST(GitPorcelainWorktrees, ReadsRecordsUpToEachNul) {
    // The s suffix keeps the embedded NULs. Fields before the first worktree line belong to no
    // record and are dropped. /w3 starts while /w2 is still open, so a new worktree line closes a
    // record just as an empty field does. A worktree line without a path gives no entry, and its
    // HEAD ccc must not land on /w3.
    const auto entries = GitPorcelain::worktrees(
        "HEAD early\0bare\0worktree /r\0HEAD aaa\0branch refs/heads/main\0\0"
        "worktree /w one\0HEAD bbb\0detached\0locked\0prunable\0\0"
        "worktree /w2\0HEAD\0branch\0locked busy\nagent \0unknown key\0"
        "worktree /w3\0locked \0\0"
        "worktree\0HEAD ccc\0\0worktree \0\0"s);
    EXPECT_EQ(entries, (std::vector<GitWorktreeEntry>{
                           entry("/r", "aaa", "refs/heads/main", false, false, none, none),
                           entry("/w one", "bbb", none, false, true, "", ""),
                           entry("/w2", none, none, false, false, "busy\nagent ", none),
                           entry("/w3", none, none, false, false, "", none),
                       }));
    EXPECT_TRUE(GitPorcelain::worktrees("").empty());
    EXPECT_TRUE(GitPorcelain::worktrees("\0\0"s).empty());
    // The end of the input closes this record, with no empty field after it. The byte 0xFF is no
    // UTF-8 and becomes U+FFFD, the three bytes EF BF BD.
    EXPECT_EQ(GitPorcelain::worktrees("worktree /x\xff\0"s).front().path, "/x\xEF\xBF\xBD");
}

TEST(GitWorktreeEntry, BranchAndLockOwner) {
    // The prefix that comes off is refs/heads/ with its final slash; any other ref is returned
    // whole.
    const struct {
        std::optional<std::string> branchRef;
        std::optional<std::string> branch;
    } branches[] = {{"refs/heads/feature/x", "feature/x"},
                    {"refs/remotes/origin/x", "refs/remotes/origin/x"},
                    {"refs/heads", "refs/heads"},
                    {none, none}};
    for (const auto& c : branches) {
        GitWorktreeEntry e;
        e.branchRef = c.branchRef;
        EXPECT_EQ(e.branch(), c.branch) << c.branchRef.value_or("-");
    }

    // The first "pid" followed by blanks and digits wins, so "pid x, pid  9" passes over x and
    // gives 9. Case matters, a word boundary does not ("rapid 5" gives 5), and digits end at the
    // first other character. A number above the int32_t maximum gives none instead of wrapping.
    const struct {
        std::optional<std::string> reason;
        std::optional<int32_t> pid;
    } locks[] = {
        {none, none},
        {"", none},
        {"held by pid 4321", 4321},
        {"held by PID 4321", none},
        {"agent (pid 77)", 77},
        {"pid\t\t12 then pid 13", 12},
        {"pid x, pid  9", 9},
        {"rapid 5", 5},
        {"pid", none},
        {"pid 4321x", 4321},
        {"pid \xD9\xA1\xD9\xA2", none},  // Arabic-Indic digits match but do not parse
        {"pid 2147483647", 2147483647},
        {"pid 2147483648", none},
        {"pid\xE2\x80\x83"
         "8",
         8},  // an em space is a blank
    };
    for (const auto& c : locks) {
        GitWorktreeEntry e;
        e.lockReason = c.reason;
        EXPECT_EQ(e.lockPid(), c.pid) << c.reason.value_or("-");
        // An empty reason still counts as locked, whether or not a pid can be read.
        EXPECT_EQ(e.isLocked(), c.reason.has_value());
    }
}

TEST(GitPorcelainStatus, HeadersAndEntries) {
    // A "2" record owns the NUL field after it, the old name. The short "2" record must consume
    // that field too, or the old name would be read as a record. In the two status letters a dot
    // becomes a blank, so ".M" gives " M". Splitting stops at the path, which keeps its spaces,
    // and a branch.head without a value leaves main in place.
    const auto report = GitPorcelain::status(
        "# branch.oid abc\0# branch.head main\0# branch.upstream origin/main\0# branch.ab +2 -3\0"
        "#  stash 1\0# branch.head\0"
        "1 .M N... 100644 100644 100644 1111 2222 a file with spaces\0"
        "1 A. N... 000000 100644 100644 0000 3333 added\0"
        "1 M. too few\0"
        "2 R. N... 100644 100644 100644 4444 4444 R100 new name\0old name\0"
        "2 R. short\0original after a short record\0"
        "u UU N... 100644 100644 100644 100644 5 6 7 both\0"
        "? untracked one\0! ignored\0x other\0"s);
    EXPECT_EQ(report.head, "abc");
    EXPECT_EQ(report.branch, "main");
    EXPECT_EQ(report.upstream, "origin/main");
    EXPECT_EQ(report.ahead, 2);
    EXPECT_EQ(report.behind, 3);
    EXPECT_FALSE(report.upstreamGone());
    EXPECT_EQ(report.changes,
              (Strings{" M a file with spaces", "A  added", "R  new name", "UU both", "?? untracked one"}));

    EXPECT_EQ(GitPorcelain::status(""), GitStatusReport{});
    // Exactly two fields are needed, or both counts stay empty. The first character of a field is
    // dropped unseen and the rest is parsed as a signed number: "y-6" gives -6, "++4" gives 4, but
    // "x+-4" leaves "+-4" and gives none.
    const struct {
        std::string ab;
        std::optional<int64_t> ahead, behind;
    } counts[] = {{"+0 -0", 0, 0},      {"+1 -x", 1, none},  {"+1", none, none}, {"+1 -2 -3", none, none},
                  {"x5 y-6", 5, -6},    {"+ -", none, none}, {"++4 -+5", 4, 5},  {"+-4 -5", -4, 5},
                  {"x+-4 -5", none, 5}, {"  +7   -8 ", 7, 8}};
    for (const auto& c : counts) {
        // The last "\0" needs its s suffix; as a plain C string it would append nothing.
        auto r = GitPorcelain::status("# branch.upstream o/x\0# branch.ab "s + c.ab + "\0"s);
        EXPECT_EQ(r.ahead, c.ahead) << c.ab;
        EXPECT_EQ(r.behind, c.behind) << c.ab;
    }
}

// The mode must be exactly 160000 and the path is what follows the tab. A path in conflict has one
// record per stage and is listed once for each, hence "both" twice.
TEST(GitPorcelainGitlinks, OnlySubmoduleEntries) {
    // Each record on a line of its own: "\0" before a digit would read as octal.
    EXPECT_EQ(GitPorcelain::gitlinks("100644 aaa 0\tREADME\0"
                                     "160000 bbb 0\tlibs/a\0"
                                     "160000 ccc 1\tboth\0"
                                     "160000 ccc 2\tboth\0"
                                     "160000 no tab\0"
                                     "160000 ddd 0\t\0"
                                     "1600000 eee 0\tnot\0"s),
              (Strings{"libs/a", "both", "both"}));
    EXPECT_TRUE(GitPorcelain::gitlinks("").empty());
}

// The parsers over what git 2.39 prints for script-built repositories.
struct CapturedOutput : ::testing::Test {
    test::GitRepoFixture repos;
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If git does
    // not start, the failure is recorded and the parser gets an empty string.
    std::string raw(const fs::path& where, std::vector<std::string> args) {
        args.insert(args.begin(), {"-C", where.string()});
        auto output = repos.hardened().run(args);
        EXPECT_TRUE(output && output->status == 0) << (output ? output->stderr : "not started");
        return output ? output->stdout : std::string();
    }
    std::vector<GitWorktreeEntry> list(const fs::path& where) {
        return GitPorcelain::worktrees(raw(where, {"worktree", "list", "--porcelain", "-z"}));
    }
    // Without --untracked-files=all git would name a new folder as sub/ instead of the file sub/u
    // that the tests expect.
    GitStatusReport status(const fs::path& where) {
        return GitPorcelain::status(
            raw(where, {"status", "--porcelain=v2", "--branch", "--untracked-files=all", "-z"}));
    }
};

TEST_F(CapturedOutput, ABareRepositoryListsItselfFirst) {
    auto repo = repos.makeRepo("src");
    const auto bare = repos / "bare.git";
    repos.git({"clone", "-q", "--bare", repo.string(), bare.string()});
    repos.git({"-C", bare.string(), "worktree", "add", "-q", (repos / "wt").string(), "-b", "f"});
    auto entries = list(bare);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].isBare);
    EXPECT_EQ(entries[0].head, none);
    EXPECT_EQ(entries[0].path, test::realPath(bare));
    EXPECT_FALSE(entries[1].isBare);
    EXPECT_EQ(entries[1].branch(), "f");
    EXPECT_TRUE(entries[1].head);
}

TEST_F(CapturedOutput, LocksPrunableEntriesAndAPathWithALineFeed) {
    auto repo = repos.makeRepo("r");
    const std::string r = repo.string();
    // Returns the real path, which is what git lists. For "gone" it has to be taken here, before
    // the folder is deleted below.
    auto add = [&](const std::string& name, std::vector<std::string> extra) {
        std::vector<std::string> args = {"-C", r, "worktree", "add", "-q"};
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((repos / name).string());
        repos.git(args);
        return test::realPath(repos / name);
    };
    const auto pid = add("pid", {"-b", "a"});
    const auto caps = add("caps", {"-b", "b"});
    const auto bare = add("bare-lock", {"-b", "c"});
    const auto gone = add("gone", {"-b", "d"});
    const auto feed = add("line\nfeed", {"-b", "e"});
    const auto detached = add("detached", {"--detach"});
    repos.git({"-C", r, "worktree", "lock", "--reason", "held by pid 4321", pid});
    repos.git({"-C", r, "worktree", "lock", "--reason", "PID 4321", caps});
    repos.git({"-C", r, "worktree", "lock", bare});
    fs::remove_all(repos / "gone");

    std::map<std::string, GitWorktreeEntry> byPath;
    const auto entries = list(repo);
    for (const auto& e : entries) byPath[e.path] = e;
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries[0].path, test::realPath(repo));
    EXPECT_EQ(entries[0].branch(), "main");

    EXPECT_EQ(byPath[pid].lockReason, "held by pid 4321");
    EXPECT_EQ(byPath[pid].lockPid(), 4321);
    EXPECT_EQ(byPath[caps].lockReason, "PID 4321");
    EXPECT_EQ(byPath[caps].lockPid(), none);
    EXPECT_EQ(byPath[bare].lockReason, "");
    EXPECT_TRUE(byPath[bare].isLocked());
    EXPECT_EQ(byPath[bare].lockPid(), none);
    EXPECT_TRUE(byPath[gone].isPrunable());
    EXPECT_NE(byPath[gone].prunableReason->find("non-existent"), std::string::npos);
    EXPECT_FALSE(byPath[gone].isLocked());
    // Looked up with count before the first byPath[feed], since operator[] would insert a missing
    // key and hide its absence.
    ASSERT_EQ(byPath.count(feed), 1u);
    EXPECT_EQ(byPath[feed].branch(), "e");
    EXPECT_TRUE(byPath[detached].isDetached);
    EXPECT_EQ(byPath[detached].branchRef, none);
    EXPECT_EQ(byPath[detached].branch(), none);
    EXPECT_EQ(byPath[detached].head, entries[0].head);
}

TEST_F(CapturedOutput, StatusOfARenameAnInitialAndADetachedHead) {
    const auto fresh = repos / "fresh";
    repos.git({"init", "-q", fresh.string()});
    writeFile(fresh / "new file", "x\n");
    auto initial = status(fresh);
    EXPECT_EQ(initial.head, none);
    EXPECT_EQ(initial.branch, "main");
    EXPECT_EQ(initial.upstream, none);
    EXPECT_EQ(initial.changes, Strings{"?? new file"});

    auto repo = repos.makeRepo("r");
    const std::string r = repo.string();
    repos.git({"-C", r, "mv", "README", "READ ME"});
    writeFile(repo / "sub" / "u", "u\n");
    auto renamed = status(repo);
    EXPECT_TRUE(renamed.head);
    EXPECT_EQ(renamed.changes, (Strings{"R  READ ME", "?? sub/u"}));

    // Committing clears the staged rename; sub/u was never added, so it is the one change left.
    repos.git({"-C", r, "commit", "-q", "-m", "move"});
    repos.git({"-C", r, "checkout", "-q", "--detach"});
    auto detached = status(repo);
    EXPECT_EQ(detached.branch, none);
    EXPECT_TRUE(detached.head);
    EXPECT_EQ(detached.changes, Strings{"?? sub/u"});
}

TEST_F(CapturedOutput, AnUpstreamWithoutCountsIsGone) {
    auto origin = repos.makeRepo("origin");
    repos.git({"-C", origin.string(), "branch", "topic"});
    const auto clone = repos / "clone";
    repos.git({"clone", "-q", origin.string(), clone.string()});
    const std::string c = clone.string();
    repos.git({"-C", c, "checkout", "-q", "-b", "topic", "--track", "origin/topic"});
    auto tracking = status(clone);
    EXPECT_EQ(tracking.upstream, "origin/topic");
    EXPECT_EQ(tracking.ahead, 0);
    EXPECT_EQ(tracking.behind, 0);
    EXPECT_FALSE(tracking.upstreamGone());

    writeFile(clone / "more", "m\n");
    repos.git({"-C", c, "add", "more"});
    repos.git({"-C", c, "commit", "-q", "-m", "more"});
    EXPECT_EQ(status(clone).ahead, 1);

    // Deletes the tracking ref but keeps the branch's upstream setting, so git still names the
    // upstream and prints no counts. That differs from the 0 and 0 of a branch that is level.
    repos.git({"-C", c, "update-ref", "-d", "refs/remotes/origin/topic"});
    auto gone = status(clone);
    EXPECT_EQ(gone.upstream, "origin/topic");
    EXPECT_EQ(gone.ahead, none);
    EXPECT_TRUE(gone.upstreamGone());
}

TEST_F(CapturedOutput, StagedListingGivesOnlyTheSubmodulePath) {
    auto sub = repos.makeRepo("sub");
    auto repo = repos.makeRepo("r");
    // Git refuses to clone a submodule from a local path by default, so the file protocol is
    // allowed for this one command.
    repos.git({"-C", repo.string(), "-c", "protocol.file.allow=always", "submodule", "add", "-q",
               sub.string(), "libs/sub"});
    EXPECT_EQ(GitPorcelain::gitlinks(raw(repo, {"ls-files", "--stage", "-z"})), Strings{"libs/sub"});
    EXPECT_EQ(WorktreeLocation::submodulePaths(test::readFile(repo / ".gitmodules")), Strings{"libs/sub"});
}

}  // namespace
}  // namespace velmora
