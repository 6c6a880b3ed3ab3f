/*
 * Builds small trees in temporary folders and compares the file system's answers with what lstat
 * reports for the same entries. Two helpers work out the expected sizes in allocated blocks, and
 * two others give entries known dates. Tests that depend on dates write their files first, then
 * settle the whole tree to one base date, and only then move single entries forward. The worktree
 * walk is tested for sizes, build folders, the newest work file and its entry limit; the later
 * tests cover single queries and reads with a size limit.
 */
#include <fcntl.h>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/WorktreeBuildFolders.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::writeFile;

// A fixed whole second, so a date set through setDate() compares equal when read back, with no
// fraction lost.
const UnusedDate kBase = std::chrono::system_clock::from_time_t(1700000000);

// Sets the access and modification dates together, cut to whole seconds, and dates a link itself
// instead of its target. A failing ASSERT_EQ leaves only this helper, not the test that called it.
void setDate(const fs::path& path, UnusedDate when) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Uses lstat, so a link is measured by its own blocks and not by those of its target. The struct
// starts zeroed, so a path that cannot be examined counts as 0.
int64_t allocated(const fs::path& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    // Linux counts st_blocks in units of 512 bytes whatever the file system's block size is, so 8
    // blocks are 4096 bytes.
    return static_cast<int64_t>(info.st_blocks) * 512;
}

// What `du -s --block-size=1` prints for a tree without hard links: the
// blocks of every entry, the folders' own (the root's too) among them.
int64_t du(const fs::path& root) {
    // The iterator below does not yield the root, so its blocks start the sum. A file or a link as
    // the root is answered with its own blocks alone.
    int64_t sum = allocated(root);
    if (!fs::is_directory(fs::symlink_status(root))) return sum;
    for (const auto& entry : fs::recursive_directory_iterator(root)) sum += allocated(entry.path());
    return sum;
}

// Every entry below the folder, and the folder itself, dated kBase.
// Every date of the tree set to kBase, and every block on the disk: while
// writeback places a file's data its blocks may count for a moment as none,
// and the walks' sizes are compared with du's afterwards.
void settle(const fs::path& folder) {
    // Adding or removing an entry later would give its folder a new date, so the tree must be
    // complete before it is settled. Changing an entry's date leaves its parent's date alone.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) setDate(entry.path(), kBase);
    setDate(folder, kBase);
    test::placeWrittenData();
}

TEST(WorktreeWalk, NoValueForAMissingRootOrAFile) {
    TempDir dir;
    writeFile(dir / "file", "x");
    SystemFileSystem fs;
    EXPECT_FALSE(fs.walkWorktree((dir / "missing").string(), WorktreeBuildFolders::names(), 100));
    EXPECT_FALSE(fs.walkWorktree((dir / "file").string(), WorktreeBuildFolders::names(), 100));
    // A root written with a trailing "/" is the same root.
    auto slashed = fs.walkWorktree(dir.path().string() + "/", WorktreeBuildFolders::names(), 100);
    ASSERT_TRUE(slashed);
    EXPECT_EQ(slashed->totalBytes, allocated(dir.path()) + allocated(dir / "file"));
}

TEST(WorktreeWalk, AnEmptyRootGivesItsOwnBlocksAlone) {
    TempDir dir;
    auto walk = SystemFileSystem().walkWorktree(dir.path().string(), WorktreeBuildFolders::names(), 10);
    ASSERT_TRUE(walk);
    const WorktreeWalk expected{allocated(dir.path()), {}, {}, std::nullopt, false};
    EXPECT_EQ(*walk, expected);
    EXPECT_EQ(walk->buildBytes(), 0);
}

TEST(WorktreeWalk, StopsAtTheEntryLimit) {
    TempDir dir;
    writeFile(dir / "a", "1");
    writeFile(dir / "b", "2");
    writeFile(dir / "c", "3");
    settle(dir.path());
    SystemFileSystem fs;
    // The root does not count against the limit: even with 0 the walk answers, with the root's own
    // blocks, and says that it was cut short.
    auto none = fs.walkWorktree(dir.path().string(), {}, 0);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->truncated);
    EXPECT_EQ(none->totalBytes, allocated(dir.path()));
    // Three entries under a limit of three are a complete walk. The flag means that something was
    // left out, not that the limit was reached.
    auto exact = fs.walkWorktree(dir.path().string(), {}, 3);
    EXPECT_FALSE(exact->truncated);
    // The three files hold one byte each and so take the same number of blocks, which lets one of
    // them stand for all.
    EXPECT_EQ(exact->totalBytes, allocated(dir.path()) + allocated(dir / "a") * 3);
    EXPECT_TRUE(fs.walkWorktree(dir.path().string(), {}, 2)->truncated);
}

TEST(WorktreeWalk, KeysBuildAndIncrementalFoldersAndFindsTheNewestWorkFile) {
    TempDir dir;
    const auto root = dir.path();
    writeFile(root / "src" / "main.rs", std::string(5000, 'x'));
    writeFile(root / ".git" / "objects" / "big", std::string(20000, 'g'));
    // The inner node_modules lies within the outer one, so it gets no entry of its own and its
    // blocks count towards the outer folder.
    writeFile(root / "node_modules" / "a" / "node_modules" / "b" / "i.js", std::string(9000, 'n'));
    writeFile(root / "target" / "debug" / "incremental" / "s" / "q.bin", std::string(7000, 'i'));
    writeFile(root / "target" / "debug" / "app", std::string(3000, 'a'));
    // This incremental folder is expected only as part of the size of build, while the one under
    // target/debug also gets an entry of its own.
    writeFile(root / "build" / "incremental" / "z", std::string(3000, 'z'));
    writeFile(root / ".DS_Store", "d");
    fs::create_directories(root / "dist");
    // A plain file with a build folder's name is expected among the build folders too, with its
    // own blocks, and its later date must not count as work.
    writeFile(root / "venv", "a plain file named like a build folder");
    settle(root);
    // The one date that may win. The later ones below are decoys: a .DS_Store file, a file inside
    // a build folder, a file named like one, and a folder.
    setDate(root / "src" / "main.rs", kBase + std::chrono::hours(1));
    setDate(root / ".DS_Store", kBase + std::chrono::hours(5));
    setDate(root / "node_modules" / "a" / "node_modules" / "b" / "i.js", kBase + std::chrono::hours(6));
    setDate(root / "venv", kBase + std::chrono::hours(7));
    setDate(root / "src", kBase + std::chrono::hours(8));  // folders never count

    auto names = WorktreeBuildFolders::names();
    // Added by hand so that the folder named build is keyed here whatever the default names hold.
    names.insert("build");
    auto walk = SystemFileSystem().walkWorktree(root.string(), names, 1000);
    ASSERT_TRUE(walk);
    const std::string p = root.string() + "/";
    // Each build folder with its own blocks and its folders'.
    EXPECT_EQ(walk->buildFolders,
              (std::map<std::string, int64_t>{{p + "node_modules", du(root / "node_modules")},
                                              {p + "target", du(root / "target")},
                                              {p + "build", du(root / "build")},
                                              {p + "dist", allocated(root / "dist")},
                                              {p + "venv", allocated(root / "venv")}}));
    // These bytes are also part of the entry for target above, so adding the two maps together
    // would count them twice.
    EXPECT_EQ(walk->incrementalFolders,
              (std::map<std::string, int64_t>{
                  {p + "target/debug/incremental", du(root / "target/debug/incremental")}}));
    EXPECT_EQ(walk->newestSourceModification, kBase + std::chrono::hours(1));
    // Everything but the .git folder, which is neither walked nor counted.
    EXPECT_EQ(walk->totalBytes, du(root) - du(root / ".git"));
    EXPECT_FALSE(walk->truncated);
}

TEST(WorktreeWalk, AGitFileCountsInSizeButNeverAsWork) {
    TempDir dir;
    // In a linked worktree, git keeps a file named .git that points to the repository, where a
    // main checkout has a folder. Here it is the only file, so once it is passed over no newest
    // date is left.
    writeFile(dir / ".git", "gitdir: /repo/.git/worktrees/wt\n");
    settle(dir.path());
    setDate(dir / ".git", kBase + std::chrono::hours(3));
    auto walk = SystemFileSystem().walkWorktree(dir.path().string(), {}, 10);
    EXPECT_EQ(walk->totalBytes, allocated(dir.path()) + allocated(dir / ".git"));
    EXPECT_FALSE(walk->newestSourceModification);
}

TEST(WorktreeWalk, NeverFollowsALink) {
    TempDir dir, outside;
    writeFile(outside / "huge", std::string(50000, 'h'));
    // The target holds 50000 bytes, and a walk that went through the link would add them. The
    // expected total has just the link's own blocks.
    fs::create_symlink(outside.path(), dir / "link");
    auto walk = SystemFileSystem().walkWorktree(dir.path().string(), {}, 10);
    EXPECT_EQ(walk->totalBytes, allocated(dir.path()) + allocated(dir / "link"));
}

// A folder's size is what `du` reports: the folders' own blocks count, at
// every depth and for the folder itself.
TEST(SystemFileSystem, FolderSizesAreWhatDuCounts) {
    TempDir dir;
    const auto root = dir.path() / "project";
    writeFile(root / "README", std::string(100, 'r'));
    writeFile(root / "src" / "lib" / "deep" / "code.c", std::string(9000, 'c'));
    writeFile(root / "assets" / "big.bin", std::string(70000, 'b'));
    // These folders hold no files, so a sum over file sizes alone would miss whatever blocks the
    // file system gives them.
    for (int i = 0; i < 40; ++i) fs::create_directories(root / "empty" / ("d" + std::to_string(i)));
    SystemFileSystem fs;
    EXPECT_EQ(fs.allocatedSize(root.string()), du(root));
    // The tree has 48 entries below its root, far below the limit of 1000, so the walk is complete
    // and must agree with allocatedSize().
    const auto walk = fs.walkWorktree(root.string(), {}, 1000);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->totalBytes, du(root));
}

TEST(SystemFileSystem, NewestModificationLooksOneLevelDeep) {
    TempDir dir;
    writeFile(dir / "sub" / "deep", "x");
    writeFile(dir / "top", "x");
    settle(dir.path());
    // Two levels below the folder asked about, so even a date nine hours later must not show. Its
    // parent folder keeps the base date.
    setDate(dir / "sub" / "deep", kBase + std::chrono::hours(9));
    SystemFileSystem fs;
    EXPECT_EQ(fs.newestModification(dir.path().string()), kBase);
    setDate(dir / "top", kBase + std::chrono::hours(2));
    EXPECT_EQ(fs.newestModification(dir.path().string()), kBase + std::chrono::hours(2));
    EXPECT_FALSE(fs.newestModification((dir / "missing").string()));
}

TEST(SystemFileSystem, AllocatedSizeCountsEveryLinkAndEveryFolder) {
    TempDir dir;
    writeFile(dir / "f" / "one", std::string(10000, 'x'));
    fs::create_hard_link(dir / "f" / "one", dir / "f" / "two");
    fs::create_directories(dir / "empty");
    SystemFileSystem fs;
    EXPECT_EQ(fs.allocatedSize((dir / "empty").string()), allocated(dir / "empty"));
    // Both names lead to the same data on disk, yet it is counted once per name. du would count it
    // once, so the du() helper's figure is not the one to think of here.
    EXPECT_EQ(fs.allocatedSize((dir / "f").string()),
              allocated(dir / "f") + 2 * allocated(dir / "f" / "one"));
    // A file given as the path answers 0, whereas a missing path gives no value; callers can tell
    // the two apart.
    EXPECT_EQ(fs.allocatedSize((dir / "f" / "one").string()), 0);
    EXPECT_FALSE(fs.allocatedSize((dir / "missing").string()));
}

TEST(SystemFileSystem, BasicReads) {
    TempDir dir;
    writeFile(dir / "file", "bytes");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_symlink(dir.path(), dir / "folder-link");
    // The object has the name of the namespace alias. Before "::" the compiler considers only
    // namespaces and types, so fs::canonical below still means the library function.
    SystemFileSystem fs;
    EXPECT_TRUE(fs.fileExists((dir / "file").string()));
    // The existence check follows the link and finds nothing, while the date query further down
    // still answers for the same dangling link.
    EXPECT_FALSE(fs.fileExists((dir / "dangling").string()));
    EXPECT_TRUE(fs.isDirectory((dir / "folder-link").string()));
    EXPECT_FALSE(fs.isDirectory((dir / "file").string()));
    EXPECT_TRUE(fs.modificationDate((dir / "dangling").string()));
    EXPECT_EQ(fs.readData((dir / "file").string(), 16), "bytes");
    EXPECT_THROW(fs.readData((dir / "missing").string(), 16), std::filesystem::filesystem_error);
    EXPECT_THROW(fs.contentsOfDirectory((dir / "missing").string()), std::filesystem::filesystem_error);
    auto names = fs.contentsOfDirectory(dir.path().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"dangling", "file", "folder-link"}));
    // The expected path goes through canonical() as well, because the temporary folder may itself
    // be reached through a link.
    EXPECT_EQ(fs.resolvedPath((dir / "folder-link" / "." / "file").string()),
              fs::canonical(dir / "file").string());
    EXPECT_FALSE(fs.resolvedPath((dir / "missing").string()));
}

TEST(SystemFileSystem, LimitedReadsTakeOnlyRegularFilesWithinTheLimit) {
    TempDir dir;
    writeFile(dir / "exact", std::string(16, 'x'));
    writeFile(dir / "over", std::string(17, 'x'));
    writeFile(dir / "empty", "");
    fs::create_symlink(dir / "exact", dir / "link");
    // Opening a FIFO for plain reading blocks until a writer appears, and there is none here. The
    // read has to refuse it, not wait for it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    SystemFileSystem fs;
    EXPECT_EQ(fs.readData((dir / "exact").string(), 16), std::string(16, 'x'));
    EXPECT_EQ(fs.readData((dir / "empty").string(), 16), "");
    // One byte over the limit is enough for EFBIG. The link points to a file that was read without
    // trouble above, so ELOOP is owed to the link alone.
    const std::pair<const char*, int> refused[] = {
        {"over", EFBIG}, {"link", ELOOP}, {"fifo", EINVAL}, {"folder", EISDIR}, {"missing", ENOENT}};
    for (const auto& [name, error] : refused) {
        try {
            fs.readData((dir / name).string(), 16);
            ADD_FAILURE() << name << " was read";
        } catch (const std::filesystem::filesystem_error& e) {
            // Equality of error codes covers the category too, so the exception must carry the
            // generic one along with the right number.
            EXPECT_EQ(e.code(), std::error_code(error, std::generic_category())) << name;
        }
    }
    // A fake that only knows whole reads gets the same limit.
    class WholeReads : public UnusedFileSystem {
    public:
        bool fileExists(const std::string&) const override { return true; }
        bool isDirectory(const std::string&) const override { return false; }
        std::optional<UnusedDate> modificationDate(const std::string&) const override { return std::nullopt; }
        std::vector<std::string> contentsOfDirectory(const std::string&) const override { return {}; }
        // Returns the path as the content, so the length of the path passed in decides how much
        // data there is.
        std::string readData(const std::string& path) const override { return path; }
        std::optional<UnusedDate> newestModification(const std::string&) const override {
            return std::nullopt;
        }
        std::optional<int64_t> allocatedSize(const std::string&) const override { return std::nullopt; }
    } whole;
    // Overriding one readData() hides the base class's overload with a limit, so the calls go
    // through a reference to the base. There, 5 bytes fit a limit of 5 and 6 do not.
    const UnusedFileSystem& base = whole;
    EXPECT_EQ(base.readData("12345", 5), "12345");
    EXPECT_THROW(base.readData("123456", 5), std::filesystem::filesystem_error);
}

}  // namespace
}  // namespace velmora
