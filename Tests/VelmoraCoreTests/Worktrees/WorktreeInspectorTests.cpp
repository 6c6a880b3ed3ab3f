// The worktree inspector: the facts it reads from script-built repositories
// through hardened git, the git it refuses to run, and the blocker and
// evidence signals it draws from facts.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <mutex>
#include <set>

#include "GitRepoFixture.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestSupport.hpp"
#include "Worktrees/WorktreeInspector.hpp"
#include "RecordingProcessRunner.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::writeFile;

class DeadPids : public OpenFileReading {
public:
    std::set<int32_t> dead;
    std::vector<OpenPathUse> open;
    std::vector<OpenPathUse> snapshot() const override { return open; }
    bool isProcessAlive(int32_t pid) const override { return dead.count(pid) == 0; }
};

// Counts seconds from the clock's epoch. The cast to the date type's own duration lets the result
// compare equal to dates the inspector reports.
UnusedDate at(int64_t seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds)));
}

// Ages in these tests are whole multiples of this many seconds, so the expected "Nd" texts can be
// worked out by hand.
constexpr int64_t day = 86'400;
// The one moment that all scripted commits carry. The default clock of inspector() is set 30 days
// after it, which is where "Idle 30d" comes from.
constexpr int64_t commitTime = 1'700'000'000;

// Shared setup for the tests that run real git. The repository and its worktrees live under the
// fixture's own root, and the recording runner sees the inspector's git calls but not those made
// by git() below, which go through test::runProgram.
struct InspectorFixture : ::testing::Test {
    test::GitRepoFixture repos;
    std::shared_ptr<test::RecordingProcessRunner> runner = std::make_shared<test::RecordingProcessRunner>();
    std::shared_ptr<DeadPids> openFiles = std::make_shared<DeadPids>();
    fs::path repo;

    // A skip in SetUp keeps the test body from running, so no test goes on with an empty repo
    // path.
    void SetUp() override {
        if (!fs::exists("/usr/bin/git")) GTEST_SKIP() << "git is not installed at /usr/bin/git";
        repo = repos.makeRepo("R");
    }
    // Git with the author and committer dates fixed, so reflog ages are known.
    std::string git(std::vector<std::string> args) const {
        // The leading "@" makes git read the number as seconds since the epoch, and "+0000" fixes
        // the zone so the machine's own zone has no effect.
        const std::string date = "@" + std::to_string(commitTime) + " +0000";
        auto result = test::runProgram(
            "/usr/bin/git",
            [&] {
                // The -c pairs must come before the subcommand. They supply the identity a commit
                // needs, because HOME points at the fixture root and the system configuration is
                // turned off, so no personal settings are read.
                std::vector<std::string> full = {"-c", "user.name=Test", "-c", "user.email=test@example.com"};
                full.insert(full.end(), args.begin(), args.end());
                return full;
            }(),
            {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + repos.root().string(), "GIT_AUTHOR_DATE=" + date,
             "GIT_COMMITTER_DATE=" + date});
        // This is an EXPECT because a fatal ASSERT cannot be used in a function that returns a
        // value. A failed git call is recorded with its error text and the test carries on.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
    // The new branch starts at whatever the main worktree has checked out at this moment, so the
    // order of calls matters: a worktree added after a merge into main already contains that
    // merge.
    fs::path addWorktree(const std::string& name, const std::string& branch) const {
        const fs::path path = repos.root() / "wt" / name;
        git({"-C", repo.string(), "worktree", "add", "-q", "-b", branch, path.string()});
        return path;
    }
    // Stages just the named file, so other edits in the worktree stay uncommitted.
    void commitIn(const fs::path& worktree, const std::string& file, const std::string& text) const {
        writeFile(worktree / file, text);
        git({"-C", worktree.string(), "add", file});
        git({"-C", worktree.string(), "commit", "-q", "-m", "change " + file});
    }
    // Dates the commit-message and merge-head files git leaves in the git
    // folders to the fixed commit time, so the worktrees' activity is known.
    void dateGitFiles() const {
        // The walk over the whole .git folder also reaches the per-worktree folders below it. Call
        // this after the last commit or merge, because git writes these files again with the
        // current time.
        for (const auto& item : fs::recursive_directory_iterator(repo / ".git")) {
            const auto name = item.path().filename();
            if (name == "COMMIT_EDITMSG" || name == "ORIG_HEAD") {
                fs::last_write_time(item.path(), fs::file_time_type::clock::from_sys(at(commitTime)));
            }
        }
    }
    // The open-file snapshot is taken here, so a test has to fill openFiles->open before calling
    // this. The default time is 30 days after the commits; allowsObjectWrites decides whether the
    // squash check may run.
    WorktreeInspector inspector(bool allowsObjectWrites, int64_t nowSeconds = commitTime + 30 * day) const {
        return WorktreeInspector{GitClient{runner, "/usr/bin/git", 30.0},
                                 std::make_shared<SystemFileSystem>(),
                                 at(nowSeconds),
                                 UnusedThresholds::standard(),
                                 repos.root().string(),
                                 openFiles,
                                 openFiles->snapshot(),
                                 allowsObjectWrites};
    }
    // Compares the path as an exact string. The returned reference points into repo.linked, so the
    // loaded repository must outlive it. Throwing on a miss fails the test at the lookup instead
    // of inspecting the wrong entry.
    static const GitWorktreeEntry& entryAt(const WorktreeRepo& repo, const fs::path& path) {
        for (const auto& entry : repo.linked)
            if (entry.path == path.string()) return entry;
        throw std::runtime_error("no entry for " + path.string());
    }
    // Keeps the order of the signals, so comparing the result also checks the order in which they
    // are reported.
    static std::vector<std::string> details(const std::vector<UnusedSignal>& signals) {
        std::vector<std::string> found;
        for (const auto& signal : signals) found.push_back(signal.detail);
        return found;
    }
};

using WorktreeInspectorGit = InspectorFixture;

TEST_F(WorktreeInspectorGit, LoadsTheRepositoryAndItsDefaultBranch) {
    addWorktree("a", "feature-a");
    const auto loaded = inspector(false).loadRepo(repo.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->root, repo.string());
    EXPECT_EQ(loaded->name(), "R");
    EXPECT_FALSE(loaded->isBare);
    EXPECT_EQ(loaded->mainBranch, "main");
    EXPECT_EQ(loaded->defaultBranch, "main");
    EXPECT_EQ(loaded->defaultRefs, (std::vector<std::string>{"refs/heads/main"}));
    EXPECT_EQ(loaded->remoteRefsFetchedAt, std::nullopt);
    ASSERT_EQ(loaded->linked.size(), 1u);
    EXPECT_EQ(loaded->linked[0].branchRef, "refs/heads/feature-a");

    // Without main, master or trunk, the main worktree's branch stands in;
    // a packed-refs file dates the remote refs.
    git({"-C", repo.string(), "branch", "-m", "main", "develop"});
    // The file lists no refs at all; its presence is enough for remoteRefsFetchedAt to be set
    // below.
    writeFile(repo / ".git" / "packed-refs", "# pack-refs with: peeled\n");
    const auto renamed = inspector(false).loadRepo(repo.string());
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->defaultBranch, "develop");
    EXPECT_EQ(renamed->defaultRefs, (std::vector<std::string>{"refs/heads/develop"}));
    EXPECT_TRUE(renamed->remoteRefsFetchedAt);

    // A path that does not exist gives an empty result, not an exception.
    EXPECT_FALSE(inspector(false).loadRepo((repos.root() / "nowhere").string()));
}

TEST_F(WorktreeInspectorGit, ReadsMergedDirtyDetachedAndLockedWorktrees) {
    const auto merged = addWorktree("merged", "merged");
    commitIn(merged, "m.txt", "m\n");
    // A fast-forward moves main onto the branch's own commit, so the branch tip is part of main's
    // history and the merge is reported as ancestor. The worktrees added below start from this
    // newer main.
    git({"-C", repo.string(), "merge", "-q", "--ff-only", "merged"});

    const auto dirty = addWorktree("dirty", "dirty");
    writeFile(dirty / "README", "changed\n");
    writeFile(dirty / "new.txt", "new\n");

    const auto ahead = addWorktree("ahead", "ahead");
    commitIn(ahead, "a.txt", "a\n");

    const auto detached = repos.root() / "wt" / "detached";
    // Checks out the tip of ahead without a branch. That commit is not on main, which is what
    // makes this worktree a blocker.
    git({"-C", repo.string(), "worktree", "add", "-q", "--detach", detached.string(), "ahead"});

    const auto locked = addWorktree("locked", "locked");
    // The lock reason names a process. Together with the dead pid set on the next line this turns
    // a plain lock into a stale one.
    git({"-C", repo.string(), "worktree", "lock", "--reason", "pid 999999", locked.string()});
    openFiles->dead = {999999};
    openFiles->open = {{4121, "node", (dirty / "new.txt").string()}};
    dateGitFiles();

    // Must follow the openFiles setup above, because the snapshot of open paths is fixed when the
    // inspector is built.
    const auto inspecting = inspector(false);
    const auto loaded = inspecting.loadRepo(repo.string());
    ASSERT_TRUE(loaded);

    // With no activity time passed in, the last activity has to come from what git left behind, so
    // it equals commitTime.
    const auto mergedFacts = inspecting.inspect(entryAt(*loaded, merged), *loaded, std::nullopt);
    EXPECT_TRUE(mergedFacts.unsafeConfig.empty());
    EXPECT_EQ(mergedFacts.merge, WorktreeMerge::ancestor);
    EXPECT_TRUE(mergedFacts.submodulesChecked);
    EXPECT_EQ(mergedFacts.lastActivity, at(commitTime));
    EXPECT_EQ(mergedFacts.branch(), "merged");
    // The branch has no upstream either, but being merged keeps "Never pushed" from being raised.
    EXPECT_TRUE(inspecting.blockers(mergedFacts).empty());
    // The temp label appears because the worktree lies under the fixture's root. The idle text is
    // (commitTime + 30 days) - commitTime = 30 days.
    EXPECT_EQ(details(inspecting.evidence(mergedFacts)), (std::vector<std::string>{"Merged", worktreeTempLabel, "Idle 30d"}));
    EXPECT_EQ(inspecting.evidence(mergedFacts)[0].items, (std::vector<std::string>{"Merged into main"}));

    // The time passed in is later than anything git shows, and the later one is reported. With the
    // clock at day 30, activity at day 29 reads "Active 1d ago".
    const auto dirtyFacts = inspecting.inspect(entryAt(*loaded, dirty), *loaded, at(commitTime + 29 * day));
    ASSERT_TRUE(dirtyFacts.status);
    EXPECT_EQ(dirtyFacts.status->changes, (std::vector<std::string>{" M README", "?? new.txt"}));
    EXPECT_EQ(dirtyFacts.lastActivity, at(commitTime + 29 * day));
    EXPECT_EQ(details(inspecting.blockers(dirtyFacts)),
              (std::vector<std::string>{"2 changes", "In use", "Active 1d ago"}));
    EXPECT_EQ(inspecting.blockers(dirtyFacts)[1].items, (std::vector<std::string>{"node (4121)"}));

    const auto aheadFacts = inspecting.inspect(entryAt(*loaded, ahead), *loaded, std::nullopt);
    EXPECT_EQ(aheadFacts.merge, std::nullopt);
    EXPECT_EQ(details(inspecting.blockers(aheadFacts)), (std::vector<std::string>{"Never pushed"}));
    EXPECT_EQ(inspecting.blockers(aheadFacts)[0].items, (std::vector<std::string>{"ahead has no upstream"}));

    const auto detachedFacts = inspecting.inspect(entryAt(*loaded, detached), *loaded, std::nullopt);
    const auto detachedBlockers = inspecting.blockers(detachedFacts);
    // Fatal on purpose, since the next check reads element 0. A detached worktree gets this signal
    // and no "Never pushed", as it has no branch to push.
    ASSERT_EQ(details(detachedBlockers), (std::vector<std::string>{"Detached"}));
    EXPECT_EQ(detachedBlockers[0].items,
              (std::vector<std::string>{detachedFacts.entry.head->substr(0, 7) + " is not on main"}));

    const auto lockedFacts = inspecting.inspect(entryAt(*loaded, locked), *loaded, std::nullopt);
    EXPECT_TRUE(lockedFacts.lockPidDead);
    // The locked branch still sits on main's commit, so the lock is the sole blocker.
    EXPECT_EQ(details(inspecting.blockers(lockedFacts)), (std::vector<std::string>{"Stale lock"}));

    // Read-only inspection never writes a commit object.
    EXPECT_FALSE(runner->ran("commit-tree"));
}

TEST_F(WorktreeInspectorGit, FindsASquashMergeOnlyWhenAllowedToWriteObjects) {
    const auto squashed = addWorktree("squashed", "squashed");
    commitIn(squashed, "s1.txt", "1\n");
    commitIn(squashed, "s2.txt", "2\n");
    // A squash puts the changes of both commits into one new commit on main. The branch tip never
    // enters main's history, so an ancestry check alone cannot see the merge.
    git({"-C", repo.string(), "merge", "-q", "--squash", "squashed"});
    git({"-C", repo.string(), "commit", "-q", "-m", "squashed work"});

    const auto readOnly = inspector(false);
    const auto loaded = readOnly.loadRepo(repo.string());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(readOnly.inspect(entryAt(*loaded, squashed), *loaded, std::nullopt).merge, std::nullopt);
    // Has to stay ahead of the writing inspector, because both share one runner and its record
    // keeps growing.
    EXPECT_FALSE(runner->ran("commit-tree"));

    // Detection uses commit-tree, which stores a new object in the repository; that is why it
    // depends on the allowsObjectWrites flag. The repository loaded earlier can be reused here.
    const auto writing = inspector(true);
    const auto facts = writing.inspect(entryAt(*loaded, squashed), *loaded, std::nullopt);
    EXPECT_EQ(facts.merge, WorktreeMerge::squash);
    EXPECT_TRUE(runner->ran("commit-tree"));
    const auto evidence = writing.evidence(facts);
    ASSERT_FALSE(evidence.empty());
    EXPECT_EQ(evidence[0].items, (std::vector<std::string>{"Squash merged into main"}));
}

// A clean filter is a command that git runs on file contents, and a plain status can trigger it.
// The test checks that inspect stops before any git call when it finds such a setting.
TEST_F(WorktreeInspectorGit, RunsNoGitWhereTheConfigurationStartsAProgram) {
    const auto worktree = addWorktree("filtered", "filtered");
    writeFile(worktree / "target" / "out.bin", "built\n");
    // The attribute applies the filter to all files, and the edited README below gives status a
    // reason to run it.
    writeFile(worktree / ".gitattributes", "* filter=x\n");
    writeFile(worktree / "README", "touched\n");
    git({"-C", repo.string(), "config", "filter.x.clean", repos.marker().string()});
    // Resets the count so that the final check covers just what the inspector does.
    repos.clearMarks();

    const auto inspecting = inspector(true);
    const auto loaded = inspecting.loadRepo(repo.string());
    ASSERT_TRUE(loaded);
    // Counted after loadRepo, which may run git itself; the comparison below is about inspect
    // alone.
    const size_t before = runner->calls().size();
    const auto facts = inspecting.inspect(entryAt(*loaded, worktree), *loaded, std::nullopt);
    EXPECT_EQ(runner->calls().size(), before);
    EXPECT_EQ(facts.unsafeConfig, (std::vector<std::string>{"filter.x.clean"}));
    EXPECT_FALSE(facts.status);
    const auto blockers = inspecting.blockers(facts);
    // Skipping git leaves two things unknown, so two blockers appear: the status and the
    // submodules. What could not be checked counts against the worktree instead of passing
    // silently.
    ASSERT_EQ(details(blockers), (std::vector<std::string>{"Unverified", "Submodules"}));
    EXPECT_EQ(blockers[0].items,
              (std::vector<std::string>{"Repo config runs commands, not checked: filter.x.clean"}));
    EXPECT_EQ(blockers[1].items, (std::vector<std::string>{"Could not read submodules"}));
    EXPECT_FALSE(runner->ran("status"));
    EXPECT_EQ(repos.markCount(), 0u);
}

TEST_F(WorktreeInspectorGit, RunsNoGitWhereTheWorktreeConfigurationSetsATextconv) {
    const auto worktree = addWorktree("textconv", "textconv");
    // Git accepts --worktree in a repository with several worktrees once this extension is on, so
    // this line must come first.
    git({"-C", repo.string(), "config", "extensions.worktreeConfig", "true"});
    // The setting is stored for this one worktree, not in the shared configuration. An inspection
    // that read the shared file alone would miss it.
    git({"-C", worktree.string(), "config", "--worktree", "diff.x.textconv", repos.marker().string()});

    const auto inspecting = inspector(true);
    const auto loaded = inspecting.loadRepo(repo.string());
    ASSERT_TRUE(loaded);
    const auto facts = inspecting.inspect(entryAt(*loaded, worktree), *loaded, std::nullopt);
    EXPECT_EQ(facts.unsafeConfig, (std::vector<std::string>{"diff.x.textconv"}));
    EXPECT_EQ(details(inspecting.blockers(facts)), (std::vector<std::string>{"Unverified", "Submodules"}));
    EXPECT_EQ(repos.markCount(), 0u);
}

// Three submodules are declared: lib holds a file, empty is an empty folder, and up points outside
// the worktree. Just lib is reported as populated.
TEST_F(WorktreeInspectorGit, CountsPopulatedSubmodules) {
    const auto worktree = addWorktree("subs", "subs");
    writeFile(worktree / ".gitmodules",
              "[submodule \"lib\"]\n\tpath = lib\n[submodule \"empty\"]\n\tpath = empty\n"
              "[submodule \"up\"]\n\tpath = ../escape\n");
    writeFile(worktree / "lib" / "code.c", "int x;\n");
    fs::create_directories(worktree / "empty");
    const auto inspecting = inspector(false);
    const auto loaded = inspecting.loadRepo(repo.string());
    ASSERT_TRUE(loaded);
    const auto facts = inspecting.inspect(entryAt(*loaded, worktree), *loaded, std::nullopt);
    EXPECT_TRUE(facts.submodulesChecked);
    EXPECT_EQ(facts.populatedSubmodules, (std::vector<std::string>{"lib"}));
}

// The blocker and evidence texts, from facts alone.
TEST(WorktreeInspectorSignals, TurnFactsIntoTheFixedTexts) {
    // Default git client, no file system and no process reader: the signals are worked out from
    // the facts passed in. The clock stands at day 100, so activity on day 97 is 3 days old.
    WorktreeInspector inspector{GitClient{}, nullptr, at(100 * day), UnusedThresholds::standard(), "/h",
                                nullptr, {}, false};
    // A clean, pushed branch that raises no signal at all. Each case changes a fresh copy, so
    // whatever shows up comes from that change.
    const auto base = [] {
        WorktreeFacts facts;
        facts.entry = GitWorktreeEntry{"/w", "0123456789abcdef", "refs/heads/f", false, false,
                                       std::nullopt, std::nullopt};
        facts.repoRoot = "/r";
        facts.defaultBranch = "main";
        facts.status = GitStatusReport{"0123456789abcdef", "f", "origin/f", 0, 0, {}};
        facts.submodulesChecked = true;
        return facts;
    };
    // An empty blockerItems skips the item check; otherwise its first list is compared with the
    // items of the first blocker.
    struct Case {
        const char* name;
        std::function<void(WorktreeFacts&)> change;
        std::vector<std::string> blockers;
        std::vector<std::vector<std::string>> blockerItems;  // of the first blocker, when given
        std::vector<std::string> evidence;
    };
    // Long lists are cut after five items: five changes are shown in full, eight become the first
    // five and "+3 more". Activity on day 86 is exactly 14 days old and already counts as idle. A
    // time in the future, day 101, reads "Active today".
    const std::vector<Case> cases = {
        {"clean and pushed", [](WorktreeFacts&) {}, {}, {}, {}},
        {"one change", [](WorktreeFacts& f) { f.status->changes = {".M a"}; }, {"1 change"}, {{".M a"}}, {}},
        {"five changes", [](WorktreeFacts& f) { f.status->changes = {"1", "2", "3", "4", "5"}; },
         {"5 changes"}, {{"1", "2", "3", "4", "5"}}, {}},
        {"eight changes",
         [](WorktreeFacts& f) { f.status->changes = {"1", "2", "3", "4", "5", "6", "7", "8"}; },
         {"8 changes"}, {{"1", "2", "3", "4", "5", "+3 more"}}, {}},
        {"ahead", [](WorktreeFacts& f) { f.status->ahead = 3; f.unpushedSubjects = {"3 commits"}; },
         {"3 unpushed"}, {{"3 commits"}}, {}},
        {"never pushed", [](WorktreeFacts& f) { f.status->upstream.reset(); f.status->ahead.reset(); },
         {"Never pushed"}, {{"f has no upstream"}}, {}},
        {"never pushed but merged",
         [](WorktreeFacts& f) { f.status->upstream.reset(); f.merge = WorktreeMerge::ancestor; },
         {}, {}, {"Merged"}},
        {"git status failed", [](WorktreeFacts& f) { f.status.reset(); },
         {"Unverified"}, {{"git status failed or timed out"}}, {}},
        {"two unsafe reasons",
         [](WorktreeFacts& f) {
             // Status is missing here too, but the configuration reasons take the place of the
             // "git status failed" text, joined by commas in their given order.
             f.status.reset();
             f.submodulesChecked = false;
             f.unsafeConfig = {"unreadable git dir", "core.fsmonitor"};
         },
         {"Unverified", "Submodules"},
         {{"Repo config runs commands, not checked: unreadable git dir, core.fsmonitor"}}, {}},
        {"locked without reason", [](WorktreeFacts& f) { f.entry.lockReason = ""; }, {"Locked"}, {}, {}},
        {"stale lock", [](WorktreeFacts& f) { f.entry.lockReason = "pid 7"; f.lockPidDead = true; },
         {"Stale lock"}, {{"pid 7"}}, {}},
        {"submodules", [](WorktreeFacts& f) { f.populatedSubmodules = {"lib"}; }, {"Submodules"}, {{"lib"}}, {}},
        {"in use", [](WorktreeFacts& f) { f.processes = {{4121, "node", "/w/x"}, {7, "vim", "/w/y"}}; },
         {"In use"}, {{"node (4121)", "vim (7)"}}, {}},
        {"active today", [](WorktreeFacts& f) { f.lastActivity = at(101 * day); }, {"Active today"}, {}, {}},
        {"active 3 days ago", [](WorktreeFacts& f) { f.lastActivity = at(97 * day); }, {"Active 3d ago"}, {}, {}},
        {"idle exactly the idle days", [](WorktreeFacts& f) { f.lastActivity = at(86 * day); }, {}, {},
         {"Idle 14d"}},
        {"detached, no head, no default",
         [](WorktreeFacts& f) {
             // With neither a commit nor a default branch known, the text falls back to "HEAD" and
             // "the default branch" instead of a short hash and a name.
             f.entry.isDetached = true;
             f.entry.head.reset();
             f.defaultBranch.reset();
         },
         {"Detached"}, {{"HEAD is not on the default branch"}}, {}},
        {"detached in main", [](WorktreeFacts& f) { f.entry.isDetached = true; f.merge = WorktreeMerge::ancestor; },
         {}, {}, {"Merged"}},
        {"squash merged", [](WorktreeFacts& f) { f.merge = WorktreeMerge::squash; }, {}, {}, {"Squash merged"}},
        {"remote gone", [](WorktreeFacts& f) { f.merge = WorktreeMerge::remoteGone; }, {}, {}, {"Remote gone"}},
        {"temporary and agent made",
         [](WorktreeFacts& f) {
             // Being in a temp place and being made by an agent are separate pieces of evidence,
             // listed in this order. In the cases below, -1 stands for refs of unknown age.
             f.isTemporary = true;
             f.provenance = {"codex path"};
         },
         {}, {}, {worktreeTempLabel, "Agent made"}},
        {"refs unknown", [](WorktreeFacts& f) { f.staleRefsDays = -1; }, {}, {}, {"Refs unknown"}},
        {"refs old", [](WorktreeFacts& f) { f.staleRefsDays = 10; }, {}, {}, {"Refs 10d old"}},
    };
    for (const auto& c : cases) {
        auto facts = base();
        c.change(facts);
        const auto blockers = inspector.blockers(facts);
        std::vector<std::string> blockerDetails, evidenceDetails;
        for (const auto& s : blockers) {
            blockerDetails.push_back(s.detail);
            EXPECT_EQ(s.verdict, UnusedVerdict::blocker) << c.name;
        }
        for (const auto& s : inspector.evidence(facts)) evidenceDetails.push_back(s.detail);
        EXPECT_EQ(blockerDetails, c.blockers) << c.name;
        EXPECT_EQ(evidenceDetails, c.evidence) << c.name;
        // The second test avoids indexing an empty list; a missing blocker has already been
        // reported by the comparison above.
        if (!c.blockerItems.empty() && !blockers.empty()) {
            EXPECT_EQ(blockers[0].items, c.blockerItems[0]) << c.name;
        }
    }

    auto facts = base();
    // Day 10 is 90 days before the clock, which makes the idle evidence strong. Day 11 is 89 days
    // before it and stays weak.
    facts.lastActivity = at(10 * day);
    auto idle = inspector.evidence(facts);
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_TRUE(idle[0].isStrong);  // exactly the stale days
    facts.lastActivity = at(11 * day);
    EXPECT_FALSE(inspector.evidence(facts)[0].isStrong);
    facts.merge = WorktreeMerge::remoteGone;
    // The merge evidence comes ahead of the idle evidence, hence index 0, and the name is taken
    // from the upstream in the status.
    EXPECT_EQ(inspector.evidence(facts)[0].items, (std::vector<std::string>{"origin/f was deleted on the remote"}));
    // The texts of the location and reflog signals, as people read them.
    facts = base();
    facts.isTemporary = true;
    // Five days old is too recent to be idle, so the time gives a blocker and the evidence holds
    // the folder alone.
    facts.lastActivity = at(95 * day);
    const auto recent = inspector.blockers(facts);
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent[0].source, "git reflog");
    const auto temporary = inspector.evidence(facts);
    ASSERT_EQ(temporary.size(), 1u);
    EXPECT_EQ(temporary[0].detail, "Temp folder");
    facts.lastActivity = at(50 * day);
    // At 50 days the idle signal joins the evidence, after the folder, so it is at index 1.
    EXPECT_EQ(inspector.evidence(facts)[1].source, "git reflog");
    // Part days are dropped: 3 days and 100 seconds is "3d ago". On the next line the time lies a
    // day ahead of the clock, and that reads "today", not a negative count.
    EXPECT_EQ(WorktreeInspector::shortAgo(at(5 * day), at(8 * day + 100)), "3d ago");
    EXPECT_EQ(WorktreeInspector::shortAgo(at(9 * day), at(8 * day)), "today");
}

}  // namespace
}  // namespace velmora
