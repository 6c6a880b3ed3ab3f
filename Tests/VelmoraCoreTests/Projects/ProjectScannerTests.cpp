// The project scanner on repositories real git built, with an index that
// lists their ".git" entries: records, updates in order, no git, cancelling,
// and the repository limit.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

#include "IndexStore/IndexStore.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Projects/ProjectScanner.hpp"
#include "Unused/UnusedIndex.hpp"
#include "TestSupport.hpp"
#include "GitMarkerIndex.hpp"
#include "GitRepoFixture.hpp"
#include "RecordingProcessRunner.hpp"
#include "TestBuildPaths.hpp"

namespace fs = std::filesystem;

namespace velmora {
namespace {

using Kind = ProjectBuildFolder::Status::Kind;
using Phase = ProjectRecord::Phase;

constexpr auto shellRun = &test::runShellScript;

// Passes everything to the real disk except paths ending in "/git", so a git program is not found
// wherever it is looked for. A repository's "/.git" entry ends in ".git", not "/git", and stays
// visible.
class ScannerNoGitFileSystem : public SystemFileSystem {
public:
    bool fileExists(const std::string& path) const override {
        // The length test comes first because size() - 4 would wrap around on a shorter path and
        // compare would throw.
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, "/git") == 0) return false;
        return SystemFileSystem::fileExists(path);
    }
};

// Every ".git" is a folder; nothing else exists.
class AllReposFileSystem : public SystemFileSystem {
public:
    // The strict comparison turns down "/.git" itself, so the disk root does not pass for a
    // repository, while "/h/r0000/.git" does.
    bool isDirectory(const std::string& path) const override {
        return path.size() > 5 && path.compare(path.size() - 5, 5, "/.git") == 0;
    }
};

// Gives the tests three repositories in different states, plus two ".git" folders in places the
// scanner must leave out. The file system is the part a test swaps; index, runner and home stay
// the same.
class ProjectScannerOnRepos : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = test::realPath(dir_.path());
        // app is committed and pushed, with dist tracked and node_modules ignored. lib has one
        // commit, two untracked files and no remote. evil configures a clean filter that creates
        // $HOME/marker if git passes a file through it, so the marker's absence shows that the
        // filter did not run.
        shellRun(R"(
cd "$HOME"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
git init -q --bare remote.git
mkdir -p p/app/dist && cd p/app && git init -q -b main
printf 'node_modules/\n' > .gitignore && printf '{}\n' > package.json
fallocate -l 2M dist/bundle.js
git add -A && git commit -q -m first
git remote add origin "$HOME/remote.git" && git push -q -u origin main
mkdir -p node_modules && fallocate -l 25M node_modules/big.bin
cd "$HOME"
mkdir -p p/lib && cd p/lib && git init -q -b main && printf 'a' > a && git add a && git commit -q -m one
printf 'b' > b && printf 'c' > c
cd "$HOME"
mkdir -p p/evil && cd p/evil && git init -q -b main
git config filter.evil.clean "touch $HOME/marker"
printf '* filter=evil\n' > .gitattributes && printf '{}\n' > package.json && printf 'x' > file
mkdir -p node_modules && fallocate -l 2M node_modules/x.bin
cd "$HOME"
mkdir -p .hidden/repo/.git Library/repo/.git
)",
           home_);
        // The first two entries must be dropped by the scanner: one lies under a hidden folder,
        // the other under Library. That is why five markers give three records, which the tests
        // read by position as app, evil, lib.
        markers_ = {home_ + "/.hidden/repo", home_ + "/Library/repo", home_ + "/p/app", home_ + "/p/evil",
                    home_ + "/p/lib"};
    }

    // Shares runner_ with the fixture, so a test can read the recorded commands after the scan has
    // ended.
    UnusedEnvironment environment(std::shared_ptr<const UnusedFileSystem> files) const {
        UnusedEnvironment env;
        env.process = runner_;
        env.fileSystem = std::move(files);
        env.homeDirectory = home_;
        env.openFiles = std::make_shared<NoOpenFiles>();
        return env;
    }

    ProjectScanner scanner(std::shared_ptr<const UnusedFileSystem> files) const {
        return ProjectScanner{std::make_shared<test::GitMarkerIndex>(markers_), "scan", environment(std::move(files)),
                              ProjectLimits::standard()};
    }

    // Looks for an argument equal to the whole root. A command that names only a path deeper
    // inside the repository does not count.
    bool gitRanIn(const std::string& root) const {
        for (const auto& call : runner_->calls()) {
            if (std::find(call.begin(), call.end(), root) != call.end()) return true;
        }
        return false;
    }

    test::TempDir dir_;
    std::string home_;
    std::vector<std::string> markers_;
    std::shared_ptr<test::RecordingProcessRunner> runner_ = std::make_shared<test::RecordingProcessRunner>();
};

// Reduces an update to its phases, so a whole snapshot can be compared with, say, three times
// Phase::sizing.
std::vector<Phase> phases(const std::vector<ProjectRecord>& records) {
    std::vector<Phase> result;
    for (const auto& record : records) result.push_back(record.phase);
    return result;
}

TEST_F(ProjectScannerOnRepos, FindsMeasuresAndChecksProjects) {
    // Guards the vector while run is calling back, whichever thread the call comes from. The
    // checks below read it without the lock, which relies on no callback coming after run has
    // returned.
    std::mutex lock;
    std::vector<std::vector<ProjectRecord>> updates;
    const auto report = scanner(std::make_shared<SystemFileSystem>()).run([] { return false; }, [&](const auto& records) {
        std::lock_guard guard(lock);
        updates.push_back(records);
    });
    // Has to stop the test on failure, since records 0 to 2 are indexed next.
    ASSERT_EQ(report.records.size(), 3u);
    EXPECT_FALSE(report.truncated || report.gitMissing || report.cancelled);

    const auto& app = report.records[0];
    EXPECT_EQ(app.root, home_ + "/p/app");
    EXPECT_EQ(app.git->labels()[0].text(), "Clean");
    // Both folders hold build output, but git decides what may go: node_modules is ignored and
    // therefore freeable, while dist was committed and counts as tracked.
    ASSERT_EQ(app.folders.size(), 2u);
    EXPECT_EQ(app.folders[0].path, home_ + "/p/app/node_modules");
    EXPECT_EQ(app.folders[0].status.kind, Kind::freeable);
    EXPECT_EQ(app.folders[1].path, home_ + "/p/app/dist");
    EXPECT_EQ(app.folders[1].status.kind, Kind::tracked);
    EXPECT_TRUE(app.lastCommit.has_value());

    // A repository with its own filter is reported without asking git about it, so its
    // node_modules stays unchecked instead of becoming freeable.
    const auto& evil = report.records[1];
    EXPECT_EQ(evil.git->labels()[0].text(), "Unverified");
    ASSERT_EQ(evil.folders.size(), 1u);
    EXPECT_EQ(evil.folders[0].status.kind, Kind::unchecked);
    EXPECT_FALSE(gitRanIn(home_ + "/p/evil"));
    EXPECT_FALSE(fs::exists(home_ + "/marker"));

    // The two changes are the untracked files b and c.
    const auto& lib = report.records[2];
    ASSERT_EQ(lib.git->labels().size(), 2u);
    EXPECT_EQ(lib.git->labels()[0].text(), "2 changes");
    EXPECT_EQ(lib.git->labels()[1].text(), "No remote");

    // Discovery publishes all records as sizing, and checking starts once every one is sized. The
    // middle state is searched for, not read at a fixed position, because sizing sends updates of
    // its own in between.
    ASSERT_GE(updates.size(), 3u);
    EXPECT_EQ(phases(updates.front()), std::vector<Phase>(3, Phase::sizing));
    const auto afterSizing = std::find_if(updates.begin(), updates.end(), [](const auto& records) {
        return phases(records) == std::vector<Phase>(3, Phase::checking);
    });
    EXPECT_NE(afterSizing, updates.end());
    EXPECT_EQ(updates.back(), report.records);
}

// After a real velmora-scan of the home folder, projects are found through
// the index's ".git" entries and measured from it: a file added after the
// scan does not change the sizes, which a walk would have counted.
TEST_F(ProjectScannerOnRepos, MeasuresFromARealScanIndex) {
    // The database lives in a second temporary folder, so the scan of home_ does not count its own
    // index.
    test::TempDir data;
    const auto db = data.path() / "index.sqlite";
    const auto scan = test::runProgram(VELMORA_SCAN_BINARY, {"scan", home_, "--db", db.string(), "--scan-id", "S"});
    ASSERT_EQ(scan.exitCode, 0) << scan.err;
    // Must run after the scan. A walk of the disk would now find 28 MiB in node_modules, where the
    // index still says 25.
    shellRun("fallocate -l 3M \"$HOME/p/app/node_modules/late.bin\"", home_);

    IndexStore store(db);
    // The id has to match the --scan-id given to the scan above.
    const ProjectScanner fromIndex{std::make_shared<UnusedIndex>(store), "S",
                                   environment(std::make_shared<SystemFileSystem>()), ProjectLimits::standard()};
    const auto report = fromIndex.run([] { return false; }, [](const auto&) {});
    ASSERT_EQ(report.records.size(), 3u);
    EXPECT_FALSE(report.truncated || report.gitMissing || report.cancelled);

    const auto& app = report.records[0];
    EXPECT_EQ(app.root, home_ + "/p/app");
    EXPECT_EQ(app.git->labels()[0].text(), "Clean");
    ASSERT_EQ(app.folders.size(), 2u);
    EXPECT_EQ(app.folders[0].path, home_ + "/p/app/node_modules");
    EXPECT_EQ(app.folders[0].bytes, 25 * 1024 * 1024);
    EXPECT_EQ(app.folders[0].status.kind, Kind::freeable);
    EXPECT_EQ(app.folders[1].path, home_ + "/p/app/dist");
    EXPECT_EQ(app.folders[1].status.kind, Kind::tracked);
    ASSERT_TRUE(app.totalBytes.has_value());
    // The indexed folders make 2 + 25 = 27 MiB, which leaves less than 1 MiB for the rest of the
    // repository. Counting late.bin would give at least 30.
    EXPECT_GE(*app.totalBytes, 27 * 1024 * 1024);
    EXPECT_LT(*app.totalBytes, 28 * 1024 * 1024);

    EXPECT_EQ(report.records[1].root, home_ + "/p/evil");
    EXPECT_EQ(report.records[1].git->labels()[0].text(), "Unverified");
    EXPECT_FALSE(fs::exists(home_ + "/marker"));
    EXPECT_EQ(report.records[2].root, home_ + "/p/lib");
    EXPECT_EQ(report.records[2].git->labels()[0].text(), "2 changes");
}

TEST_F(ProjectScannerOnRepos, NoGitMarksEveryRecord) {
    const auto report =
        scanner(std::make_shared<ScannerNoGitFileSystem>()).run([] { return false; }, [](const auto&) {});
    EXPECT_TRUE(report.gitMissing);
    ASSERT_EQ(report.records.size(), 3u);
    // Without git the records still reach ready, so nothing is left waiting for a check that
    // cannot happen, and no folder is offered as freeable.
    for (const auto& record : report.records) {
        EXPECT_EQ(record.git->unverifiedReason, "git is not installed");
        EXPECT_EQ(record.phase, Phase::ready);
        for (const auto& folder : record.folders) EXPECT_EQ(folder.status.kind, Kind::unchecked);
    }
    // The git commands of SetUp do not pass through runner_, so an empty list speaks for the
    // scanner alone.
    EXPECT_TRUE(runner_->calls().empty());
}

TEST_F(ProjectScannerOnRepos, CancelWhileSizingRunsNoGit) {
    std::atomic<int> asked = 0;
    int updates = 0;
    // The first question gets 1 > 1, which is false, and lets one project be measured; from the
    // second on the answer is true. Git checks come after sizing, so none has started by then.
    const auto report = scanner(std::make_shared<SystemFileSystem>())
                            .run([&] { return ++asked > 1; }, [&](const auto&) { ++updates; });
    EXPECT_TRUE(report.cancelled);
    EXPECT_TRUE(runner_->calls().empty());
    EXPECT_EQ(updates, 2) << "after discovery, then the one measured project";
}

TEST(ProjectScanner, RepositoryLimitTruncates) {
    // Only discover and isCandidate are used here, so the environment can do without a process
    // runner and an open-file source.
    UnusedEnvironment env;
    env.fileSystem = std::make_shared<AllReposFileSystem>();
    env.homeDirectory = "/h";
    std::vector<std::string> markers;
    // Makes r0000 to r2000, one more than the limit. The zero padding keeps text order equal to
    // number order, so the entry cut off is r2000 and the last one kept is r1999.
    for (int i = 0; i < 2001; ++i) markers.push_back(fmt::format("/h/r{:04}", i));
    const ProjectScanner scanner{std::make_shared<test::GitMarkerIndex>(markers), "scan", env, ProjectLimits::standard()};
    const auto found = scanner.discover();
    EXPECT_EQ(found.roots.size(), 2000u);
    EXPECT_TRUE(found.truncated);
    EXPECT_EQ(found.roots.back(), "/h/r1999");

    // Home itself, hidden folders, Library and anything inside node_modules or DerivedData are
    // turned down. "/hx/a" starts with the same letters as "/h" without lying in it, so a bare
    // prefix test would wrongly accept it.
    for (const auto& [folder, candidate] : std::vector<std::pair<std::string, bool>>{
             {"/h/p/app", true}, {"/h", false}, {"/h/.config/x", false}, {"/h/Library/x", false},
             {"/h/a/node_modules/x", false}, {"/h/a/DerivedData/x", false}, {"/hx/a", false}}) {
        EXPECT_EQ(ProjectScanner::isCandidate(folder, "/h"), candidate) << folder;
    }
}

}  // namespace
}  // namespace velmora
