/*
 * Checks what the cache detectors stand on: the environment with its variables, processes and
 * tools, and the helpers that measure and classify paths. Most environment tests inject fixed
 * values, while one uses the live environment and looks for the test process itself. The helper
 * tests build small trees in a temporary folder and pin down links, missing paths and the limits
 * of a walk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "DevCaches/DetectorBase/DetectorEnvironment.hpp"
#include "DevCaches/DetectorBase/DetectorUtil.hpp"
#include "DevCaches/DetectorBase/RunningProcesses.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace {

DetectorEnvironment environment(std::map<std::string, std::string> variables = {}) {
    // The fixed home and temporary folder keep expected paths the same on any machine; nothing has
    // to exist at /home/u.
    return DetectorEnvironment("/home/u", std::move(variables), std::chrono::system_clock::now(), "/tmp",
                               1000);
}

RunningProcesses processes(std::vector<RunningProcesses::Entry> entries) {
    return RunningProcesses(std::move(entries));
}

}  // namespace

// Surrounding blanks are trimmed and a leading ~ is replaced by the home folder, so " \t~/models/x
// " becomes /home/u/models/x. A relative path, another user's ~other, an empty or blank value and
// an unset name all give no value.
TEST(DetectorEnvironment, VariableNamesAFolder) {
    const auto env = environment({{"A", " \t~/models/x  "},
                                  {"B", "~"},
                                  {"C", "/srv/m"},
                                  {"D", "rel/x"},
                                  {"E", "~other/x"},
                                  {"F", ""},
                                  {"G", "  "}});
    EXPECT_EQ(env.variable("A"), "/home/u/models/x");
    EXPECT_EQ(env.variable("B"), "/home/u");
    EXPECT_EQ(env.variable("C"), "/srv/m");
    for (const char* none : {"D", "E", "F", "G", "H"}) EXPECT_FALSE(env.variable(none)) << none;
}

// An environment built without probes answers with fixed defaults: no process is seen running, no
// tool is found and the open files are unknown. A process id, however, counts as alive, even an
// unlikely one such as 123456789.
TEST(DetectorEnvironment, InertProbes) {
    const auto env = environment();
    EXPECT_FALSE(env.isRunning(ProcessMatcher::codex()));
    EXPECT_FALSE(env.resolveTool("sh"));
    EXPECT_FALSE(env.openFiles());
    EXPECT_TRUE(env.isProcessAlive(123456789));
    EXPECT_TRUE(env.isExecutable("/bin/sh"));
}

TEST(DetectorEnvironment, ProcessMatching) {
    // An empty process table matches every time: a table with no entries is read as unknown, not
    // as proof that the tool is stopped.
    EXPECT_TRUE(RunningProcesses(std::vector<RunningProcesses::Entry>{}).matches(ProcessMatcher::codex()));
    const auto table = processes({{"CODEX", "/usr/bin/codex"}});
    EXPECT_TRUE(table.matches(ProcessMatcher::codex()));
    EXPECT_FALSE(table.matches(ProcessMatcher::ollama()));
    // The name must match as a whole, so codex-helper alone is no match; the next case matches
    // through its path instead.
    EXPECT_FALSE(processes({{"codex-helper", "/opt/x"}}).matches(ProcessMatcher::codex()));
    EXPECT_TRUE(processes({{"codex-helper", "/A/Codex.app/Contents/x"}}).matches(ProcessMatcher::codex()));
    // The name matches in any case; the path fragment only with its case.
    EXPECT_TRUE(processes({{"Cursor", "/a/cursor.app/contents/macos/c"}}).matches(ProcessMatcher::cursor()));
    // With an unrelated name only the path is left to match, and its lower-case spelling does not.
    EXPECT_FALSE(processes({{"other", "/a/cursor.app/contents/macos/c"}}).matches(ProcessMatcher::cursor()));
}

TEST(DetectorEnvironment, LiveSeesThisProcessAndSizesFromTheIndexFirst) {
    // Stands in for the index: one known size, one recorded size of zero and no answer for other
    // paths.
    const auto env = DetectorEnvironment::live([](const std::string& path) -> std::optional<int64_t> {
        if (path == "/known") return 4096;
        if (path.ends_with("zero")) return 0;
        return std::nullopt;
    });
    // On Linux the main thread's name is also the process name, and 64 bytes is more than the 16
    // that the system needs for it.
    char name[64] = {};
    ASSERT_EQ(pthread_getname_np(pthread_self(), name, sizeof name), 0);
    EXPECT_TRUE(env.isRunning(ProcessMatcher{{name}, {}}));
    EXPECT_FALSE(env.isRunning(ProcessMatcher{{"no-such-process-name-here"}, {"/no/such/fragment/"}}));
    EXPECT_TRUE(env.isProcessAlive(getpid()));
    // In kill(2), zero and negative numbers stand for groups of processes, so they must not be
    // reported as one live process.
    EXPECT_FALSE(env.isProcessAlive(0));
    EXPECT_FALSE(env.isProcessAlive(-4));
    // A tool is looked up by its bare name; a name with a slash is refused, so it cannot lead out
    // of the searched folders.
    EXPECT_FALSE(env.resolveTool("../sh"));
    EXPECT_FALSE(env.resolveTool("a/b"));
    EXPECT_TRUE(env.resolveTool("sh"));
    EXPECT_EQ(env.tmpRoot, "/tmp");
    EXPECT_EQ(env.userID, getuid());

    TempDir dir;
    writeFile(dir / "zero/f", std::string(8192, 'z'));
    // The size comes from the lookup, whether or not the folder exists on disk.
    EXPECT_EQ(env.directorySize("/known"), 4096);
    // The lookup says 0 for this folder, yet the result is at least the 8192 bytes written: a
    // recorded zero is not trusted and the folder is measured.
    EXPECT_GE(env.directorySize((dir / "zero").string()), 8192);
    // An empty optional would mean that open files could not be read, which differs from a list
    // without entries.
    const auto open = env.openFiles();
    ASSERT_TRUE(open);
    EXPECT_TRUE(
        std::any_of(open->begin(), open->end(), [](const OpenPathUse& u) { return u.pid == getpid(); }));
}

TEST(DetectorUtil, BoundedSizes) {
    TempDir dir;
    for (int i = 0; i < 5; ++i) writeFile(dir / ("d/f" + std::to_string(i)), std::string(4096, 'x'));
    fs::create_directory_symlink(dir / "d", dir / "link");
    const std::string d = (dir / "d").string();
    const int64_t whole = DetectorUtil::boundedAllocatedSize(d, 400000);
    EXPECT_GE(whole, 5 * 4096);
    EXPECT_EQ(DetectorUtil::measureAllocatedSize(d), whole);
    // The second argument limits how many entries the walk may take; with a limit of 0 nothing is
    // counted.
    EXPECT_EQ(DetectorUtil::boundedAllocatedSize(d, 0), 0);
    // When the limit is reached the walk returns the sum so far, so two of the five equal files
    // give more than 0 and less than the whole.
    const int64_t two = DetectorUtil::boundedAllocatedSize(d, 2);
    EXPECT_GT(two, 0);
    EXPECT_LT(two, whole);
    // A link given as the starting path is not followed and measures 0, while a plain file given
    // as the starting path is measured itself.
    EXPECT_EQ(DetectorUtil::boundedAllocatedSize((dir / "link").string(), 400000), 0);
    EXPECT_EQ(DetectorUtil::boundedAllocatedSize(d + "/f0", 400000), DetectorUtil::fileSize(d + "/f0"));
    EXPECT_EQ(DetectorUtil::measureAllocatedSize((dir / "missing").string()), 0);
    EXPECT_FALSE(DetectorUtil::isDirectory((dir / "link").string()));
    EXPECT_TRUE(DetectorUtil::isDirectory(d));
    EXPECT_TRUE(DetectorUtil::isRegularFile(d + "/f0"));
    EXPECT_TRUE(DetectorUtil::modified(d + "/f0"));
    EXPECT_FALSE(DetectorUtil::modified((dir / "missing").string()));
}

// A cache measures what the index counts for the same folder: the files'
// allocated bytes and nothing for the folders themselves (the index records
// folders at 0 bytes), so a detector's row and the index's size of its folder
// agree.
TEST(DetectorUtil, SizesCountFilesAsTheIndexDoes) {
    TempDir dir;
    writeFile(dir / "yarn/v6/a/pkg.tgz", std::string(40'000, 'a'));
    writeFile(dir / "yarn/v6/b/c/pkg.tgz", std::string(9'000, 'b'));
    const auto blocks = [](const fs::path& path) {
        struct stat st {};
        EXPECT_EQ(lstat(path.c_str(), &st), 0);
        // st_blocks counts units of 512 bytes whatever the block size of the file system. With
        // blocks of 4096 bytes, the file of 40,000 bytes takes 10 blocks, so 40,960 bytes are
        // expected.
        return static_cast<int64_t>(st.st_blocks) * 512;
    };
    const int64_t files = blocks(dir / "yarn/v6/a/pkg.tgz") + blocks(dir / "yarn/v6/b/c/pkg.tgz");
    const std::string yarn = (dir / "yarn").string();
    EXPECT_EQ(DetectorUtil::measureAllocatedSize(yarn), files);
    EXPECT_EQ(DetectorUtil::boundedAllocatedSize(yarn, 400000), files);
}

// Children come back as full paths in name order, although b is created before a here. A missing
// folder gives an empty list, not an error.
TEST(DetectorUtil, ChildrenAreSortedWithoutDSStore) {
    TempDir dir;
    for (const char* name : {".DS_Store", "b", "a"}) writeFile(dir / name, "x");
    const std::string d = dir.path().string();
    EXPECT_EQ(DetectorUtil::children(d), (std::vector<std::string>{d + "/a", d + "/b"}));
    EXPECT_TRUE(DetectorUtil::children(d + "/missing").empty());
}

// A root is too broad when it is empty, is the home folder or a folder above it, or is one of the
// big shared folders inside it. Other spellings such as a trailing /. count as the same folder.
TEST(DetectorUtil, TooBroadRoots) {
    TempDir dir;
    const std::string home = (dir / "u").string();
    fs::create_directories(dir / "u/Library/Caches/x");
    fs::create_directories(dir / "u/.cache");
    // This link leads to the parent of the home folder, so home/up has to be resolved before it is
    // judged.
    fs::create_directory_symlink(dir.path(), dir / "u/up");
    const std::string parent = dir.path().string();
    for (const std::string& broad : {std::string("/"), std::string(""), parent, home, home + "/.",
                                     home + "/Library", home + "/up", home + "/.cache"})
        EXPECT_TRUE(DetectorUtil::isTooBroadRoot(broad, home, false)) << broad;
    // The last argument lifts the ban for .cache alone; Library stays too broad with it.
    EXPECT_FALSE(DetectorUtil::isTooBroadRoot(home + "/.cache", home, true));
    EXPECT_TRUE(DetectorUtil::isTooBroadRoot(home + "/Library", home, true));
    EXPECT_FALSE(DetectorUtil::isTooBroadRoot(home + "/Library/Caches/x", home, false));
    EXPECT_FALSE(DetectorUtil::isTooBroadRoot("/usr/share", home, false));
}

TEST(DetectorUtil, InUseAndTildePaths) {
    EXPECT_TRUE(DetectorUtil::isInUse("/tmp/work", {{1, "a", "/tmp/work/file"}}));
    EXPECT_TRUE(DetectorUtil::isInUse("/tmp/work/", {{1, "a", "/tmp/work/x"}}));
    // The match ends at a path separator, so /tmp/workspace is not inside /tmp/work although the
    // text begins the same. The /home/uv case below guards the same rule.
    EXPECT_FALSE(DetectorUtil::isInUse("/tmp/work", {{1, "a", "/tmp/workspace"}}));
    EXPECT_FALSE(DetectorUtil::isInUse("/tmp/work", {}));
    EXPECT_EQ(DetectorUtil::tildePath("/home/u", "/home/u"), "~");
    EXPECT_EQ(DetectorUtil::tildePath("/home/u/.npm", "/home/u"), "~/.npm");
    EXPECT_EQ(DetectorUtil::tildePath("/home/uv", "/home/u"), "/home/uv");
}
