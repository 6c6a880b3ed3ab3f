// The project-build collector on repositories that real git built and
// velmora-scan scanned: which build folders it proposes, with which signals,
// and which it leaves alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FifoRescue.hpp"
#include "GitRepoFixture.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "TestBuildPaths.hpp"
#include "TestSupport.hpp"
#include "Unused/Collectors/ProjectBuildCollector.hpp"
#include "Unused/UnusedIndex.hpp"
#include "Unused/UnusedRule.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

// 2024-03-01 12:00:00 UTC.
const UnusedDate buildNow = UnusedDate(std::chrono::seconds(1'709'294'400));

constexpr auto sh = &test::runShellScript;

// The live file system on a machine where git is at none of the fixed paths.
class NoGitFileSystem : public SystemFileSystem {
public:
    // Only the listed git paths are hidden. Every other question goes to the live file system, so
    // the repositories themselves remain visible.
    bool fileExists(const std::string& path) const override {
        for (const auto& git : ProjectBuildCollector::gitPaths()) {
            if (path == git) return false;
        }
        return SystemFileSystem::fileExists(path);
    }
};

// SetUp() builds the repositories, a test may then change files, scan() records them, and
// collect() runs the collector on that scan. Changes that should show in the index must come
// before scan().
class ProjectBuildCollectorOnRepos : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_ / "home");
        home_ = test::realPath(dir_ / "home");
        // app: node_modules ignored, everything dated June 2023 (last commit
        // included); a linked worktree of app with its own node_modules; lib:
        // node_modules that git does not ignore; the home folder itself a
        // repository holding proj/node_modules.
        sh(R"(
cd "$HOME"
export GIT_AUTHOR_DATE='2023-06-01T10:00:00Z' GIT_COMMITTER_DATE='2023-06-01T10:00:00Z'
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
mkdir -p app/src app/node_modules/pkg
cd app
git init -q -b main
printf 'node_modules/\n' > .gitignore
printf '{}\n' > package.json
printf 'int main(void) { return 0; }\n' > src/main.c
git add -A
git commit -q -m first
fallocate -l 25M node_modules/pkg/big.bin
printf 'x' > node_modules/.package-lock.json
git worktree add -q ../app-wt -b other
mkdir -p ../app-wt/node_modules
fallocate -l 25M ../app-wt/node_modules/big.bin
cd "$HOME"
mkdir -p lib/node_modules
cd lib
git init -q -b main
printf '{}\n' > package.json
git add package.json
git commit -q -m first
fallocate -l 25M node_modules/big.bin
cd "$HOME"
git init -q -b main
mkdir -p proj/node_modules
printf 'node_modules/\n' > .gitignore
fallocate -l 25M proj/node_modules/big.bin
find "$HOME" -exec touch -h -d '2023-06-01 10:00:00' {} +
)",
           home_);
        // Kept outside the home folder, which is both scanned and a repository in its own right.
        database_ = dir_ / "index.sqlite";
    }

    // The collector works on the plain scan; no classification step is run here.
    void scan(const std::string& scanId) {
        const auto result = test::runProgram(
            VELMORA_SCAN_BINARY, {"scan", home_.string(), "--db", database_.string(), "--scan-id", scanId});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    }

    // Needs a finished scan in the database. The environment is put together by hand, with the
    // real process runner so that git really runs, while the file system can be swapped to hide
    // git.
    UnusedCollection collect(const std::string& scanId, std::shared_ptr<const UnusedFileSystem> fileSystem =
                                                            std::make_shared<SystemFileSystem>()) {
        // The store is opened at the first call and kept for later ones.
        if (!store_) store_ = std::make_unique<IndexStore>(database_);
        UnusedContext context;
        context.scanId = scanId;
        context.index = std::make_shared<UnusedIndex>(*store_);
        context.env.clock = std::make_shared<FixedClock>(buildNow);
        context.env.fileSystem = std::move(fileSystem);
        context.env.process = std::make_shared<SystemProcessRunner>();
        context.env.homeDirectory = home_.string();
        return ProjectBuildCollector().collect(context);
    }

    // The temporary folder is declared first and so destroyed last, after the store has closed its
    // database.
    test::TempDir dir_;
    fs::path home_;
    fs::path database_;
    std::unique_ptr<IndexStore> store_;
};

TEST_F(ProjectBuildCollectorOnRepos, ProposesTheIgnoredFolderOfAnInactiveRepositoryOnly) {
    scan("first");
    const auto collection = collect("first");
    EXPECT_TRUE(collection.notes.empty());
    // There are four node_modules folders of 25 MiB each, and only the one in app qualifies. The
    // worktree's, the one git does not ignore and the one in the home repository are left out.
    ASSERT_EQ(collection.candidates.size(), 1u);
    const auto& candidate = collection.candidates[0];
    EXPECT_EQ(candidate.path, (home_ / "app/node_modules").string());
    EXPECT_EQ(candidate.title, "node_modules in app");
    // fallocate reads "25M" as 25 MiB, which is 26,214,400 bytes.
    EXPECT_GE(candidate.allocSize, 25 * 1024 * 1024);
    EXPECT_EQ(candidate.kind, UnusedKind::inactiveProjectBuild);
    EXPECT_EQ(candidate.action, UnusedAction::trash(candidate.path));
    EXPECT_EQ(candidate.safety, ReclaimSafety::confirm);

    const UnusedDate june = UnusedDate(std::chrono::seconds(1'685'613'600));  // 2023-06-01 10:00:00 UTC
    // The count is asserted first because the loop below indexes three signals.
    ASSERT_EQ(candidate.signals.size(), 3u);
    // The expected order is part of the check. From 1 June 2023 to 1 March 2024 is 274 days, shown
    // as "9 mo".
    const struct {
        UnusedSignalKind kind;
        const char* detail;
        const char* source;
    } expected[] = {
        {UnusedSignalKind::gitLastCommit, "Last commit Jun 2023", "git log"},
        {UnusedSignalKind::gitLocalActivity, "Repo inactive 9 mo", ".git"},
        {UnusedSignalKind::buildOutputModified, "Output untouched since Jun 2023", "File system"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(candidate.signals[i].kind, expected[i].kind) << i;
        EXPECT_EQ(candidate.signals[i].verdict, UnusedVerdict::unused) << i;
        EXPECT_EQ(candidate.signals[i].detail, expected[i].detail) << i;
        EXPECT_EQ(candidate.signals[i].source, expected[i].source) << i;
        EXPECT_EQ(candidate.signals[i].date, june) << i;
        EXPECT_FALSE(candidate.signals[i].isStrong) << i;
    }
    // None of the three signals is strong, yet together they are enough for an item.
    EXPECT_TRUE(UnusedRule::evaluate(candidate));
}

TEST_F(ProjectBuildCollectorOnRepos, AnEditedSourceFileKeepsTheFolder) {
    // The edit must precede the scan, because this signal is read from the index. It lies ten days
    // before buildNow, while everything else still dates from June 2023.
    sh("touch -d '2024-02-20 10:00:00' \"$HOME/app/src/main.c\"", home_);
    scan("second");
    const auto collection = collect("second");
    ASSERT_EQ(collection.candidates.size(), 1u);
    const auto& signals = collection.candidates[0].signals;
    ASSERT_FALSE(signals.empty());
    EXPECT_EQ(signals[0].kind, UnusedSignalKind::workingTreeModified);
    EXPECT_EQ(signals[0].verdict, UnusedVerdict::active);
    EXPECT_EQ(signals[0].detail, "Files edited 10 days ago");
    EXPECT_EQ(signals[0].source, "Scan index");
    // The folder is still collected as a candidate. It is the active signal that keeps the rule
    // from making an item.
    EXPECT_FALSE(UnusedRule::evaluate(collection.candidates[0]));
}

TEST_F(ProjectBuildCollectorOnRepos, WithoutGitOnlyTheNoteRemains) {
    scan("first");
    // The repositories are intact and the scan is the usual one, so the missing git alone empties
    // the result.
    const auto collection = collect("first", std::make_shared<NoGitFileSystem>());
    EXPECT_TRUE(collection.candidates.empty());
    ASSERT_EQ(collection.notes.size(), 1u);
    EXPECT_EQ(collection.notes[0].source, "git");
    EXPECT_EQ(collection.notes[0].status, UnusedSourceNote::Status::unavailable);
    EXPECT_EQ(
        collection.notes[0].message,
        "git is not installed, so build folders cannot be checked against .gitignore and none is suggested.");
}

TEST_F(ProjectBuildCollectorOnRepos, AScanWithoutBuildFoldersLooksForNothing) {
    // A scan of another folder: no build folder below home, no git looked for.
    const auto other = dir_ / "elsewhere";
    fs::create_directories(other);
    // scan() covers the home folder only, so the program is called directly with the other root.
    const auto result = test::runProgram(
        VELMORA_SCAN_BINARY, {"scan", other.string(), "--db", database_.string(), "--scan-id", "other"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // With git hidden, any search for it would leave the note of the previous test. An entirely
    // empty collection shows that the collector stopped before that point.
    const auto collection = collect("other", std::make_shared<NoGitFileSystem>());
    EXPECT_EQ(collection, UnusedCollection{});
}

TEST(ProjectBuildCollector, RepositoriesGitDirectoriesAndTitles) {
    test::TempDir dir;
    const std::string home = test::realPath(dir.path());
    // The fixture covers the forms of .git: a folder here, a file with a relative target, a file
    // with an absolute target amid stray white space, and a folder in home itself.
    test::writeFile(dir / "a/.git/HEAD", "ref\n");
    test::writeFile(dir / "a/sub/.git", "gitdir: ../.git/modules/sub\n");
    test::writeFile(dir / "w/.git", "  gitdir:\t/repos/a/.git/worktrees/w \n");
    test::writeFile(dir / ".git/HEAD", "ref\n");
    fs::create_directories(dir / "plain/deep");
    const SystemFileSystem fs;

    ProjectBuildCollector::RepoCache cache;
    // The path need not exist. The search climbs from it and stops at the nearest .git, so the
    // nested sub wins over a.
    EXPECT_EQ(ProjectBuildCollector::findRepo(home + "/a/sub/x", home, fs, cache), home + "/a/sub");
    EXPECT_EQ(ProjectBuildCollector::findRepo(home + "/a/y", home, fs, cache), home + "/a");
    // The home folder is never taken for a repository, nor is anything outside it.
    EXPECT_EQ(ProjectBuildCollector::findRepo(home + "/plain/deep", home, fs, cache), std::nullopt);
    EXPECT_EQ(ProjectBuildCollector::findRepo("/elsewhere/a", home, fs, cache), std::nullopt);
    // Failed searches are cached too: the folder passed on the way up has an entry that says there
    // is no repository. A path outside home leaves no entry.
    EXPECT_EQ(cache.at(home + "/plain"), std::nullopt);
    EXPECT_FALSE(cache.contains("/elsewhere/a"));

    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/a", fs), home + "/a/.git");
    // A relative target is joined to the repository's path as it stands, and the ".." is not
    // folded away.
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/a/sub", fs), home + "/a/sub/../.git/modules/sub");
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/w", fs), "/repos/a/.git/worktrees/w");
    // Without a .git to read, the answer is the usual place, so a result does not prove that the
    // folder exists.
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/missing", fs), home + "/missing/.git");

    EXPECT_EQ(ProjectBuildCollector::title("/h/app/node_modules", "/h/app"), "node_modules in app");
    EXPECT_EQ(ProjectBuildCollector::title("/h/mono/packages/web/dist", "/h/mono"),
              "dist in mono/packages/web");
    // This build folder is not inside the repository, so only the name of its parent follows the
    // repository's name.
    EXPECT_EQ(ProjectBuildCollector::title("/x/y/dist", "/h/mono"), "dist in mono/y");
}

// A ".git" that is a FIFO, a link or oversized names no other git folder,
// and reading it never waits.
TEST(ProjectBuildCollector, AGitFileThatIsNoPlainSmallFileNamesNoOtherFolder) {
    test::TempDir dir;
    const std::string home = test::realPath(dir.path());
    // This variable does not get in the way of the namespace alias fs below, because a name in
    // front of "::" is looked up among namespaces and types only.
    const SystemFileSystem fs;
    // The text is a valid pointer, so the linked case can fail only because .git is a link.
    test::writeFile(dir / "target", "gitdir: /repos/a/.git/worktrees/w\n");
    fs::create_directories(dir / "linked");
    fs::create_symlink(dir / "target", dir / "linked/.git");
    // The first line is valid and the rest is blank, so only the size, a little over 70 KiB, can
    // be the reason to ignore it.
    test::writeFile(dir / "huge/.git", "gitdir: /repos/a/.git/worktrees/w\n" + std::string(70 * 1024, ' '));
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/linked", fs), home + "/linked/.git");
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/huge", fs), home + "/huge/.git");

    // Opening a FIFO for reading normally blocks until a writer appears. The helper tells
    // afterwards whether it had to step in, so rescued() is checked after the call.
    test::FifoRescue fifo(dir / "fifo/.git");
    ASSERT_TRUE(fifo.made());
    EXPECT_EQ(ProjectBuildCollector::resolveGitDir(home + "/fifo", fs), home + "/fifo/.git");
    EXPECT_FALSE(fifo.rescued()) << "the .git reader waited on a FIFO";
}

}  // namespace
}  // namespace velmora
