// Removing a stale linked worktree with real git: the re-check right before
// git runs, the follow-up prune, and the record that can add it back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <variant>

#include "CleanCommands/WorktreeGitOperation.hpp"
#include "CleanCommands/WorktreeGitRunner.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Op = WorktreeGitOperation;

// Both dates of every commit made through the fixture's git helper are pinned to this second, and
// the runner's clock is set from it, so a worktree's age in these tests does not depend on when
// they run.
constexpr int64_t commitTime = 1'700'000'000;
constexpr int64_t day = 86'400;

UnusedDate at(int64_t seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds)));
}

// Answers the liveness question from a plain set, so a lock test can declare a process gone
// without starting or killing one. The empty snapshot reports no path as held open, which keeps
// open files from adding a reason to a refusal.
class DeadPids : public OpenFileReading {
public:
    std::set<int32_t> dead;
    std::vector<OpenPathUse> snapshot() const override { return {}; }
    // A pid is alive unless it was listed, so with the default empty set even an invented pid such
    // as 999999 counts as running.
    bool isProcessAlive(int32_t pid) const override { return dead.count(pid) == 0; }
};

struct RemovalFixture : ::testing::Test {
    test::TempHome home;
    fs::path repo = home.path() / "R";
    fs::path worktree = home.path() / "wt" / "done";
    // Shared with the environments that runner() builds, so a test can change the set between two
    // calls and the next run sees it.
    std::shared_ptr<DeadPids> openFiles = std::make_shared<DeadPids>();

    // Runs real git cut off from the machine's settings: system config is off, HOME is the temp
    // folder, and identity and dates are passed in. A non-zero exit is recorded with EXPECT, since
    // ASSERT cannot be used in a function that returns a value, so the test carries on after a
    // failed command.
    std::string git(std::vector<std::string> args) const {
        const std::string date = "@" + std::to_string(commitTime) + " +0000";
        std::vector<std::string> full = {"-c", "user.name=Test", "-c", "user.email=test@example.com",
                                         "-c", "init.defaultBranch=main"};
        // The -c options belong to git itself and must come before the subcommand, so the caller's
        // arguments are appended last.
        full.insert(full.end(), args.begin(), args.end());
        auto result = test::runProgram("/usr/bin/git", full,
                                       {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + home.path().string(),
                                        "GIT_AUTHOR_DATE=" + date, "GIT_COMMITTER_DATE=" + date});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return result.out;
    }
    // Builds the plainest stale case: main has one commit, the linked worktree adds a second on
    // branch done, and main then takes it in. Tests that expect a refusal start from here and
    // spoil one condition.
    void SetUp() override {
        if (access("/usr/bin/git", X_OK) != 0) GTEST_SKIP() << "git is not installed at /usr/bin/git";
        test::writeFile(repo / "README", "r\n");
        git({"init", "-q", repo.string()});
        git({"-C", repo.string(), "add", "."});
        git({"-C", repo.string(), "commit", "-q", "-m", "first"});
        git({"-C", repo.string(), "worktree", "add", "-q", "-b", "done", worktree.string()});
        test::writeFile(worktree / "done.txt", "d\n");
        git({"-C", worktree.string(), "add", "done.txt"});
        git({"-C", worktree.string(), "commit", "-q", "-m", "done"});
        // A fast-forward moves main to the very commit done points at, so the branch holds nothing
        // that main lacks.
        git({"-C", repo.string(), "merge", "-q", "--ff-only", "done"});
        dateGitFiles();
    }
    // The files git leaves in the git folders take the commit time, so the
    // worktree's last activity is the fixture's, not the machine's clock.
    void dateGitFiles() const {
        // The walk also reaches .git/worktrees/done, where git keeps the linked worktree's own
        // files. A later commit rewrites COMMIT_EDITMSG with the current time, so tests that
        // commit again must call this again before running the operation.
        for (const auto& item : fs::recursive_directory_iterator(repo / ".git")) {
            const auto name = item.path().filename();
            if (name == "COMMIT_EDITMSG" || name == "ORIG_HEAD")
                fs::last_write_time(item.path(), fs::file_time_type::clock::from_sys(at(commitTime)));
        }
    }
    // Each call builds a new environment whose clock stands 30 days after the commits:
    // 1,700,000,000 + 30 * 86,400 = 1,702,592,000.
    WorktreeGitRunner runner() const {
        auto environment = UnusedEnvironment::system(UnusedThresholds::standard());
        environment.clock = std::make_shared<FixedClock>(at(commitTime + 30 * day));
        environment.openFiles = openFiles;
        return {environment};
    }
    std::string list() const { return git({"-C", repo.string(), "worktree", "list", "--porcelain"}); }
    // Passes when the run throws the blocked error with exactly these reasons, so an extra reason
    // fails the test too. An exception of another type is not caught here and fails the test
    // through gtest.
    void expectBlocked(const Op& op, const std::vector<std::string>& reasons) const {
        try {
            runner().run(op);
            ADD_FAILURE() << "ran git " << op.args().back();
        } catch (const CleanCommandExecutorError& error) {
            EXPECT_EQ(error, CleanCommandExecutorError::worktreeBlocked(reasons)) << error.what();
        }
    }
};

using WorktreeRemoval = RemovalFixture;

TEST_F(WorktreeRemoval, RemovesAStaleWorktreeAndRecordsHowToAddItBack) {
    const auto result = runner().run(Op::remove(repo.string(), worktree.string()));
    // get_if gives null when the result holds another alternative, so the ASSERT has to come
    // before the record is read.
    const auto* record = std::get_if<WorktreeRemovalRecord>(&result.value);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(fs::exists(worktree));
    // The folder being gone is not enough: git's own entry for the worktree must have been dropped
    // as well.
    EXPECT_EQ(list().find(worktree.string()), std::string::npos);
    EXPECT_EQ(record->repo, repo.string());
    EXPECT_EQ(record->path, worktree.string());
    EXPECT_EQ(record->branch, "done");
    EXPECT_EQ(record->note, "Build output inside is not recoverable.");
    ASSERT_TRUE(record->recreateCommand());
    // The command goes through a real shell, so its quoting is tested along with its content.
    // Removing a worktree leaves its branch in place, which is why done.txt can be checked out
    // again.
    EXPECT_EQ(test::runProgram("/bin/sh", {"-c", *record->recreateCommand()}).exitCode, 0);
    EXPECT_NE(list().find(worktree.string()), std::string::npos);
    EXPECT_TRUE(fs::exists(worktree / "done.txt"));
}

TEST_F(WorktreeRemoval, RefusesWhatChangedSincePlanning) {
    test::writeFile(worktree / "late.txt", "late\n");
    expectBlocked(Op::remove(repo.string(), worktree.string()), {"1 change"});
    // Takes the first obstacle away, so the next refusal must list the unpushed commit alone.
    fs::remove(worktree / "late.txt");

    // Unmerged work the rule no longer accepts as stale.
    test::writeFile(worktree / "more.txt", "m\n");
    git({"-C", worktree.string(), "add", "more.txt"});
    git({"-C", worktree.string(), "commit", "-q", "-m", "more"});
    // With main as upstream, done is one commit ahead, which gives the count in "1 unpushed".
    git({"-C", worktree.string(), "branch", "-q", "--set-upstream-to=main"});
    dateGitFiles();
    expectBlocked(Op::remove(repo.string(), worktree.string()), {"1 unpushed"});
    EXPECT_TRUE(fs::exists(worktree / "more.txt"));
}

TEST_F(WorktreeRemoval, RefusesAWorktreeNoLongerJudgedStale) {
    // Work kept on another branch: nothing blocks it, but nothing shows it merged.
    test::writeFile(worktree / "kept.txt", "k\n");
    git({"-C", worktree.string(), "add", "kept.txt"});
    git({"-C", worktree.string(), "commit", "-q", "-m", "kept"});
    // backup points at the tip of done and then becomes its upstream, so zero commits are ahead
    // and the unpushed reason from the previous test cannot appear.
    git({"-C", repo.string(), "branch", "-q", "backup", "done"});
    git({"-C", worktree.string(), "branch", "-q", "--set-upstream-to=backup"});
    dateGitFiles();
    // Without a reflog or commit files its idleness is unknown: the
    // temporary location alone is one kind of evidence, too little.
    const fs::path gitDir = repo / ".git" / "worktrees" / "done";
    // The worktree's HEAD log lies in its own git folder and the branch logs in the main one, so
    // both have to go. The two fs::remove calls below merely return false if a file does not
    // exist.
    fs::remove_all(gitDir / "logs");
    fs::remove_all(repo / ".git" / "logs");
    fs::remove(gitDir / "COMMIT_EDITMSG");
    fs::remove(gitDir / "ORIG_HEAD");
    expectBlocked(Op::remove(repo.string(), worktree.string()), {"No longer stale"});
    EXPECT_TRUE(fs::exists(worktree / "kept.txt"));
}

TEST_F(WorktreeRemoval, UnlocksWhenTheLockHolderIsGone) {
    git({"-C", repo.string(), "worktree", "lock", "--reason", "pid 999999", worktree.string()});
    // The pid in the lock reason still counts as alive here, so the lock is honoured.
    expectBlocked(Op::remove(repo.string(), worktree.string()), {"Locked"});
    openFiles->dead = {999999};
    // Even with its holder gone, the lock blocks the removal, under a different reason. Lifting it
    // is a separate operation, run next.
    expectBlocked(Op::remove(repo.string(), worktree.string()), {"Stale lock"});
    EXPECT_EQ(runner().run(Op::unlock(repo.string(), worktree.string())), CleanCommandResult::shellExited(0));
    EXPECT_EQ(list().find("locked"), std::string::npos);
}

}  // namespace
}  // namespace velmora
