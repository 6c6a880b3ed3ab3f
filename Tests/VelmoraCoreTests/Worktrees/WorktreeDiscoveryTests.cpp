// Worktree discovery: which folders it reaches from the index's ".git"
// entries and the fixed agent places, what each folder resolves to, and the
// folders it never takes; on hand-made folders and ".git" files, without git.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/WorktreeDiscovery.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::writeFile;
using D = WorktreeDiscovery;

TEST(WorktreeDiscovery, ExcludesFoldersOutsideHomeAndBuildOrSystemPieces) {
    const struct {
        const char* path;
        const char* home;
        bool excluded;
    } cases[] = {
        {"/Users/a", "/Users/a", false},
        {"/Users/a/src/app", "/Users/a", false},
        {"/Users/a/", "/Users/a", false},
        {"/Users/ab/src", "/Users/a", true},  // a sibling that shares the prefix
        {"/Users/b/src", "/Users/a", true},
        {"/opt/src", "/Users/a", true},
        {"/Users/a/Library/Developer/x", "/Users/a", true},
        {"/Users/a/library/x", "/Users/a", false},  // case-sensitive
        {"/Users/a/src/app/.git/modules/x", "/Users/a", true},
        {"/Users/a/Applications/Tool.app/Contents", "/Users/a", true},
        {"/Users/a/src/app.application", "/Users/a", false},
        {"/Users/a/src/web/node_modules/pkg", "/Users/a", true},
        {"/Users/a/src/ios/DerivedData/x", "/Users/a", true},  // a worktree build-folder name only
        {"/Users/a/src/web/.nuxt", "/Users/a", true},          // a project build-folder name only
        {"/Users/a/src/build", "/Users/a", true},
        {"/Users/a/src/Build", "/Users/a", false},
        {"/Users/a/src/.gradle/caches", "/Users/a", true},
        {"/Users/a/src/venv2", "/Users/a", false},
        {"/home/a/code/target/debug", "/home/a", true},
        {"/x", "/", true},  // no path begins with "//"
        {"/", "/", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorktreeDiscovery::isExcluded(c.path, c.home), c.excluded) << c.path << " under " << c.home;
    }
}

// A home folder and a scratch root of the test's own, with helpers that lay
// out repositories and worktree folders the way git does.
struct DiscoveryFixture : ::testing::Test {
    test::TempDir dir;
    std::string home = test::realPath(dir.path()) + "/home";
    std::string scratch = test::realPath(dir.path()) + "/scratch";

    D discovery() const { return D(std::make_shared<SystemFileSystem>(), home, scratch); }
    // A repository whose ".git" folder holds the records of the named worktrees.
    std::string repo(const std::string& path, const std::vector<std::string>& worktrees = {}) const {
        fs::create_directories(path + "/.git");
        for (const auto& name : worktrees) fs::create_directories(path + "/.git/worktrees/" + name);
        return path;
    }
    // A folder whose ".git" file names the git folder.
    std::string worktree(const std::string& path, const std::string& gitDir) const {
        writeFile(path + "/.git", "gitdir: " + gitDir + "\n");
        return path;
    }
    static UnusedIndexEntry marker(const std::string& folder) { return UnusedIndexEntry{folder + "/.git", 0, true, std::nullopt, std::nullopt}; }
};

using WorktreeDiscoveryFolders = DiscoveryFixture;

TEST_F(WorktreeDiscoveryFolders, ResolvesEachKindOfFolder) {
    const auto r = repo(home + "/R", {"a"});
    const auto bare = home + "/bare.git";
    fs::create_directories(bare + "/worktrees/b");
    writeFile(home + "/plain/file", "x");
    const struct {
        std::string folder;
        std::string gitFile;  // the ".git" file's text; empty: none written
        D::Resolution expected;
    } cases[] = {
        {r, "", D::Repository{r}},
        {home + "/w/linked", "gitdir: " + r + "/.git/worktrees/a\n", D::Linked{r}},
        {home + "/w/relative", "gitdir: ../../R/.git/worktrees/a\n", D::Linked{r}},
        {home + "/w/bare", "gitdir: " + bare + "/worktrees/b", D::Linked{bare}},
        {home + "/w/pruned", "gitdir: " + r + "/.git/worktrees/gone\n", D::Orphan{r, D::notRegistered}},
        {home + "/w/lost", "gitdir: " + home + "/deleted/.git/worktrees/x\n", D::Orphan{std::nullopt, D::repositoryGone}},
        // Split at the last "/worktrees/": the repository itself sits in a folder of that name.
        {home + "/w/twice", "gitdir: " + home + "/worktrees/S/.git/worktrees/s\n", D::Linked{home + "/worktrees/S"}},
        {home + "/w/submodule", "gitdir: " + r + "/.git/modules/lib\n", D::None{}},
        {home + "/w/malformed", "not a gitdir line\n", D::None{}},
        {home + "/w/empty", "gitdir: \n", D::None{}},
        {home + "/plain", "", D::None{}},
        {home + "/missing", "", D::None{}},
    };
    for (const auto& c : cases) {
        if (!c.gitFile.empty()) writeFile(c.folder + "/.git", c.gitFile);
    }
    fs::create_directories(home + "/worktrees/S/.git/worktrees/s");
    const auto found = discovery();
    for (const auto& c : cases) EXPECT_EQ(found.resolve(c.folder), c.expected) << c.folder;
}

TEST_F(WorktreeDiscoveryFolders, ARepositoryMissingOnADriveIsNeitherRootNorOrphan) {
    const auto r = repo(home + "/R");
    for (const std::string& drive : std::vector<std::string> {"/mnt/velmora-unplugged-drive", "/media/someone/Unplugged",
                                    "/run/media/someone/Unplugged", "/Volumes/Unplugged"}) {
        const auto folder = worktree(home + "/.codex/worktrees/x" + std::to_string(drive.size()) + "/app",
                                     drive + "/R/.git/worktrees/app");
        EXPECT_EQ(discovery().resolve(folder), D::Resolution(D::None{})) << drive;
    }
    // The same repository missing anywhere else is gone.
    const auto lost = worktree(home + "/.codex/worktrees/y/app", "/srv/velmora-missing/R/.git/worktrees/app");
    EXPECT_EQ(discovery().resolve(lost), D::Resolution(D::Orphan{std::nullopt, D::repositoryGone}));
    const auto result = discovery().discover({marker(r)}, 10);
    EXPECT_EQ(result.repoRoots, std::vector<std::string>{r});
    ASSERT_EQ(result.orphans.size(), 1u);
    EXPECT_EQ(result.orphans[0].path, lost);
}

TEST_F(WorktreeDiscoveryFolders, FindsNothingWhereNothingIs) {
    EXPECT_EQ(discovery().discover({}, 2000), D::Result{});
    fs::create_directories(home);
    EXPECT_EQ(discovery().discover({}, 2000), D::Result{});
}

TEST_F(WorktreeDiscoveryFolders, TakesMarkersInPathOrderAndPassesOverExcludedOnes) {
    const auto b = repo(home + "/src/b");
    const auto a = repo(home + "/src/a");
    const auto inLibrary = repo(home + "/Library/x");
    const auto inModules = repo(home + "/web/node_modules/pkg");
    const auto inBundle = repo(home + "/Tool.app/Contents");
    const auto outside = repo(test::realPath(dir.path()) + "/elsewhere");
    const auto result = discovery().discover(
        {marker(b), marker(inLibrary), marker(a), marker(outside), marker(inModules), marker(inBundle), marker(b)},
        2000);
    EXPECT_EQ(result.repoRoots, (std::vector<std::string>{a, b}));
    EXPECT_TRUE(result.orphans.empty());

    // The home folder itself as a repository.
    repo(home);
    EXPECT_EQ(discovery().discover({marker(home)}, 2000).repoRoots, std::vector<std::string>{home});
}

TEST_F(WorktreeDiscoveryFolders, SearchesAgentHomesScratchFoldersAndRepositoryWorktreeFolders) {
    const auto r = repo(home + "/code/R", {"x1", "s", "inner", "claude"});
    const auto other = repo(home + "/code/Other", {"o"});
    // Two levels below an agent home; it names R (also a marker) and Other (not one).
    worktree(home + "/.codex/worktrees/x1/app", r + "/.git/worktrees/x1");
    worktree(home + "/.cursor/worktrees/o/other", other + "/.git/worktrees/o");
    worktree(home + "/.codex/worktrees/.hidden/app", r + "/.git/worktrees/gone");
    worktree(home + "/.codex/worktrees/too/deep/app", r + "/.git/worktrees/gone");
    worktree(home + "/.codex/worktrees/x1/node_modules", r + "/.git/worktrees/x1");  // taken all the same
    // scratch/claude-*/A/B/scratchpad/C, nothing hidden on the way.
    const auto scratched = worktree(scratch + "/claude-0/p/s1/scratchpad/wt", r + "/.git/worktrees/s");
    worktree(scratch + "/claude-0/p/.s2/scratchpad/wt", r + "/.git/worktrees/gone");
    worktree(scratch + "/other-0/p/s1/scratchpad/wt", r + "/.git/worktrees/gone");
    writeFile(scratch + "/claude-file", "not a folder");
    // Worktree folders kept inside a repository.
    worktree(r + "/.worktrees/inner", r + "/.git/worktrees/inner");
    worktree(r + "/.claude/worktrees/c", r + "/.git/worktrees/claude");
    const auto stray = worktree(r + "/.worktrees/stray", r + "/.git/worktrees/stray");

    const auto d = discovery();
    auto twoDown = d.children(home + "/.codex/worktrees", 2);
    std::sort(twoDown.begin(), twoDown.end());
    const std::string codex = home + "/.codex/worktrees/";
    EXPECT_EQ(twoDown, (std::vector<std::string>{codex + "too/deep", codex + "x1/app", codex + "x1/node_modules"}));
    EXPECT_EQ(d.children(home + "/.codex/worktrees", 0), std::vector<std::string>{home + "/.codex/worktrees"});
    EXPECT_TRUE(d.children(home + "/nowhere", 1).empty());
    EXPECT_EQ(d.tmpScratchDirs(), std::vector<std::string>{scratched});

    const auto result = d.discover({marker(r)}, 2000);
    EXPECT_EQ(result.repoRoots, (std::vector<std::string>{r, other}));
    ASSERT_EQ(result.orphans.size(), 1u);
    EXPECT_EQ(result.orphans[0], (D::OrphanFolder{stray, r, D::notRegistered}));
}

TEST_F(WorktreeDiscoveryFolders, LimitsTheRepositoriesButNeverTheOrphans) {
    const auto a = repo(home + "/a", {"wa"});
    const auto b = repo(home + "/b");
    const auto lostRoot = home + "/lost";
    const auto gone = worktree(home + "/.claude-worktrees/x/gone", lostRoot + "/.git/worktrees/g");
    const auto unregistered = worktree(home + "/.codex/worktrees/y/unreg", a + "/.git/worktrees/old");
    const auto none = discovery().discover({marker(a), marker(b)}, 0);
    EXPECT_TRUE(none.repoRoots.empty());
    EXPECT_EQ(none.orphans, (std::vector<D::OrphanFolder>{{gone, std::nullopt, D::repositoryGone},
                                                          {unregistered, a, D::notRegistered}}));
    EXPECT_EQ(discovery().discover({marker(a), marker(b)}, 1).repoRoots, std::vector<std::string>{a});
    // An orphan's repository root joins the roots only when it is a folder.
    const auto onlyOrphans = discovery().discover({}, 10);
    EXPECT_EQ(onlyOrphans.repoRoots, std::vector<std::string>{a});
}

constexpr const char* kDriveFixtureVariable = "VELMORA_WORKTREE_DRIVE_FIXTURE";
constexpr const char* kDriveMarker = "DRIVE-RESULT ";

// Plain git for the drive fixture, with a fixed author and no outside configuration.
test::ProgramResult plainGit(const std::string& home, std::vector<std::string> args) {
    std::vector<std::string> full = {"-c", "user.name=Test", "-c", "user.email=test@example.com",
                                     "-c", "init.defaultBranch=main"};
    full.insert(full.end(), args.begin(), args.end());
    return test::runProgram("/usr/bin/git", full, {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + home});
}

std::string resolutionName(const D::Resolution& resolution) {
    if (std::holds_alternative<D::Repository>(resolution)) return "repository";
    if (std::holds_alternative<D::Linked>(resolution)) return "linked";
    if (std::holds_alternative<D::Orphan>(resolution)) return "orphan";
    return "none";
}

// Run by the drive test below inside a private mount namespace, as a child
// process only (the build registers no ChildProcessOnly test): a repository on
// a loop-mounted drive under /mnt (a private tmpfs there, so the machine's
// /mnt is never touched), a worktree of it in the home folder, then the drive
// unmounted. Prints one line the parent reads; "SKIP" when mounting fails.
TEST(ChildProcessOnly, WorktreeDiscoveryAfterTheDriveGoes) {
    const char* fixture = std::getenv(kDriveFixtureVariable);
    ASSERT_NE(fixture, nullptr) << "runs only as the child of the drive test";
    const auto say = [](const std::string& text) {
        const std::string line = kDriveMarker + text + "\n";
        (void)!write(1, line.data(), line.size());
    };
    const auto step = [&](const std::string& program, const std::vector<std::string>& args) {
        const auto result = test::runProgram(program, args);
        if (result.exitCode != 0) say("SKIP " + program + " failed: " + result.err);
        return result.exitCode == 0;
    };
    const std::string image = std::string(fixture) + "/drive.img";
    const std::string drive = "/mnt/velmora-drive";
    if (!step("/usr/bin/mount", {"-t", "tmpfs", "tmpfs", "/mnt"}) ||
        !step("/usr/bin/truncate", {"-s", "16M", image}) ||
        !step("/usr/sbin/mkfs.ext4", {"-q", "-F", image}))
        return;
    fs::create_directories(drive);
    if (!step("/usr/bin/mount", {"-o", "loop", image, drive})) return;

    const std::string home = std::string(fixture) + "/home";
    const std::string repo = drive + "/R";
    const std::string folder = home + "/.codex/worktrees/d/app";
    writeFile(repo + "/README", "r\n");
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"init", "-q", repo},
             {"-C", repo, "add", "README"},
             {"-C", repo, "commit", "-q", "-m", "first"},
             {"-C", repo, "worktree", "add", "-q", "-b", "d", folder}}) {
        const auto result = plainGit(home, args);
        if (result.exitCode != 0) {
            say("FAIL git " + args.back() + ": " + result.err);
            return;
        }
    }
    const D discovery(std::make_shared<SystemFileSystem>(), home, std::string(fixture) + "/scratch");
    const std::string before = resolutionName(discovery.resolve(folder));
    if (!step("/usr/bin/umount", {drive})) return;
    const auto after = discovery.discover({}, 10);
    say("before=" + before + " after=" + resolutionName(discovery.resolve(folder)) +
        " roots=" + std::to_string(after.repoRoots.size()) + " orphans=" + std::to_string(after.orphans.size()));
}

TEST(WorktreeDiscoveryDrive, AWorktreeOfAnUnpluggedDriveIsNeitherRootNorOrphan) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "mounting a drive needs root";
    if (access("/dev/loop-control", F_OK) != 0) GTEST_SKIP() << "no loop devices here";
    test::TempDir fixture;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    const auto result = test::runProgram(
        "/usr/bin/unshare", {"--mount", "--propagation", "private", self,
                             "--gtest_filter=ChildProcessOnly.WorktreeDiscoveryAfterTheDriveGoes"},
        {std::string(kDriveFixtureVariable) + "=" + test::realPath(fixture.path()), "ASAN_OPTIONS=detect_leaks=0"});
    const auto at = result.out.find(kDriveMarker);
    if (at == std::string::npos) {
        if (result.exitCode != 0) GTEST_SKIP() << "no private mount namespace here: " << result.err;
        FAIL() << result.out << result.err;
    }
    std::string line = result.out.substr(at + std::string(kDriveMarker).size());
    line = line.substr(0, line.find('\n'));
    if (line.rfind("SKIP ", 0) == 0) GTEST_SKIP() << "mounting is not possible here: " << line.substr(5);
    // While the drive is there the folder is its repository's worktree; once
    // it is gone, the folder is left alone instead of being called an orphan.
    EXPECT_EQ(line, "before=linked after=none roots=0 orphans=0");
}

}  // namespace
}  // namespace velmora
