/*
 * Checks the path rules of the Linux and the Mac table side by side, on a machine where system()
 * gives the Linux one. The Trash tests run one list of paths through both tables, and the last
 * test puts the rules' SQL conditions to a real SQLite database and compares them with the C++
 * answers path by path. Between them stand tests of what the rules rest on: whether a path exists,
 * the user's XDG folders, the places of tools among those folders, and mount points.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string_view>

#include "Platform/FileExistence.hpp"
#include "Platform/MountPoint.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/XDGFolders.hpp"
#include "TestSupport.hpp"

using velmora::FileExistence;
using velmora::PlatformPathRules;
using velmora::XDGFolders;

// On macOS these three folders are links into /private, so one file can be reached by two
// spellings. Linux has no such pairs, hence its empty list.
TEST(PlatformPathRules, LinuxFoldsNothingMacOSFoldsVarTmpEtc) {
    EXPECT_TRUE(PlatformPathRules::system().privateFoldedPrefixes.empty());
    EXPECT_EQ(PlatformPathRules::macOS().privateFoldedPrefixes,
              (std::vector<std::string>{"/var", "/tmp", "/etc"}));
}

namespace {

// A path and what a test of the rules answers for it in the Linux table and in the Mac's.
struct TableCase {
    const char* path;
    bool onLinux;
    bool onMac;
};

// Takes the rule as a pointer to a member function, so that isInTrash and isAtOrInTrash share one
// loop. A row holds an answer for each table, and the message names the table and the path of a
// row that fails.
void expectInBothTables(bool (PlatformPathRules::*test)(std::string_view) const,
                        std::initializer_list<TableCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ((PlatformPathRules::system().*test)(c.path), c.onLinux) << "on Linux: " << c.path;
        EXPECT_EQ((PlatformPathRules::macOS().*test)(c.path), c.onMac) << "on the Mac: " << c.path;
    }
}

}  // namespace

// What lies in a Trash, by the markers of each table; the Trash folders
// themselves are not in it, whatever trailing slashes they carry.
TEST(PlatformPathRules, InTrashMatchesWhatLiesInATrash) {
    // A numbered folder counts only with digits alone after the dash, then files, then something
    // below it: .Trash-1000/files/cache matches, while .Trash-10a/files/x and .Trash-1000/files do
    // not. What lies in info is not counted here, unlike in isAtOrInTrash.
    expectInBothTables(&PlatformPathRules::isInTrash,
                       {
                           {"/Users/u/.Trash/cache", true, true},
                           {"/Volumes/X/.Trashes/501/cache", true, true},
                           {"/home/u/.local/share/Trash/files/cache", true, false},
                           {"/home/u/.local/share/Trash/files/cache/", true, false},
                           {"/media/u/disk/.Trash-1000/files/cache", true, false},
                           {"/media/u/disk/.Trash/1000/files/cache", true, true},
                           {"/home/u/.local/share/Trash/files", false, false},  // the folder itself
                           {"/home/u/.local/share/Trash/files/", false, false},
                           {"/media/u/disk/.Trash-1000/files", false, false},
                           {"/Users/u/.Trash", false, false},
                           {"/Users/u/.Trash/", false, false},
                           {"/media/u/disk/.Trash-/files/x", false, false},
                           {"/media/u/disk/.Trash-10a/files/x", false, false},
                           {"/media/u/disk/.Trash-1000/info/x.trashinfo", false, false},
                           {"/home/u/.local/share/trash/files/x", false, false},  // case-sensitive
                           {"/home/u/project/build", false, false},
                           {"", false, false},
                       });
}

// The Trash folders themselves, what lies in them, and near misses; trailing
// slashes name the same place.
TEST(PlatformPathRules, AtOrInTrashMatchesTheTrashFoldersAndWhatTheyHold) {
    // A numbered folder that fails must not end the search: in /mnt/d/.Trash-x/.Trash-7 the first
    // name has no digits, yet the second one matches. Names are matched whole, so Trash/filesystem
    // is not taken for Trash/files.
    expectInBothTables(&PlatformPathRules::isAtOrInTrash,
                       {
                           {"/Users/u/.Trash", true, true},
                           {"/Users/u/.Trash/", true, true},
                           {"/Users/u/.Trash//", true, true},
                           {"/Users/u/.Trash/a.bin", true, true},
                           {"/Volumes/D/.Trashes", true, true},
                           {"/Volumes/D/.Trashes/501/a.bin", true, true},
                           {"/Users/u/.Trashcan/a.bin", false, false},
                           {"/Users/u/x.Trash", false, false},
                           {"/home/u/.local/share/Trash", true, false},
                           {"/home/u/.local/share/Trash/", true, false},
                           {"/home/u/.local/share/Trash/files/a.bin", true, false},
                           {"/home/u/.local/share/Trash/info/a.bin.trashinfo", true, false},
                           {"/home/u/.local/share/Trashy", false, false},
                           {"/x/Trash/files", true, false},
                           {"/x/Trash/info/", true, false},
                           {"/x/Trash/filesystem", false, false},
                           {"/mnt/d/.Trash-1000", true, false},
                           {"/mnt/d/.Trash-1000/", true, false},
                           {"/mnt/d/.Trash-1000/files/a.bin", true, false},
                           {"/mnt/d/.Trash-/files/a.bin", false, false},
                           {"/mnt/d/.Trash-10x/files/a.bin", false, false},
                           {"/mnt/d/.Trash-x/.Trash-7", true, false},
                           {"/", false, false},
                           {"", false, false},
                       });
}

TEST(FileExistence, SeesFilesFoldersAndDanglingLinksButNotMissingPaths) {
    velmora::test::TempDir dir;
    velmora::test::writeFile(dir / "file", "x");
    std::filesystem::create_directory(dir / "folder");
    // The link's target is never created, so a check that followed the link would report it as
    // missing. The link itself takes up its name in the folder, and exists must say so.
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);
    const auto& fs = FileExistence::system();
    EXPECT_TRUE(fs.exists(dir / "file"));
    EXPECT_TRUE(fs.exists(dir / "folder"));
    EXPECT_TRUE(fs.exists(dir / "dangling"));
    EXPECT_FALSE(fs.exists(dir / "nowhere"));
    EXPECT_FALSE(fs.exists(""));
}

TEST(XDGFolders, AbsoluteVariablesCountElseTheHomeFoldersDefaults) {
    using Variables = std::map<std::string, std::string>;
    // The home folder is given with a trailing slash, which must be gone from it and must not
    // double up in the folders built on it.
    EXPECT_EQ(XDGFolders::of("/home/u/", Variables{}),
              (XDGFolders{"/home/u", "/home/u/.cache", "/home/u/.config", "/home/u/.local/share"}));
    // One variable of each kind: /c/ is absolute and counts, without its last slash, while
    // rel/config and ~/d are not absolute and give way to the defaults under the home folder. The
    // tilde is not expanded.
    const auto set = XDGFolders::of(
        "/home/u",
        Variables{{"XDG_CACHE_HOME", "/c/"}, {"XDG_CONFIG_HOME", "rel/config"}, {"XDG_DATA_HOME", "~/d"}});
    EXPECT_EQ(set, (XDGFolders{"/home/u", "/c", "/home/u/.config", "/home/u/.local/share"}));
    // A variable set to nothing counts as unset.
    EXPECT_EQ(XDGFolders::of("/home/u", Variables{{"XDG_CACHE_HOME", ""}}).cache, "/home/u/.cache");

    // ofProcess reads the real environment, so both variables are pinned here; otherwise the
    // result would depend on the session that runs the tests.
    velmora::test::ScopedEnv cache("XDG_CACHE_HOME", "/process/cache");
    velmora::test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    const auto process = XDGFolders::ofProcess("/home/u");
    EXPECT_EQ(process.cache, "/process/cache");
    EXPECT_EQ(process.config, "/home/u/.config");
}

TEST(PlatformPathRules, ToolPlacesResolveAmongTheUsersFolders) {
    using Place = PlatformPathRules::ToolPlace;
    // Four distinct short folders, in the order home, cache, config and data, so that a place
    // resolved against the wrong base shows up in the result.
    const XDGFolders folders{"/home/u", "/c", "/g", "/d"};
    EXPECT_EQ((Place{Place::Base::home, ".npm/_cacache"}).in(folders), "/home/u/.npm/_cacache");
    EXPECT_EQ((Place{Place::Base::cache, "yarn"}).in(folders), "/c/yarn");
    EXPECT_EQ((Place{Place::Base::config, "Code"}).in(folders), "/g/Code");
    EXPECT_EQ((Place{Place::Base::data, "pnpm/store"}).in(folders), "/d/pnpm/store");
    // An absolute place is returned as it stands, whatever the user's folders are.
    EXPECT_EQ((Place{Place::Base::absolute, "/opt/x"}).in(folders), "/opt/x");
    // The Linux table keeps the macOS rows' count, with no place for what only the Mac has.
    const auto& onLinux = PlatformPathRules::system().tools;
    const auto& mac = PlatformPathRules::macOS().tools;
    // Every Linux row for xcode must equal a default-made one, that is, a row without a place.
    EXPECT_EQ(onLinux.xcode, PlatformPathRules::ToolRows(mac.xcode.size()));
    EXPECT_EQ(onLinux.node.size(), mac.node.size());
    // A row without a place stays in the list and tests false, so code that walks the rows has to
    // check each one before resolving it.
    EXPECT_FALSE(onLinux.node[2]);
    EXPECT_EQ(onLinux.cargoGo, mac.cargoGo);
    EXPECT_EQ(onLinux.gradleMaven, mac.gradleMaven);
    EXPECT_FALSE(onLinux.orbStackImage);
    EXPECT_TRUE(PlatformPathRules::system().drivesAreMountPoints);
    EXPECT_FALSE(PlatformPathRules::macOS().drivesAreMountPoints);
}

// A path may end in a slash, as /proc/ does. A missing or a relative path gets a plain no rather
// than an error.
TEST(MountPoint, TheRootAndProcAreMountPointsAPlainFolderIsNot) {
    velmora::test::TempDir dir;
    std::filesystem::create_directory(dir / "plain");
    EXPECT_TRUE(velmora::isMountPoint("/"));
    EXPECT_TRUE(velmora::isMountPoint("/proc/"));
    EXPECT_FALSE(velmora::isMountPoint((dir / "plain").string()));
    EXPECT_FALSE(velmora::isMountPoint((dir / "missing").string()));
    EXPECT_FALSE(velmora::isMountPoint("relative"));
}

namespace {

// The paths of `paths` that pass every condition, as SQLite reads them.
std::set<std::string> passingInSQL(const std::vector<std::string>& conditions,
                                   const std::vector<std::string>& paths) {
    // The database lives in memory and goes away with db, so each call starts from an empty table.
    velmora::SQLiteDatabase db(":memory:", velmora::SQLiteDatabase::Mode::readWriteCreate,
                               std::chrono::milliseconds(1000));
    db.execute("CREATE TABLE records (path TEXT NOT NULL)");
    for (const auto& path : paths) db.run("INSERT INTO records (path) VALUES (?)", path);
    std::string sql = "SELECT path FROM records";
    // Two conditions A and B give "WHERE A AND B". With no conditions there is no WHERE at all,
    // and every path passes.
    for (std::size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    auto statement = db.prepare(sql);
    std::set<std::string> passing;
    while (statement.step()) passing.insert(statement.columnText(0));
    return passing;
}

}  // namespace

// The queries that leave the Trash and backup stores out say what the rules
// say, path by path, in both tables: one rule, in C++ and in SQL.
TEST(PlatformPathRules, TheSQLFormsAnswerAsTheRules) {
    // The samples carry no expected answers: the test asks only that SQL and C++ agree on each.
    // They lean towards edges where a pattern in SQL could part from a loop in C++, such as
    // .Trash-1abc, a dash with nothing after it, very long numbers, and a failing numbered folder
    // above a matching one.
    const std::vector<std::string> paths{
        "/home/u/.local/share/Trash/files/a.iso",
        "/home/u/.local/share/Trash/info/a.iso.trashinfo",
        "/home/u/.local/share/Trash",
        "/home/u/Trash/notes.txt",
        "/home/u/Trash/files",
        "/media/u/disk/.Trash-1000/files/cache/x",
        "/media/u/disk/.Trash-1000/files",
        "/media/u/disk/.Trash-1abc/files/x",
        "/media/u/disk/.Trash-/files/x",
        "/media/u/disk/.Trash-4294967295/files/x",
        "/media/u/disk/.Trash-12345678901/files/x",
        "/media/u/disk/.Trash-x/.Trash-7/files/y",
        "/media/u/disk/.Trash/1000/files/z",
        "/Users/me/.Trash/old.dmg",
        "/Volumes/Backup/.Trashes/501/x.iso",
        "/Volumes/TM/Backups.backupdb/mac/2024/disk",
        "/Volumes/TM/Backups.backupdb",
        "/Users/me/Movies/trip.mov",
        "/home/u/Videos/Trash-talk.mkv",
    };
    for (const auto* rules : {&PlatformPathRules::system(), &PlatformPathRules::macOS()}) {
        // Tells the tables apart by address, which relies on system() returning the same object at
        // each call.
        const auto label = rules == &PlatformPathRules::system() ? "on Linux: " : "on the Mac: ";
        // The conditions let through what is not in the Trash, so inTrash holds the paths outside
        // it. A path is in the Trash when it is absent from the set, hence the negation in the
        // checks below.
        const auto inTrash = passingInSQL(rules->notInTrashSQL(), paths);
        // On Linux this list is empty, so all the paths come back and isInBackupStore has to say
        // no to each, even to those under Backups.backupdb.
        const auto inStore = passingInSQL(rules->notInBackupStoreSQL(), paths);
        for (const auto& path : paths) {
            EXPECT_EQ(!inTrash.contains(path), rules->isInTrash(path)) << label << path;
            EXPECT_EQ(!inStore.contains(path), rules->isInBackupStore(path)) << label << path;
        }
    }
    // The Linux table keeps no backup stores, so its queries test for none.
    EXPECT_TRUE(PlatformPathRules::system().notInBackupStoreSQL().empty());
}
