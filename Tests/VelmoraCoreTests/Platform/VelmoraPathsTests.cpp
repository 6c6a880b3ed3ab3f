/*
 * Runs the path functions on real files in temporary folders and checks permission bits, contents
 * and leftover entries. Most cases first set a loose mode such as 0644 or 0755, so that an
 * unwanted or a missing chmod shows in the mode read back afterwards. The umask belongs to the
 * whole process and is not restored by a guard: the tests that change it leave it at 022.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Platform/VelmoraPaths.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
namespace VelmoraPaths = velmora::VelmoraPaths;
using namespace velmora::test;

namespace {

// Uses lstat, so a symbolic link reports its own mode and never that of its target.
unsigned modeOf(const fs::path& p) {
    struct stat st {};
    // This value lies outside the 07777 mask, so a path that cannot be examined never equals an
    // expected mode.
    if (::lstat(p.c_str(), &st) != 0) return 01000000;
    return st.st_mode & 07777;
}

// Directory iteration has no fixed order, hence the sort. Names with a leading dot are listed too,
// so a forgotten temporary file would show up.
std::vector<fs::path> entriesOf(const fs::path& folder) {
    std::vector<fs::path> entries;
    for (const auto& e : fs::directory_iterator(folder)) entries.push_back(e.path().filename());
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

TEST(VelmoraPaths, DefaultDatabaseURLPreparesThePrivateFolderOnly) {
    TempHome home;
    ::umask(022);
    EXPECT_EQ(VelmoraPaths::defaultDatabaseURL(), home.path() / ".velmora" / "index.sqlite");
    EXPECT_EQ(modeOf(home.path() / ".velmora"), 0700u);
    // The call returns the database path but creates no file there.
    EXPECT_TRUE(fs::is_empty(home.path() / ".velmora"));
    // A loosened folder is tightened again by the next call.
    fs::permissions(home.path() / ".velmora", fs::perms(0755));
    VelmoraPaths::defaultDatabaseURL();
    EXPECT_EQ(modeOf(home.path() / ".velmora"), 0700u);
}

TEST(VelmoraPaths, PreparePrivateDirectory) {
    TempDir dir;
    // None of the three folders exists yet, so the missing parents have to be created as well.
    VelmoraPaths::preparePrivateDirectory(dir / "a" / "b" / "run");
    EXPECT_EQ(modeOf(dir / "a" / "b" / "run"), 0700u);

    // A link to a folder: neither the link nor its target changes.
    fs::create_directory(dir / "target");
    // With 0755 on the target, a chmod that followed the link would show as 0700.
    fs::permissions(dir / "target", fs::perms(0755));
    fs::create_directory_symlink(dir / "target", dir / "link");
    VelmoraPaths::preparePrivateDirectory(dir / "link");
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_EQ(modeOf(dir / "target"), 0755u);
}

TEST(VelmoraPaths, IndexFilesAreTheFiveMembersInOrder) {
    const auto files = VelmoraPaths::indexFiles("/x/index.sqlite");
    // The suffixes are appended to the full file name and do not replace .sqlite. The vector
    // comparison also fixes the order.
    const std::vector<fs::path> expected{"/x/index.sqlite", "/x/index.sqlite-wal", "/x/index.sqlite-shm",
                                         "/x/index.sqlite-journal", "/x/index.sqlite.compacting"};
    EXPECT_EQ(files, expected);
}

TEST(VelmoraPaths, CreatePrivateFileNeverTouchesWhatExists) {
    TempDir dir;
    VelmoraPaths::createPrivateFileIfMissing(dir / "new");
    EXPECT_EQ(modeOf(dir / "new"), 0600u);
    EXPECT_EQ(fs::file_size(dir / "new"), 0u);

    writeFile(dir / "full", "content");
    fs::permissions(dir / "full", fs::perms(0644));
    VelmoraPaths::createPrivateFileIfMissing(dir / "full");
    EXPECT_EQ(readFile(dir / "full"), "content");
    // An existing file keeps even a loose mode; this call does not tighten it.
    EXPECT_EQ(modeOf(dir / "full"), 0644u);

    // A dangling link is not followed to create its target.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    VelmoraPaths::createPrivateFileIfMissing(dir / "dangling");
    EXPECT_FALSE(fs::exists(dir / "nowhere"));
}

TEST(VelmoraPaths, RestrictIndexFilesTightensOnlyRegularFilesOfTheUser) {
    TempDir dir;
    const fs::path db = dir / "index.sqlite";
    writeFile(db, "db");
    writeFile(db.string() + "-wal", "wal");
    writeFile(db.string() + ".compacting", "1\n");
    writeFile(dir / "elsewhere", "x");
    for (const auto& p :
         {db, fs::path(db.string() + "-wal"), fs::path(db.string() + ".compacting"), dir / "elsewhere"}) {
        fs::permissions(p, fs::perms(0644));
    }
    // Two of the index names are taken by something other than a regular file: -shm is a link to a
    // file outside the set, and -journal is a folder. Following the link would change elsewhere to
    // 0600.
    fs::create_symlink(dir / "elsewhere", db.string() + "-shm");
    fs::create_directory(db.string() + "-journal");
    fs::permissions(db.string() + "-journal", fs::perms(0755));

    VelmoraPaths::restrictIndexFiles(db);
    EXPECT_EQ(modeOf(db), 0600u);
    EXPECT_EQ(modeOf(db.string() + "-wal"), 0600u);
    EXPECT_EQ(modeOf(db.string() + ".compacting"), 0600u);
    EXPECT_TRUE(fs::is_symlink(db.string() + "-shm"));
    EXPECT_EQ(modeOf(dir / "elsewhere"), 0644u);
    EXPECT_EQ(modeOf(db.string() + "-journal"), 0755u);
    EXPECT_EQ(readFile(db), "db");
}

TEST(VelmoraPaths, RestrictFileComparesOnlyThePermissionBits) {
    TempDir dir;
    writeFile(dir / "sticky", "");
    // 01600 masked with 0777 is 0600, so the file already counts as private. Comparing all mode
    // bits would see a difference, and setting 0600 would then clear the sticky bit.
    ASSERT_EQ(::chmod((dir / "sticky").c_str(), 01600), 0);
    VelmoraPaths::restrictFile(dir / "sticky");
    EXPECT_EQ(modeOf(dir / "sticky"), 01600u);
    VelmoraPaths::restrictFile(dir / "missing");  // silently skipped
}

TEST(VelmoraPaths, RestrictFileLeavesOtherUsersFilesAlone) {
    // Root may chmod files of any user, so an unchanged mode below comes from the function's own
    // ownership check and not from a refusal by the kernel.
    if (!runningAsRoot()) GTEST_SKIP() << "needs root to give a file to another user";
    TempDir dir;
    writeFile(dir / "foreign", "");
    fs::permissions(dir / "foreign", fs::perms(0644));
    ASSERT_EQ(::chown((dir / "foreign").c_str(), 65534, 65534), 0);
    VelmoraPaths::restrictFile(dir / "foreign");
    EXPECT_EQ(modeOf(dir / "foreign"), 0644u);

    fs::create_directory(dir / "folder");
    fs::permissions(dir / "folder", fs::perms(0755));
    ASSERT_EQ(::chown((dir / "folder").c_str(), 65534, 65534), 0);
    VelmoraPaths::preparePrivateDirectory(dir / "folder");
    EXPECT_EQ(modeOf(dir / "folder"), 0755u);
}

TEST(VelmoraPaths, WritePrivateReplacesAtomicallyWithMode0600) {
    TempDir dir;
    ::umask(077);
    // The old text is longer than the new one, so writing over it without truncation would leave a
    // tail behind.
    writeFile(dir / "protection.json", "old contents that are longer");
    fs::permissions(dir / "protection.json", fs::perms(0644));
    VelmoraPaths::writePrivate("new", dir / "protection.json");
    EXPECT_EQ(readFile(dir / "protection.json"), "new");
    EXPECT_EQ(modeOf(dir / "protection.json"), 0600u);
    ::umask(0277);  // even a umask that would drop the owner's write bit
    // Creating a file with 0600 under umask 0277 gives only 0400, so the expected 0600 has to be
    // set explicitly after creation.
    VelmoraPaths::writePrivate("", dir / "fresh");
    EXPECT_EQ(modeOf(dir / "fresh"), 0600u);
    ::umask(022);
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<fs::path>{"fresh", "protection.json"}));
}

TEST(VelmoraPaths, WritePrivateFailuresKeepTheOldContents) {
    TempDir dir;
    try {
        // The parent folder is missing, so creating the temporary file already fails and the error
        // names that file, not the destination.
        VelmoraPaths::writePrivate("x", dir / "missing" / "protection.json");
        FAIL();
    } catch (const fs::filesystem_error& e) {
        const std::string temporary = e.path1().filename().string();
        EXPECT_EQ(e.path1().parent_path(), dir / "missing");
        EXPECT_TRUE(temporary.starts_with(".protection.json.")) << temporary;
        EXPECT_TRUE(temporary.ends_with(".tmp")) << temporary;
        // The prefix has 17 characters and .tmp has 4, which leaves 36 for the part between them:
        // 57 in all.
        EXPECT_EQ(temporary.size(), std::string(".protection.json.").size() + 36 + 4);
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
    }
    // A folder in the destination's place makes the rename fail: the
    // temporary file is removed and the folder stays.
    fs::create_directory(dir / "taken");
    // The file inside shows that the folder is neither emptied nor replaced.
    writeFile(dir / "taken" / "inside", "keep");
    try {
        VelmoraPaths::writePrivate("x", dir / "taken");
        FAIL();
    } catch (const fs::filesystem_error& e) {
        EXPECT_EQ(e.code(), std::errc::is_a_directory);
    }
    EXPECT_EQ(readFile(dir / "taken" / "inside"), "keep");
    // This also shows that the first failed write did not create the folder named missing.
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<fs::path>{"taken"}));
}
