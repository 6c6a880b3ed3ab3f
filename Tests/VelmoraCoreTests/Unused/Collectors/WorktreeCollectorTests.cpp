// The worktree collector on repositories that real git built under a
// temporary home and velmora-scan indexed: what it proposes for merged,
// squash-merged, dirty, locked, pruned, orphaned and unmerged worktrees, the
// counts of the check, and the git it never runs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <stop_token>
#include <thread>

#include "IndexStore/IndexStore.hpp"
#include "Platform/CancellationError.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "RecordingProcessRunner.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/Engine/UnusedEngine.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

// 2023-06-01 10:00:00 UTC, the date of every commit, reflog entry and file.
constexpr std::int64_t fixtureTime = 1'685'613'600;
constexpr std::int64_t worktreeDay = 86'400;
// A file made with fallocate -l 300K takes 300 * 1024 = 307,200 bytes, so a single one lifts its
// folder over this floor of 200,000.
constexpr std::int64_t minBytes = 200'000;

UnusedDate at(std::int64_t seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds)));
}

// Open files and processes as the test dictates them. A pid counts as alive unless it is in dead,
// so an invented pid such as 4121 needs no real process behind it, and snapshot() hands back
// whatever the test put into open before it collected.
class DeadPids : public OpenFileReading {
public:
    std::set<int32_t> dead;
    std::vector<OpenPathUse> open;
    std::vector<OpenPathUse> snapshot() const override { return open; }
    bool isProcessAlive(int32_t pid) const override { return dead.count(pid) == 0; }
};

// Keeps the order of the signals, so comparing the result with a list checks which signals come
// first as well as which are there.
std::vector<std::string> details(const std::vector<UnusedSignal>& signals) {
    std::vector<std::string> found;
    for (const auto& signal : signals) found.push_back(signal.detail);
    return found;
}

// Gives the first match, or null when no signal has that detail. The pointer leads into the
// caller's vector, so that vector has to outlive it.
const UnusedSignal* find(const std::vector<UnusedSignal>& signals, const std::string& detail) {
    for (const auto& signal : signals)
        if (signal.detail == detail) return &signal;
    return nullptr;
}

// A test lays out repositories with sh(), then fixes all dates and indexes the home with
// touchAndScan(), and then collects. The order matters: the index holds the sizes and times of the
// moment of the scan, and context() opens the database that the scan wrote.
class WorktreeCollectorOnRepos : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves the function here and keeps the test body from running, so the
        // members set below are not needed on a machine without git.
        if (access("/usr/bin/git", X_OK) != 0) GTEST_SKIP() << "git is not installed at /usr/bin/git";
        // Home, scratch and the index database are siblings inside dir_. The scan covers home
        // alone, so neither the database nor the collector's scratch files show up in it.
        fs::create_directories(dir_ / "home");
        fs::create_directories(dir_ / "scratch");
        // git records worktree folders under their real paths, and the tests compare paths as
        // plain strings. A symbolic link in the temporary folder's path would make those
        // comparisons fail, so it is resolved once the folder exists.
        home_ = test::realPath(dir_ / "home");
        scratch_ = test::realPath(dir_ / "scratch");
        repo_ = home_ + "/R";
        // The same pid stands in the lock reason that buildRepositories() writes, which is what
        // makes that lock stale.
        openFiles_->dead = {999999};
    }

    // Runs a script from the home folder. With HOME replaced and the system configuration switched
    // off, the developer's own git settings cannot change the outcome. The committer date also
    // dates the reflog entries, which the idle time is later read from, and TZ=UTC makes touch
    // read its dates as UTC.
    void sh(const std::string& script) const {
        const std::string date = "2023-06-01T10:00:00Z";
        const auto result = test::runProgram(
            "/bin/sh", {"-c", "set -e\ncd \"$HOME\"\n" + script},
            {"HOME=" + home_, "GIT_CONFIG_NOSYSTEM=1", "TZ=UTC", "GIT_AUTHOR_DATE=" + date,
             "GIT_COMMITTER_DATE=" + date, "GIT_AUTHOR_NAME=t", "GIT_AUTHOR_EMAIL=t@example.com",
             "GIT_COMMITTER_NAME=t", "GIT_COMMITTER_EMAIL=t@example.com"});
        // ASSERT_EQ returns from the function it stands in, which must return void, so sh()
        // reports through the test's failure state and has no result to hand back.
        ASSERT_EQ(result.exitCode, 0) << script << "\n" << result.out << result.err;
    }

    // R with: a merged worktree an agent made; a squash-merged one; a dirty
    // one; a merged clean one locked by a process that has ended; a small
    // merged one; a registration whose folder is gone; an unmerged one, worked
    // on yesterday, with an ignored target/. Q, deleted, leaves its worktree in
    // the agent folder behind. Every file dates from the fixture time but the
    // unmerged worktree's work file.
    void buildRepositories() const {
        // The order of the steps sets what git can prove. x1 is fast-forwarded into main, so its
        // tip is part of main's history. sq reaches main as a different commit with the same
        // change, so history alone does not show it as merged. dirty, locked and gone start at
        // main's tip with no commits of their own and so count as merged, while feat adds a commit
        // that main lacks. target/ is ignored through the .gitignore of the first commit.
        sh(R"(
mkdir R && cd R
git init -q -b main
printf 'target/\n' > .gitignore
echo r > README
git add -A && git commit -q -m first
git worktree add -q -b x1 "$HOME/.codex/worktrees/x1/app"
(cd "$HOME/.codex/worktrees/x1/app" && fallocate -l 300K data.bin && git add data.bin && git commit -q -m data)
git merge -q --ff-only x1
git worktree add -q -b sq ../wt/sq
(cd ../wt/sq && fallocate -l 300K sq.bin && git add sq.bin && git commit -q -m sq)
git merge -q --squash sq && git commit -q -m 'squash sq'
git worktree add -q -b dirty ../wt/dirty
(cd ../wt/dirty && echo new > new.txt && mkdir target && fallocate -l 300K target/out.bin)
git worktree add -q -b locked ../wt/locked
(cd ../wt/locked && mkdir target && fallocate -l 300K target/out.bin)
git worktree lock --reason 'pid 999999' ../wt/locked
git worktree add -q -b tiny ../wt/tiny
git worktree add -q -b gone ../wt/gone
rm -rf ../wt/gone
git worktree add -q -b feat ../wt/feat
cd ../wt/feat
echo f > f.txt && git add f.txt && git commit -q -m feat
mkdir -p target/debug/incremental target/small
fallocate -l 300K target/debug/out.bin
fallocate -l 300K target/debug/incremental/cache.bin
cd "$HOME"
mkdir Q && cd Q
git init -q -b main
echo q > README && git add README && git commit -q -m first
git worktree add -q -b x2 "$HOME/.codex/worktrees/x2/q"
fallocate -l 300K "$HOME/.codex/worktrees/x2/q/big.bin"
cd "$HOME" && rm -rf Q
)");
    }

    void touchAndScan() {
        // Has to run after the last file is written and before the scan, or the index would hold
        // today's times. The clock stands at 2023-07-01 10:00, so whatever has the first date is
        // 30 days old and f.txt, set afterwards to 30 June, is one day old. The test for the file
        // lets repositories without feat use the same step.
        sh("find \"$HOME\" -exec touch -h -d '2023-06-01 10:00:00' {} +\n"
           "if [ -f wt/feat/f.txt ]; then touch -d '2023-06-30 10:00:00' wt/feat/f.txt; fi");
        // The scan id is the one context() asks the index for, and the database path is the one it
        // opens.
        const auto result =
            test::runProgram(VELMORA_SCAN_BINARY,
                             {"scan", home_, "--db", (dir_ / "index.sqlite").string(), "--scan-id", "s1"});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    }

    UnusedContext context() {
        // Opened at the first call and kept in the fixture, so several contexts in one test share
        // one store and it lives as long as the test does.
        if (!store_) store_ = std::make_unique<IndexStore>(dir_ / "index.sqlite");
        UnusedContext context;
        context.scanId = "s1";
        context.index = std::make_shared<UnusedIndex>(*store_);
        // Starts from the live environment and then replaces parts of it, so the assignments below
        // must come after this one. The file system stays the real one, because the worktrees are
        // real folders.
        context.env = UnusedEnvironment::system(UnusedThresholds::standard());
        context.env.thresholds.worktreeMinBytes = minBytes;
        // Thirty days after the fixture time, which is where the "Idle 30d" in the expectations
        // comes from: 1,685,613,600 + 30 * 86,400 = 1,688,205,600.
        context.env.clock = std::make_shared<FixedClock>(at(fixtureTime + 30 * worktreeDay));
        context.env.process = runner_;
        context.env.openFiles = openFiles_;
        context.env.homeDirectory = home_;
        return context;
    }

    UnusedCollection collect(bool allowsObjectWrites) {
        return WorktreeCollector(allowsObjectWrites, scratch_).collect(context());
    }

    // The reference leads into the collection, so the caller must keep the collection in a
    // variable. A missing path throws, which gtest reports as a failure with the path in it. Tests
    // that expect a path to be absent ask has() instead.
    static const UnusedCandidate& candidateAt(const UnusedCollection& collection, const std::string& path) {
        for (const auto& candidate : collection.candidates)
            if (candidate.path == path) return candidate;
        throw std::runtime_error("no candidate for " + path);
    }
    static bool has(const UnusedCollection& collection, const std::string& path) {
        return std::any_of(collection.candidates.begin(), collection.candidates.end(),
                           [&](const UnusedCandidate& candidate) { return candidate.path == path; });
    }

    // Declared before store_ and therefore destroyed after it: the index is closed before the
    // temporary folder goes.
    test::TempDir dir_;
    std::string home_, scratch_, repo_;
    std::shared_ptr<test::RecordingProcessRunner> runner_ = std::make_shared<test::RecordingProcessRunner>();
    std::shared_ptr<DeadPids> openFiles_ = std::make_shared<DeadPids>();
    std::unique_ptr<IndexStore> store_;
};

// A git that never ends on its own: "worktree list" waits until the stop it
// was given is requested (at most 20 s), and tells whether the stop ended it.
class HangingGit : public UnusedProcessRunning {
public:
    using UnusedProcessRunning::run;
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override {
        // The other git commands run for real, so the collector gets as far as listing worktrees
        // before it hangs.
        if (std::find(args.begin(), args.end(), "list") == args.end()) {
            return system_.run(executable, args, timeout, stop);
        }
        std::unique_lock guard(lock_);
        // Set under the lock and announced before the wait. The wait releases the lock, so
        // waitUntilEntered() can take it and see the flag while this call is still hanging.
        entered_ = true;
        changed_.notify_all();
        // The predicate is never true, so a notification cannot end the wait; the stop or the time
        // limit does. Waiting with a stop token needs condition_variable_any, as the plain
        // condition_variable has no such overload.
        changed_.wait_for(guard, stop, std::chrono::seconds(20), [] { return false; });
        // Tells the two endings apart: false here means that the 20 seconds ran out without a
        // stop.
        stoppedByToken_ = stop.stop_requested();
        return std::nullopt;
    }
    // False when no "list" call arrived in time, so a collector that never gets there fails the
    // test and does not block it for good.
    bool waitUntilEntered() const {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [this] { return entered_; });
    }
    bool stoppedByToken() const {
        std::lock_guard guard(lock_);
        return stoppedByToken_;
    }

private:
    SystemProcessRunner system_;
    // run() is const in the interface, so the state it changes has to be mutable.
    mutable std::mutex lock_;
    mutable std::condition_variable_any changed_;
    mutable bool entered_ = false;
    mutable bool stoppedByToken_ = false;
};

// The evaluation's stop reaches the git the worktree check is running, so a
// stopped evaluation (an MCP call past its deadline, the app's cancel) ends
// at once instead of after git's time-out.
TEST_F(WorktreeCollectorOnRepos, AStopEndsTheGitItIsRunning) {
    buildRepositories();
    touchAndScan();
    auto git = std::make_shared<HangingGit>();
    auto ctx = context();
    ctx.env.process = git;
    // The worktree collector is the engine's sole collector here, so the cancellation seen below
    // comes from stopping this one.
    const UnusedEngine engine(ctx.index, ctx.env, {std::make_shared<WorktreeCollector>(true, scratch_)});
    std::stop_source stop;
    bool cancelled = false;
    // evaluate() blocks inside the hanging git, so it needs its own thread while the test thread
    // asks for the stop.
    std::thread evaluation([&] {
        try {
            engine.evaluate("s1", {}, {}, stop.get_token());
        } catch (const CancellationError&) {
            // A plain bool is enough: the test reads it after join(), which orders this write
            // before that read.
            cancelled = true;
        }
    });
    // Kept in a variable and asserted after the join. An ASSERT at this point would return while
    // the thread is still joinable, and destroying such a thread ends the whole program.
    const bool entered = git->waitUntilEntered();
    stop.request_stop();
    evaluation.join();
    ASSERT_TRUE(entered) << "git worktree list never ran";
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(git->stoppedByToken()) << "the stop never reached git";
}

TEST_F(WorktreeCollectorOnRepos, ProposesWhatEachWorktreeLeavesBehind) {
    buildRepositories();
    touchAndScan();
    const auto collection = collect(true);
    EXPECT_TRUE(collection.notes.empty());
    // Depending on where the test folder lies, the home itself may count as a temporary location.
    // That adds a "Temp folder" signal to candidates, so the expectations below adapt to it.
    const bool temporary = WorktreeInspector::isTemporary(home_);

    // The registration whose folder is gone comes first, as one prune.
    ASSERT_FALSE(collection.candidates.empty());
    const auto& prune = collection.candidates.front();
    EXPECT_EQ(prune.path, repo_);
    EXPECT_EQ(prune.title, "1 missing worktree");
    EXPECT_EQ(prune.kind, UnusedKind::prunableWorktree);
    EXPECT_EQ(details(prune.signals), (std::vector<std::string>{"Prunable", "Folder gone"}));
    // The candidate's path is the repository, since git prunes there; the folder that is gone
    // appears in the items of the signal.
    EXPECT_EQ(prune.signals[0].items, std::vector<std::string>{home_ + "/wt/gone"});
    EXPECT_EQ(prune.action.args, (std::vector<std::string>{"-C", repo_, "worktree", "prune"}));
    ASSERT_TRUE(prune.worktree);
    EXPECT_EQ(prune.worktree->pruneCount, 1);

    // The merged worktree the agent made, to be removed by git.
    const std::string merged = home_ + "/.codex/worktrees/x1/app";
    const auto& whole = candidateAt(collection, merged);
    // Not the folder's own name, which is app. The orphan further down is titled after its folder,
    // q.
    EXPECT_EQ(whole.title, "x1");
    EXPECT_EQ(whole.kind, UnusedKind::staleWorktree);
    // A lower bound, because the folder holds more than data.bin and the file system allocates in
    // whole blocks.
    EXPECT_GE(whole.allocSize, 300 * 1024);
    EXPECT_EQ(whole.action.kind, UnusedAction::Kind::shell);
    // The "--" ends git's options, so a path that starts with a dash could not be read as one.
    EXPECT_EQ(whole.action.args, (std::vector<std::string>{"-C", repo_, "worktree", "remove", "--", merged}));
    EXPECT_EQ(whole.action.displayText(), "git -C " + repo_ + " worktree remove -- " + merged);
    // Built in the order the signals must have, with the optional location between the merge and
    // the idle time.
    std::vector<std::string> evidence{"Merged"};
    if (temporary) evidence.emplace_back("Temp folder");
    evidence.insert(evidence.end(), {"Idle 30d", "Agent made"});
    EXPECT_EQ(details(whole.signals), evidence);
    EXPECT_EQ(whole.signals[0].items, std::vector<std::string>{"Merged into main"});
    EXPECT_EQ(find(whole.signals, "Idle 30d")->source, "git reflog");
    EXPECT_EQ(find(whole.signals, "Agent made")->items, std::vector<std::string>{"~/.codex/worktrees"});
    ASSERT_TRUE(whole.worktree);
    EXPECT_EQ(whole.worktree->agent, WorktreeAgent::codex);
    EXPECT_EQ(whole.worktree->branch, "x1");
    EXPECT_EQ(whole.worktree->defaultBranch, "main");
    // An empty status means that nothing holds this worktree back. Compare the unmerged one below,
    // whose build output carries three reasons.
    EXPECT_TRUE(whole.worktree->worktreeStatus.empty());

    // Proposed although something keeps them: the blocker says what.
    const struct {
        std::string path;
        std::string title;
        // Only the first signal is compared, which is the one that matters most to the reader;
        // later ones can vary with the location. For dirty the count is 1 and not 2, because
        // new.txt is untracked while target/ is ignored.
        std::string firstDetail;
        std::vector<std::string> firstItems;
    } kept[] = {
        {home_ + "/wt/sq", "sq", "Squash merged", {"Squash merged into main"}},
        {home_ + "/wt/dirty", "dirty", "1 change", {"?? new.txt"}},
        {home_ + "/wt/locked", "locked", "Stale lock", {"pid 999999"}},
    };
    for (const auto& worktree : kept) {
        ASSERT_TRUE(has(collection, worktree.path)) << worktree.path;
        const auto& candidate = candidateAt(collection, worktree.path);
        EXPECT_EQ(candidate.title, worktree.title);
        ASSERT_FALSE(candidate.signals.empty());
        EXPECT_EQ(candidate.signals[0].detail, worktree.firstDetail) << worktree.path;
        EXPECT_EQ(candidate.signals[0].items, worktree.firstItems) << worktree.path;
    }
    // The pid in the lock reason, 999999, is in the dead set of openFiles_.
    EXPECT_TRUE(candidateAt(collection, home_ + "/wt/locked").worktree->lockPidDead);

    // Ignored build output alone may go, whether or not its worktree does;
    // an unmerged worktree's shows why the worktree itself stays.
    const std::vector<std::string> unmerged{"Not merged", "Never pushed", "Active 1d ago"};
    // The incremental cache lies inside a target that is offered too. Both are expected, so the
    // smaller one can be removed without the rest of the build output.
    const struct {
        std::string path;
        std::string title;
        std::vector<std::string> status;
    } parts[] = {
        {home_ + "/wt/dirty/target", "target", {}},
        {home_ + "/wt/locked/target", "target", {}},
        {home_ + "/wt/feat/target", "target", unmerged},
        {home_ + "/wt/feat/target/debug/incremental", "target/debug/incremental", unmerged},
    };
    for (const auto& part : parts) {
        ASSERT_TRUE(has(collection, part.path)) << part.path;
        const auto& candidate = candidateAt(collection, part.path);
        EXPECT_EQ(candidate.title, part.title) << part.path;
        EXPECT_EQ(candidate.kind, UnusedKind::worktreeBuildOutput) << part.path;
        // Build output goes to the Trash as a plain folder, whereas the worktree itself is removed
        // by git, which also drops its registration.
        EXPECT_EQ(candidate.action, UnusedAction::trash(part.path));
        EXPECT_EQ(details(candidate.signals), (std::vector<std::string>{"Ignored", "Rebuildable"}))
            << part.path;
        ASSERT_TRUE(candidate.worktree);
        EXPECT_EQ(candidate.worktree->worktreeStatus, part.status) << part.path;
    }
    EXPECT_EQ(candidateAt(collection, home_ + "/wt/feat/target").worktree->role,
              WorktreeDetail::Role::buildOutput);
    EXPECT_EQ(candidateAt(collection, home_ + "/wt/feat/target/debug/incremental").worktree->role,
              WorktreeDetail::Role::incrementalCache);
    EXPECT_FALSE(has(collection, home_ + "/wt/feat"));
    // This folder is empty, so it has nothing to offer although it is ignored like its siblings.
    EXPECT_FALSE(has(collection, home_ + "/wt/feat/target/small"));
    EXPECT_FALSE(has(collection, home_ + "/wt/tiny"));  // accepted, but below the floor

    // The folder its deleted repository left behind, to the Trash.
    const std::string orphan = home_ + "/.codex/worktrees/x2/q";
    const auto& left = candidateAt(collection, orphan);
    EXPECT_EQ(left.title, "q");
    EXPECT_EQ(left.action, UnusedAction::trash(orphan));
    ASSERT_FALSE(left.signals.empty());
    EXPECT_EQ(left.signals[0].detail, "Orphaned");
    EXPECT_EQ(left.signals[0].source, ".git file");
    EXPECT_EQ(left.signals[0].items,
              (std::vector<std::string>{"Main repository gone", "git can no longer check changes inside"}));
    EXPECT_EQ(find(left.signals, "Temp folder") != nullptr, temporary);
    ASSERT_NE(find(left.signals, "Idle 30d"), nullptr);
    // The reflog of a linked worktree lives in the main repository's .git and went with Q, so file
    // times are what is left to date it.
    EXPECT_EQ(find(left.signals, "Idle 30d")->source, "File system");
    EXPECT_EQ(left.worktree->role, WorktreeDetail::Role::orphan);
    // With the repository deleted, the folder that holds the orphan stands in as its repository
    // path.
    EXPECT_EQ(left.worktree->repoPath, home_ + "/.codex/worktrees/x2");

    // Six worktrees and one orphan checked in two repositories; four
    // worktrees and the orphan listed, the small merged one left out.
    EXPECT_EQ(collection.worktreeCensus, (WorktreeCensus{7, 2, 5, 1}));
    // commit-tree writes a commit object into the repository. It belongs to the squash check,
    // which is why the next test, with object writes off, must not see it.
    EXPECT_TRUE(runner_->ran("commit-tree"));
}

TEST_F(WorktreeCollectorOnRepos, WritesNoGitObjectsWhenNotAllowed) {
    buildRepositories();
    touchAndScan();
    const auto collection = collect(false);
    EXPECT_FALSE(runner_->ran("commit-tree"));
    // Without the squash check the squash-merged worktree is not shown merged
    // (a temporary location alone may still propose it).
    for (const auto& candidate : collection.candidates) {
        EXPECT_EQ(find(candidate.signals, "Squash merged"), nullptr) << candidate.path;
    }
    const bool temporary = WorktreeInspector::isTemporary(home_);
    EXPECT_EQ(has(collection, home_ + "/wt/sq"), temporary);
    // All seven are still checked. Without the squash check, sq drops out of the listed ones, 5 to
    // 4, unless its location alone keeps it there.
    EXPECT_EQ(collection.worktreeCensus, (WorktreeCensus{7, 2, temporary ? 5 : 4, 1}));
}

TEST_F(WorktreeCollectorOnRepos, RunsNoGitInWorktreesWhoseConfigurationStartsAProgram) {
    sh(R"(
mkdir U && cd U
git init -q -b main
printf 'target/\n' > .gitignore
echo u > README
git add -A && git commit -q -m first
git worktree add -q -b filtered ../wu/filtered
git worktree add -q -b conv ../wu/conv
cd ../wu/filtered
printf '* filter=x\n' > .gitattributes
echo touched > README
mkdir target && fallocate -l 300K target/out.bin
cd ../conv
mkdir target && fallocate -l 300K target/out.bin
cd "$HOME/U"
git config extensions.worktreeConfig true
git -C ../wu/conv config --worktree diff.x.textconv "$HOME/marker.sh"
git config filter.x.clean "$HOME/marker.sh"
printf '#!/bin/sh\ntouch "$HOME/marked"\ncat\n' > "$HOME/marker.sh"
chmod +x "$HOME/marker.sh"
)");
    touchAndScan();
    // Kept in a variable because the inspector below is built from the same environment, so its
    // git calls go through the same runner.
    const auto ctx = context();
    const auto collection = WorktreeCollector(true, scratch_).collect(ctx);
    // Their ignored build output is not offered: git could not be asked about it.
    EXPECT_TRUE(collection.candidates.empty());
    // Both worktrees count as checked although neither could be verified, and none is listed.
    EXPECT_EQ(collection.worktreeCensus, (WorktreeCensus{2, 1, 0, 0}));
    for (const std::string& worktree : {home_ + "/wu/filtered", home_ + "/wu/conv"}) {
        EXPECT_FALSE(runner_->ran("status", worktree)) << worktree;
        EXPECT_FALSE(runner_->ran("check-ignore", worktree)) << worktree;
    }
    // A second proof beside the recorded commands: marker.sh creates this file whenever some git
    // starts it as a filter or text converter.
    EXPECT_FALSE(fs::exists(home_ + "/marked"));

    // Both carry the two blockers of a worktree that could not be checked.
    const auto inspector = WorktreeInspector::make(ctx.env, true);
    ASSERT_TRUE(inspector);
    const auto repo = inspector->loadRepo(home_ + "/U");
    ASSERT_TRUE(repo);
    ASSERT_EQ(repo->linked.size(), 2u);
    for (const auto& entry : repo->linked) {
        // The inspector is asked directly, as the collection above holds no candidate whose
        // signals could show these blockers.
        const auto blockers = inspector->blockers(inspector->inspect(entry, *repo, std::nullopt));
        ASSERT_EQ(details(blockers), (std::vector<std::string>{"Unverified", "Submodules"})) << entry.path;
        ASSERT_TRUE(blockers[0].items);
        // rfind with position 0 can match at the start only, so this tests the prefix and leaves
        // the rest of the item open.
        EXPECT_EQ(blockers[0].items->front().rfind("Repo config runs commands, not checked: ", 0), 0u)
            << blockers[0].items->front();
        EXPECT_EQ(blockers[1].items, std::vector<std::string>{"Could not read submodules"});
    }
    // Checked again because the inspector has run git on its own since the first check.
    EXPECT_FALSE(fs::exists(home_ + "/marked"));
}

TEST_F(WorktreeCollectorOnRepos, PrunesMissingRegistrationsUnlessOneMaySitOnADrive) {
    // P: two registrations whose folders are gone. D: one gone, and one whose
    // folder git records on a drive folder, maybe only unplugged.
    sh(R"(
for r in P D; do
  mkdir $r && (cd $r && git init -q -b main && echo x > README && git add README && git commit -q -m first)
done
git -C P worktree add -q -b a ../wp/a
git -C P worktree add -q -b b ../wp/b
git -C D worktree add -q -b c ../wd/c
git -C D worktree add -q -b d ../wd/d
printf '/media/someone/Drive/d/.git\n' > D/.git/worktrees/d/gitdir
rm -rf wp wd
)");
    touchAndScan();
    const auto collection = collect(true);
    // D yields nothing although its worktree c is gone as well. "git worktree prune" works on the
    // whole repository and would drop the registration of d too, whose drive may come back.
    ASSERT_EQ(collection.candidates.size(), 1u);
    const auto& prune = collection.candidates[0];
    EXPECT_EQ(prune.path, home_ + "/P");
    EXPECT_EQ(prune.title, "2 missing worktrees");
    EXPECT_EQ(prune.worktree->pruneCount, 2);
    EXPECT_EQ(prune.worktree->role, WorktreeDetail::Role::pruneEntries);
    EXPECT_EQ(details(prune.signals), (std::vector<std::string>{"Prunable", "Folder gone"}));
    EXPECT_EQ(prune.safety, ReclaimSafety::confirm);
    // Registrations git calls prunable are neither inspected nor counted.
    EXPECT_EQ(collection.worktreeCensus, (WorktreeCensus{0, 2, 0, 0}));
}

TEST_F(WorktreeCollectorOnRepos, PutsWhatKeepsAnOrphanFirst) {
    // Two folders left by deleted repositories, measured by walking them (the
    // scan holds neither): one worked in yesterday with a process inside, one
    // untouched for 100 days.
    const std::string busy = home_ + "/.cursor/worktrees/o/busy";
    const std::string old = home_ + "/.cursor/worktrees/o/old";
    for (const auto& folder : {busy, old}) {
        // A .git file that names a repository which does not exist is all it takes to make an
        // orphan, so this test needs no git repository.
        test::writeFile(folder + "/.git", "gitdir: " + home_ + "/deleted/.git/worktrees/x\n");
        test::writeFile(folder + "/src/main.c", "int main;\n");
    }
    // The broad touch comes first and the one for old second; the other way round, old would get
    // the June date too. From 23 March to the clock's 1 July are 100 days.
    sh("fallocate -l 300K .cursor/worktrees/o/busy/big.bin\n"
       "fallocate -l 300K .cursor/worktrees/o/old/big.bin\n"
       "find .cursor -exec touch -h -d '2023-06-30 10:00:00' {} +\n"
       "find .cursor/worktrees/o/old -exec touch -h -d '2023-03-23 10:00:00' {} +");
    // One process holds a file under busy and one a file elsewhere. Only the first may appear in
    // the items, as "node (4121)".
    openFiles_->open = {{4121, "node", busy + "/src/main.c"}, {77, "vim", home_ + "/elsewhere"}};
    const auto collection = collect(true);
    const std::vector<std::string> location = WorktreeInspector::isTemporary(home_)
                                                  ? std::vector<std::string>{"Temp folder"}
                                                  : std::vector<std::string>{};

    // What keeps the folder, its use and its recent activity, stands before the reason to remove
    // it. For old, which has neither, "Orphaned" leads.
    std::vector<std::string> expected{"In use", "Active 1d ago", "Orphaned"};
    expected.insert(expected.end(), location.begin(), location.end());
    expected.emplace_back("Agent made");
    const auto& kept = candidateAt(collection, busy);
    EXPECT_EQ(details(kept.signals), expected);
    EXPECT_EQ(kept.signals[0].items, std::vector<std::string>{"node (4121)"});
    EXPECT_GE(kept.allocSize, 300 * 1024);

    expected = {"Orphaned"};
    expected.insert(expected.end(), location.begin(), location.end());
    expected.insert(expected.end(), {"Idle 100d", "Agent made"});
    const auto& idle = candidateAt(collection, old);
    EXPECT_EQ(details(idle.signals), expected);
    EXPECT_TRUE(find(idle.signals, "Idle 100d")->isStrong);
    EXPECT_EQ(idle.worktree->agent, WorktreeAgent::cursor);
    // The second number is 2 although both .git files name the same deleted repository.
    EXPECT_EQ(collection.worktreeCensus, (WorktreeCensus{2, 2, 2, 0}));
}

TEST_F(WorktreeCollectorOnRepos, ReportsMissingGitOnlyWhenSomethingWasFound) {
    // The live file system on a machine without git at any known place.
    class NoGit : public SystemFileSystem {
    public:
        bool fileExists(const std::string& path) const override {
            // Compares the last path component whole. A worktree's ".git" file is not called
            // "git", so it stays visible and the orphan below can still be found.
            const auto name = path.substr(path.rfind('/') + 1);
            return name != "git" && SystemFileSystem::fileExists(path);
        }
    };
    auto ctx = context();
    ctx.env.fileSystem = std::make_shared<NoGit>();
    // Equal to an empty collection, so not even a note about git: with no worktrees around, its
    // absence does not matter.
    EXPECT_EQ(WorktreeCollector(true, scratch_).collect(ctx), UnusedCollection{});

    fs::create_directories(home_ + "/.codex/worktrees/x/app");
    test::writeFile(home_ + "/.codex/worktrees/x/app/.git",
                    "gitdir: " + home_ + "/lost/.git/worktrees/app\n");
    const auto collection = WorktreeCollector(true, scratch_).collect(ctx);
    EXPECT_TRUE(collection.candidates.empty());
    // No census at all, as opposed to one full of zeros, because nothing could be checked.
    EXPECT_FALSE(collection.worktreeCensus);
    EXPECT_EQ(collection.notes,
              (std::vector<UnusedSourceNote>{{"git", UnusedSourceNote::Status::unavailable,
                                              "git is not installed, so worktrees cannot be checked."}}));
}

}  // namespace
}  // namespace velmora
