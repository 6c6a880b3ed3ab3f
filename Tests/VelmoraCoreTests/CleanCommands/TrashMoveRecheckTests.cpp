/*
 * Runs the executor's moveToTrash against a real git repository with a linked worktree and checks
 * what moves, what is refused and with which reasons. A test first arranges files, ages and
 * fixture members, and then calls executor(), which builds a new executor from the members as they
 * are at that moment. A refusal arrives as a thrown worktreeBlocked error and leaves the item in
 * place, while a success arrives as one alternative of the result's variant. The fixed clock and
 * the file ages share the fixture's one `now`, so day limits do not depend on how long a test
 * takes.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "CleanCommands/CleanCommandExecutor.hpp"
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "StubTrashClient.hpp"
#include "TestSupport.hpp"
#include "Trash/FolderTrashClient.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::runProgram;
using test::TempDir;
using test::writeFile;

// The live runner, counting the calls made through it.
class CountingRunner : public UnusedProcessRunning {
public:
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override {
        ++calls;
        return SystemProcessRunner().run(executable, args, timeout, stop);
    }
    // It is mutable because run() is const in the interface, and atomic so that runs from several
    // threads would still be counted right.
    mutable std::atomic<int> calls{0};
};

// The live file system on a machine where git is installed nowhere.
class NoGitFileSystem : public SystemFileSystem {
public:
    bool fileExists(const std::string& path) const override {
        // The size test comes first because the subtraction is unsigned: for "git" (3 characters)
        // it would wrap to a huge position and compare() would throw. "/usr/bin/git" ends in the 8
        // characters and is reported missing.
        if (path.size() >= 8 && path.compare(path.size() - 8, 8, "/bin/git") == 0) return false;
        return SystemFileSystem::fileExists(path);
    }
};

// Answers with whatever `reasons` holds at the time of the call. The fixture and its executors
// share one object, so a test can change the reasons after an executor is built; an empty list
// raises no objection.
class ScriptedAgentRecheck : public AgentLeftoverRecheck {
public:
    std::vector<std::string> reasons;
    std::vector<std::string> blockers(const std::string&) override { return reasons; }
};

// A client that reports no new place for what it moved.
class SilentTrashClient : public TrashClient {
public:
    std::map<std::string, std::string> recycle(const std::vector<std::string>&) override { return {}; }
};

// The identity is passed with -c, ahead of the subcommand, so that "commit" also works on a
// machine with no git configuration. ASSERT_EQ needs a void function and leaves only this helper,
// not the calling test.
void git(const std::vector<std::string>& args) {
    std::vector<std::string> full = {"-c", "user.name=Test", "-c", "user.email=test@example.com"};
    full.insert(full.end(), args.begin(), args.end());
    auto result = runProgram("git", full);
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

// Sets access and modification time alike, on a link itself rather than on its target. The cast
// drops fractions of a second, so the stored time is `when` or less than one second before it.
void setAge(const fs::path& path, UnusedDate when) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// A repository with a linked worktree at root/wt; node_modules is ignored.
struct RecheckFixture : ::testing::Test {
    // Must stay ahead of `repo` and `worktree`, whose initializers use it; members are initialized
    // in the order of their declaration.
    TempDir root;
    fs::path repo = root / "repo";
    fs::path worktree = root / "wt";
    std::shared_ptr<CountingRunner> runner = std::make_shared<CountingRunner>();
    std::shared_ptr<const UnusedFileSystem> fileSystem = std::make_shared<SystemFileSystem>();
    UnusedDate now = std::chrono::system_clock::now();
    UnusedThresholds thresholds = UnusedThresholds::standard();
    std::shared_ptr<ScriptedAgentRecheck> agent = std::make_shared<ScriptedAgentRecheck>();
    std::shared_ptr<TrashClient> trash;

    // The first commit has to come before "worktree add", which starts the new branch from it.
    // Because .gitignore is part of that commit, the linked worktree gets its own copy, and the
    // ignore rule holds there too.
    void SetUp() override {
        if (access("/usr/bin/git", X_OK) != 0) GTEST_SKIP() << "git is not installed at /usr/bin/git";
        writeFile(repo / ".gitignore", "node_modules/\n");
        writeFile(repo / "src" / "main.c", "int main;\n");
        git({"init", "-q", "-b", "main", repo.string()});
        git({"-C", repo.string(), "add", "."});
        git({"-C", repo.string(), "commit", "-q", "-m", "first"});
        git({"-C", repo.string(), "worktree", "add", "-q", worktree.string(), "-b", "feature"});
        trash = std::make_shared<FolderTrashClient>((root / "trash").string());
    }

    // The environment is captured by value, so replacing `runner`, `fileSystem`, `now` or
    // `thresholds` affects only executors built afterwards. Tests therefore assign these members
    // before they call this.
    CleanCommandExecutor executor() {
        auto env = UnusedEnvironment::system(thresholds);
        env.process = runner;
        env.fileSystem = fileSystem;
        env.clock = std::make_shared<FixedClock>(now);
        return CleanCommandExecutor(
            trash, [env] { return env; }, agent);
    }

    // The reasons must match exactly, in order. An error of another type is not caught here and
    // fails the test. symlink_status looks at the item itself, so a link counts as present
    // whatever its target is.
    void expectBlocked(const fs::path& item, const std::vector<std::string>& reasons) {
        try {
            executor().moveToTrash(item.string());
            ADD_FAILURE() << "moved " << item;
        } catch (const CleanCommandExecutorError& error) {
            EXPECT_EQ(error, CleanCommandExecutorError::worktreeBlocked(reasons)) << error.what();
        }
        EXPECT_TRUE(fs::exists(fs::symlink_status(item))) << item;
    }

    // Moves the item and checks that it left its place and that `inside`,
    // a file it held, is now in the Trash.
    void expectTrashed(const fs::path& item, const fs::path& inside) {
        const auto result = executor().moveToTrash(item.string());
        const auto* trashed = std::get_if<CleanCommandResult::Trashed>(&result.value);
        ASSERT_NE(trashed, nullptr) << item;
        EXPECT_EQ(trashed->originalURL, item.string());
        EXPECT_FALSE(fs::exists(fs::symlink_status(item))) << item;
        EXPECT_TRUE(fs::exists(fs::path(trashed->trashURL) / inside)) << trashed->trashURL;
    }
};

using TrashMoveRecheck = RecheckFixture;

TEST_F(TrashMoveRecheck, AnIgnoredBuildFolderOfALinkedWorktreeMoves) {
    writeFile(worktree / "node_modules" / "left-pad" / "index.js", "x");
    auto result = executor().moveToTrash((worktree / "node_modules").string());
    auto* trashed = std::get_if<CleanCommandResult::Trashed>(&result.value);
    ASSERT_NE(trashed, nullptr);
    EXPECT_EQ(trashed->originalURL, (worktree / "node_modules").string());
    EXPECT_FALSE(fs::exists(worktree / "node_modules"));
    EXPECT_TRUE(fs::exists(fs::path(trashed->trashURL) / "left-pad" / "index.js"));
    // The fixture's own git commands go through runProgram and are not counted, so this one call
    // is the executor's.
    EXPECT_EQ(runner->calls, 1);
}

// The fixture's .gitignore lists node_modules/ alone, so git ignores neither "dist" nor "target".
// Such a folder may hold work that exists nowhere else, and its name is not enough to let it go.
TEST_F(TrashMoveRecheck, AnUnignoredBuildFolderIsRefused) {
    writeFile(worktree / "dist" / "app.js", "x");
    expectBlocked(worktree / "dist", {"Not ignored by git"});
    // "incremental" is checked like the build-folder names.
    writeFile(worktree / "target" / "debug" / "incremental" / "a.bin", "x");
    expectBlocked(worktree / "target" / "debug" / "incremental", {"Not ignored by git"});
}

// The test process itself holds the file. The folder is ignored by git, so the open descriptor is
// the one thing that stops the move, and closing it is enough to let the same folder go. O_CLOEXEC
// keeps a git child process from inheriting the descriptor and holding the file as well.
TEST_F(TrashMoveRecheck, AFileHeldOpenRefusesItsBuildFolder) {
    writeFile(worktree / "node_modules" / "pkg" / "lib.so", "x");
    int fd = open((worktree / "node_modules" / "pkg" / "lib.so").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    expectBlocked(worktree / "node_modules", {"In use"});
    close(fd);
    expectTrashed(worktree / "node_modules", fs::path("pkg") / "lib.so");
}

// This folder is ignored and would move if git could be asked. Without git the answer is unknown,
// and unknown means refused.
TEST_F(TrashMoveRecheck, WithoutGitABuildFolderOfALinkedWorktreeIsRefused) {
    fileSystem = std::make_shared<NoGitFileSystem>();
    writeFile(worktree / "node_modules" / "a.js", "x");
    expectBlocked(worktree / "node_modules", {"git is not installed"});
}

TEST_F(TrashMoveRecheck, ItemsOutsideLinkedWorktreesPassWithoutGit) {
    writeFile(repo / "node_modules" / "a.js", "x");             // an ordinary clone
    writeFile(root / "caches" / "node_modules" / "b.js", "x");  // no repository at all
    writeFile(root / "caches" / "blob", "x");
    auto exec = executor();
    for (const auto& item :
         {repo / "node_modules", root / "caches" / "node_modules", root / "caches" / "blob"}) {
        EXPECT_NO_THROW(exec.moveToTrash(item.string())) << item;
        EXPECT_FALSE(fs::exists(item)) << item;
    }
    // Zero calls show that none of the three moves started a process, so a missing git could not
    // have stopped them.
    EXPECT_EQ(runner->calls, 0);
}

// Everything is first set to 400 days old, since a fresh checkout would count as recent by itself.
// Then one file decides: at 13 days it lies inside the 14-day window and blocks the whole
// worktree, at 14 days it no longer does.
TEST_F(TrashMoveRecheck, AWholeWorktreeIsRefusedWhileRecentlyWorkedOn) {
    auto edited = now - std::chrono::hours(24 * 13);
    for (const auto& entry : fs::recursive_directory_iterator(worktree))
        setAge(entry.path(), now - std::chrono::hours(24 * 400));
    setAge(worktree / "src" / "main.c", edited);
    expectBlocked(worktree, {"Worked on in the last 14 days"});

    // A change exactly at the cutoff, or older, lets it go.
    setAge(worktree / "src" / "main.c", now - std::chrono::hours(24 * 14));
    auto result = executor().moveToTrash(worktree.string());
    EXPECT_TRUE(std::holds_alternative<CleanCommandResult::Trashed>(result.value));
    EXPECT_FALSE(fs::exists(worktree));
}

// The new files are written after the ageing loop, so they keep their fresh times. Creating them
// also renews the time of the worktree folder itself, which the loop never visits, and this does
// not block the move either.
TEST_F(TrashMoveRecheck, BuildOutputAndBookkeepingNeverCountAsRecentWork) {
    for (const auto& entry : fs::recursive_directory_iterator(worktree))
        setAge(entry.path(), now - std::chrono::hours(24 * 30));
    writeFile(worktree / "node_modules" / "fresh.js", "x");
    writeFile(worktree / ".DS_Store", "x");
    setAge(worktree / ".git", now);  // the ".git" file of a linked worktree
    expectTrashed(worktree, fs::path("src") / "main.c");
}

// The checkout holds more than two entries (.git, .gitignore, src and src/main.c), so the walk
// hits its limit. An unfinished walk cannot rule out recent work and is refused with a reason of
// its own.
TEST_F(TrashMoveRecheck, AWorktreeTooLargeToWalkIsRefused) {
    thresholds.worktreeWalkLimit = 2;
    expectBlocked(worktree, {"Recent work could not be checked"});
}

// The file is opened by its real path while the move names the link, so comparing the paths as
// written would find no match.
TEST_F(TrashMoveRecheck, AWorktreeReachedThroughALinkIsInUseByItsRealPath) {
    fs::create_symlink(worktree, root / "wt-link");
    int fd = open((worktree / "src" / "main.c").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    expectBlocked(root / "wt-link", {"In use"});
    close(fd);
}

// The folder lies outside any repository, so the reasons can come from the agent check alone. They
// keep their order, and the message joins them with a comma and a space.
TEST_F(TrashMoveRecheck, AgentReasonsPassOnUnchangedAndNothingMoves) {
    writeFile(root / "agent-output" / "task.log", "x");
    agent->reasons = {"An agent task is still writing here", "Its thread is open"};
    expectBlocked(root / "agent-output", agent->reasons);
    EXPECT_EQ(CleanCommandExecutorError::worktreeBlocked(agent->reasons).errorDescription(),
              "Not removed: An agent task is still writing here, Its thread is open");
}

// When the client's map has no entry for the item, the result gives the original path as the Trash
// place too. A TrashError from the client reaches the caller as it is, not wrapped in an executor
// error.
TEST_F(TrashMoveRecheck, TrashClientResultsAndErrorsPassThrough) {
    writeFile(root / "item", "x");
    trash = std::make_shared<SilentTrashClient>();
    auto result = executor().moveToTrash((root / "item").string());
    EXPECT_EQ(result, CleanCommandResult::trashed((root / "item").string(), (root / "item").string()));

    auto stub = std::make_shared<StubTrashClient>();
    stub->failureToInject = TrashError::fileMissing((root / "gone").string());
    trash = stub;
    EXPECT_THROW(executor().moveToTrash((root / "gone").string()), TrashError);
}

// With a batch set, a Trash move that passes its re-checks is staged in
// the batch instead of moving at once (the Trash client is not used); a
// refused one stages nothing, and a permanent removal never stages.
TEST_F(TrashMoveRecheck, WithABatchTheMoveIsStagedAfterItsRechecks) {
    class RecordingBatch : public TrashMoveBatch {
    public:
        std::vector<std::string> staged;
        std::string stage(const std::string& path) override {
            staged.push_back(path);
            // A fixed path with no file behind it, so the test can tell that the executor hands on
            // the batch's answer unchanged.
            return "/t/files/item";
        }
        std::size_t size() const override { return staged.size(); }
        void syncInfo() override {}
        std::vector<Outcome> move() override { return {}; }
        void syncMoves() override {}
        void withdraw() override {}
    };
    writeFile(root / "item", "x");
    writeFile(root / "agent-output" / "task.log", "x");
    auto stub = std::make_shared<StubTrashClient>();
    trash = stub;
    auto batch = std::make_shared<RecordingBatch>();
    auto exec = executor();
    exec.setTrashBatch(batch);
    EXPECT_EQ(exec.moveToTrash((root / "item").string()),
              CleanCommandResult::staged((root / "item").string(), "/t/files/item"));
    agent->reasons = {"An agent task is still writing here"};
    EXPECT_THROW(exec.moveToTrash((root / "agent-output").string()), CleanCommandExecutorError);
    agent->reasons.clear();
    exec.setMode(ReclaimMode::permanent);
    const auto deleted = exec.removeItem((root / "agent-output").string());
    EXPECT_EQ(std::get<CleanCommandResult::Deleted>(deleted.value).path, (root / "agent-output").string());
    // Three calls on one executor leave a single staged path: the refused move and the permanent
    // removal added none.
    EXPECT_EQ(batch->staged, std::vector<std::string>{(root / "item").string()});
    EXPECT_TRUE(stub->recycleCalls().empty());
    EXPECT_TRUE(fs::exists(root / "item"));
}

// The factory counts its calls through a captured reference, and two moves through one executor
// must share one environment. The null agent check also shows that an executor works without one.
TEST_F(TrashMoveRecheck, TheEnvironmentIsBuiltOnce) {
    int built = 0;
    auto env = UnusedEnvironment::system(thresholds);
    CleanCommandExecutor exec(
        std::make_shared<StubTrashClient>(),
        [&] {
            ++built;
            return env;
        },
        nullptr);
    writeFile(root / "a", "x");
    exec.moveToTrash((root / "a").string());
    exec.moveToTrash((root / "a").string());
    EXPECT_EQ(built, 1);
}

}  // namespace
}  // namespace velmora
