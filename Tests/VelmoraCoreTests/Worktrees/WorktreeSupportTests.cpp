/*
 * These tests cover the platform services that worktree checks lean on: which processes hold paths
 * open, how git is found and shown as a command, and what the live environment contains. Some work
 * on hand-made lists or a file system with chosen files, so their results do not depend on the
 * machine. Others ask the running system, using the test process itself as the known open file
 * holder.
 */
#include <fcntl.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "Platform/GitClient.hpp"
#include "Platform/OpenFileReading.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "Worktrees/WorktreeInspector.hpp"

namespace velmora {
namespace {

using test::TempDir;
using test::writeFile;

TEST(OpenPathUses, MatchTheFolderAndWhatLiesBelowIt) {
    // Process 3 shares the text prefix but sits in a sibling folder, and process 4 holds the
    // parent. Neither counts as a use of /w/node_modules, so a match has to end at a path
    // separator.
    std::vector<OpenPathUse> all = {{1, "a", "/w/node_modules"},
                                    {2, "b", "/w/node_modules/x/y.js"},
                                    {3, "c", "/w/node_modules_old/z"},
                                    {4, "d", "/w"}};
    auto pids = [](const std::vector<OpenPathUse>& found) {
        std::vector<int32_t> out;
        for (const auto& use : found) out.push_back(use.pid);
        return out;
    };
    EXPECT_EQ(pids(uses(all, "/w/node_modules")), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(pids(uses(all, "/w/node_modules/")), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(pids(uses(all, "/w/node")), (std::vector<int32_t>{}));
    // The root already ends in a slash. Adding another before comparing would give "//" and match
    // nothing, yet all four uses lie below it.
    EXPECT_EQ(pids(uses(all, "/")), (std::vector<int32_t>{1, 2, 3, 4}));
}

TEST(OpenPathUses, KeepTheFirstUseOfEachProcess) {
    // A process's working folder and a file it holds in the same folder are
    // one use; two processes on the same path are two.
    const std::vector<OpenPathUse> all = {{7, "sh", "/elsewhere"}, {7, "sh", "/work/a"},
                                          {7, "sh", "/work/a/x"},  {8, "vim", "/work/a/x"},
                                          {9, "ls", "/work/ab"},   {8, "vim", "/work/a"}};
    // For process 7 the use in /elsewhere comes first but lies outside, so /work/a is its first
    // match. Process 8 keeps /work/a/x although it holds the folder itself later in the list.
    EXPECT_EQ(uses(all, "/work/a"),
              (std::vector<OpenPathUse>{{7, "sh", "/work/a"}, {8, "vim", "/work/a/x"}}));
    EXPECT_TRUE(uses({}, "/work/a").empty());
}

TEST(NoOpenFiles, SeesNothingAndEveryProcessAlive) {
    NoOpenFiles reader;
    EXPECT_TRUE(reader.snapshot().empty());
    // Even -1 and 0 count as alive here, unlike with SystemOpenFileReader below.
    for (int32_t pid : {-1, 0, 1, 999999}) EXPECT_TRUE(reader.isProcessAlive(pid)) << pid;
}

TEST(SystemOpenFileReader, SeesOpenFilesAndLiveProcesses) {
    TempDir dir;
    writeFile(dir / "held", "x");
    int fd = open((dir / "held").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    SystemOpenFileReader reader;
    // The snapshot has to be taken while the descriptor is open. Closing it before the assertions
    // means a failed one cannot leave it open.
    auto found = uses(reader.snapshot(), dir.path().string());
    close(fd);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().pid, getpid());
    EXPECT_EQ(found.front().path, (dir / "held").string());
    EXPECT_FALSE(found.front().processName.empty());
    // A second snapshot after the close must look afresh and no longer show the file.
    EXPECT_TRUE(uses(reader.snapshot(), dir.path().string()).empty());
    EXPECT_TRUE(reader.isProcessAlive(getpid()));
    // Process 1 usually belongs to root, so a process of another user has to count as alive too.
    EXPECT_TRUE(reader.isProcessAlive(1));
    // For kill(), zero and negative numbers address process groups, so they never name a single
    // process.
    EXPECT_FALSE(reader.isProcessAlive(0));
    EXPECT_FALSE(reader.isProcessAlive(-5));
}

TEST(GitCommand, DisplaysACommandLineAsTyped) {
    // A single quote cannot appear inside single quotes. The quoting closes, adds an escaped quote
    // and opens again, which turns it's into 'it'\''s'.
    EXPECT_EQ(
        GitCommand::display("/usr/bin/git", {"-C", "/r/my repo", "worktree", "remove", "--", "/w/it's"}),
        "git -C '/r/my repo' worktree remove -- '/w/it'\\''s'");
    // These punctuation marks need no quotes. The empty argument is shown as '' because it would
    // otherwise vanish from the line.
    EXPECT_EQ(GitCommand::display("git", {"branch", "-D", "a+b=c,d@e:f_g.h", ""}),
              "git branch -D a+b=c,d@e:f_g.h ''");
    EXPECT_EQ(GitCommand::display("/usr/bin/git", {"$(rm -rf ~)"}), "git '$(rm -rf ~)'");
}

// A file system that holds exactly the given files.
class FilesOnly : public SystemFileSystem {
public:
    // Only fileExists is replaced; the other calls still reach the real file system.
    explicit FilesOnly(std::set<std::string> files) : files_(std::move(files)) {}
    bool fileExists(const std::string& path) const override { return files_.count(path) == 1; }

private:
    std::set<std::string> files_;
};

TEST(GitClient, LocatesGitOnlyInTheKnownPlaces) {
    // The last three cases fix the order: /usr/bin, then /opt/homebrew/bin, then /usr/local/bin.
    const struct {
        std::set<std::string> files;
        std::optional<std::string> found;
    } cases[] = {
        {{}, std::nullopt},
        // A git anywhere else (a PATH folder, the home folder) is never used.
        {{"/bin/git", "/usr/sbin/git", "/home/me/bin/git", "/tmp/git", "git"}, std::nullopt},
        {{"/usr/local/bin/git", "/bin/git"}, "/usr/local/bin/git"},
        {{"/opt/homebrew/bin/git", "/usr/local/bin/git"}, "/opt/homebrew/bin/git"},
        {{"/usr/bin/git", "/opt/homebrew/bin/git", "/usr/local/bin/git"}, "/usr/bin/git"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GitClient::locate(FilesOnly(c.files)), c.found) << c.files.size();
    }
}

TEST(UnusedEnvironment, LiveServicesAndRunningApps) {
    auto env = UnusedEnvironment::system(UnusedThresholds::standard());
    EXPECT_TRUE(env.process && env.spotlight && env.fileSystem && env.clock && env.openFiles);
    EXPECT_EQ(env.screenTime, nullptr);
    EXPECT_EQ(env.thresholds, UnusedThresholds::standard());
    EXPECT_EQ(env.thresholds.gitTimeoutSeconds, 10.0);
    EXPECT_EQ(env.thresholds.worktreeIdleDays, 14);
    EXPECT_EQ(env.thresholds.worktreeWalkLimit, 2000000);
    EXPECT_TRUE(env.spotlight->info({"/"}).empty());
    EXPECT_EQ(env.spotlight->indexingState("/"), SpotlightIndexState::unknown);
    // Two apps share an id, one has no path and one has no id. Missing values are left out and the
    // repeated id is kept once.
    env.runningApps = {{"a.b", "/A.app"}, {"a.b", std::nullopt}, {std::nullopt, "/B.app"}};
    EXPECT_EQ(env.runningBundleIds(), (std::set<std::string>{"a.b"}));
    EXPECT_EQ(env.runningBundlePaths(), (std::set<std::string>{"/A.app", "/B.app"}));
}

}  // namespace
}  // namespace velmora
