/*
 * Tests CursorDetector for its two editors, Cursor and VS Code, on support folders built in a
 * World. detect() has to list caches, state backup, deleted workspaces and snapshot packs in that
 * order, and only the caches while the editor runs; closedEditorBlockers() answers for single
 * paths. The workspace row rests on two static helpers, also tested alone: workspaceTarget() reads
 * a local path from workspace.json, and isGone() tells a deleted target from one on a drive that
 * is not mounted.
 */
#include <gtest/gtest.h>

#include "AgentFixture.hpp"
#include "DevCaches/AIToolCaches/CursorDetector.hpp"

namespace velmora {
namespace {

using namespace agenttest;
using Editor = CursorDetector::Editor;

struct CursorTest : ::testing::Test {
    World world;
    // The macOS places, which the tests use unless they switch world.rules to the Linux table.
    fs::path cursor = world.home / "Library/Application Support/Cursor";
    fs::path code = world.home / "Library/Application Support/Code";

    std::vector<DevCacheLocation> detect(Editor editor) const {
        return CursorDetector(editor, world.env()).detect();
    }
    // Creates one stored workspace and returns its folder, since the row's members are these
    // folders and not the files in them. The state file gives the folder some size.
    fs::path workspace(const fs::path& support, const std::string& id, const std::string& json) {
        test::writeFile(support / "User/workspaceStorage" / id / "workspace.json", json);
        test::writeFile(support / "User/workspaceStorage" / id / "state.vscdb", std::string(3000, 's'));
        return support / "User/workspaceStorage" / id;
    }
    // The name goes in unescaped, so a test that wants a space has to write %20 itself.
    std::string folderURL(const std::string& name) const { return "file://" + (world.root / name).string(); }
};

TEST_F(CursorTest, NothingWithoutTheSupportFolder) {
    // A .cursor folder in the home folder is not enough; without the support folder nothing is
    // listed.
    test::writeFile(world.home / ".cursor/extensions/x", "x");
    EXPECT_TRUE(detect(Editor::cursor).empty());
    EXPECT_TRUE(detect(Editor::vsCode).empty());
}

TEST_F(CursorTest, CachesBackupWorkspacesAndSnapshotsInOrder) {
    test::writeFile(cursor / "Cache/data", std::string(5000, 'c'));
    fs::create_directories(cursor / "GPUCache");  // empty: no row
    test::writeFile(world.root / "linked/data", std::string(5000, 'l'));
    // A cache folder that is a link gets no row, although 5000 bytes lie behind it: they belong to
    // another place.
    fs::create_directory_symlink(world.root / "linked", cursor / "CachedData");
    test::writeFile(cursor / "User/globalStorage/state.vscdb.backup", std::string(9000, 'b'));
    test::writeFile(cursor / "User/globalStorage/state.vscdb", std::string(9000, 'l'));
    fs::create_directories(world.root / "alive");
    const fs::path gone = workspace(cursor, "a1", R"({"folder":")" + folderURL("gone%20app") + R"("})");
    workspace(cursor, "a2", R"({"folder":")" + folderURL("alive") + R"("})");
    // A remote folder cannot be checked from here, so its workspace must never pass for deleted.
    workspace(cursor, "a3", R"({"folder":"vscode-remote://ssh-remote+box/home/u/x"})");
    // Valid JSON, but an array and not an object: skipped without disturbing the others.
    workspace(cursor, "a4", R"([1,2])");
    // The folder entry is a number and therefore unusable, so the workspace entry is read instead.
    const fs::path fallback =
        workspace(cursor, "a5", R"({"folder":7,"workspace":")" + folderURL("w.code-workspace") + R"("})");
    // The volume is absent, which says nothing about the folder on it; the workspace stays.
    workspace(cursor, "a6", R"({"folder":"file:///Volumes/NotMounted/x"})");
    test::writeFile(cursor / "snapshots/pack1", std::string(4000, 'p'));

    const auto rows = detect(Editor::cursor);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].path, (cursor / "Cache").string());
    EXPECT_EQ(rows[0].detectorName, "Cursor");
    EXPECT_EQ(rows[0].safety, ReclaimSafety::auto_);
    EXPECT_FALSE(rows[0].label);
    EXPECT_EQ(rows[1].path, (cursor / "User/globalStorage/state.vscdb.backup").string());
    EXPECT_EQ(rows[1].label, "State backup");
    EXPECT_EQ(rows[1].note, "A copy of Cursor's global state database. The live database is not touched.");
    EXPECT_EQ(rows[1].safety, ReclaimSafety::confirm);
    EXPECT_EQ(rows[2].path, (cursor / "User/workspaceStorage").string());
    EXPECT_EQ(rows[2].label, "Deleted workspaces");
    EXPECT_EQ(memberPaths(rows[2]), (std::vector<std::string>{gone.string(), fallback.string()}));
    // The note shows the last part of each path after decoding, hence "gone app" for gone%20app.
    EXPECT_EQ(rows[2].note, "2 workspaces whose folder no longer exists (gone app, w.code-workspace).");
    EXPECT_EQ(rows[2].sizeBytes, memberSum(rows[2]));
    EXPECT_EQ(rows[3].label, "Snapshot packs");

    // While Cursor runs only the caches are listed.
    world.running = {"cursor"};
    const auto busy = detect(Editor::cursor);
    ASSERT_EQ(busy.size(), 1u);
    EXPECT_EQ(busy[0].path, (cursor / "Cache").string());
}

TEST_F(CursorTest, VSCodeLooksOnlyAtItsGPUCacheAndNeverAtSnapshots) {
    // All four folders have content, so the editor alone decides that just GPUCache is listed.
    for (const char* name : {"Cache", "CachedData", "GPUCache", "snapshots"})
        test::writeFile(code / name / "x", std::string(5000, 'x'));
    test::writeFile(code / "User/globalStorage/state.vscdb.backup", std::string(5000, 'b'));
    test::writeFile(code / "User/globalStorage/state.vscdb.backup.empty", "");
    const auto rows = detect(Editor::vsCode);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, (code / "GPUCache").string());
    EXPECT_EQ(rows[0].detectorName, "VSCode");
    EXPECT_EQ(rows[1].note, "A copy of VS Code's global state database. The live database is not touched.");
    // An emptied backup would free nothing and loses its row, which leaves the GPU cache.
    fs::resize_file(code / "User/globalStorage/state.vscdb.backup", 0);
    EXPECT_EQ(detect(Editor::vsCode).size(), 1u);
}

TEST_F(CursorTest, WorkspaceNamesInTheNote) {
    for (int i = 0; i < 4; ++i)
        workspace(code, "w" + std::to_string(i),
                  R"({"folder":")" + folderURL("gone" + std::to_string(i)) + R"("})");
    auto rows = detect(Editor::vsCode);
    ASSERT_EQ(rows.size(), 1u);
    // At most three names are spelled out and dots stand for the rest. With exactly three, as
    // checked next, there are no dots.
    EXPECT_EQ(rows[0].note, "4 workspaces whose folder no longer exists (gone0, gone1, gone2, ...).");
    fs::remove_all(code / "User/workspaceStorage/w3");
    rows = detect(Editor::vsCode);
    EXPECT_EQ(rows[0].note, "3 workspaces whose folder no longer exists (gone0, gone1, gone2).");
}

TEST(CursorWorkspaceTarget, IsGoneOnEachPlatformsDrives) {
    test::TempDir dir;
    fs::create_directory_symlink(dir / "nowhere", dir / "dangling");
    EXPECT_FALSE(CursorDetector::isGone((dir / "dangling").string()));  // the link itself is there
    EXPECT_TRUE(CursorDetector::isGone((dir / "missing").string()));
    // The rules are passed in, so the macOS table can be tested on another system.
    const auto& mac = PlatformPathRules::macOS();
    EXPECT_FALSE(CursorDetector::isGone("/Volumes/NoSuchDisk/x", mac));
    // The drives' parent folder is not on a drive itself, so being missing is enough to be gone.
    EXPECT_TRUE(CursorDetector::isGone("/Volumes", mac));
    const auto& linux = PlatformPathRules::system();
    // Under /media and /run/media a user folder comes before the drive, under /mnt the drive comes
    // directly. In each case the drive's own folder is missing, so the target may come back.
    EXPECT_FALSE(CursorDetector::isGone("/media/nobody/NoSuchDisk/x", linux));
    EXPECT_FALSE(CursorDetector::isGone("/run/media/nobody/NoSuchDisk/x", linux));
    EXPECT_FALSE(CursorDetector::isGone("/mnt/no-such-disk/x", linux));
    // A drive that is mounted: its missing target is gone for good.
    PlatformPathRules rules;
    // The flag says whether a user folder lies between the drive folder and the drive:
    // media/u/Disk with true, mnt/Disk with false.
    rules.driveFolders = {{(dir / "media").string(), true}, {(dir / "mnt").string(), false}};
    fs::create_directories(dir / "media/u/Disk");
    fs::create_directories(dir / "mnt/Disk");
    EXPECT_TRUE(CursorDetector::isGone((dir / "media/u/Disk/x").string(), rules));
    EXPECT_FALSE(CursorDetector::isGone((dir / "media/u/Other/x").string(), rules));
    EXPECT_TRUE(CursorDetector::isGone((dir / "mnt/Disk/x").string(), rules));
    EXPECT_FALSE(CursorDetector::isGone((dir / "mnt/Other/x").string(), rules));
}

// On Linux both editors keep their folders in the XDG configuration folder:
// ~/.config unless an absolute XDG_CONFIG_HOME says otherwise.
TEST_F(CursorTest, OnLinuxTheEditorsFoldersAreInTheConfigurationFolder) {
    // From here on the Linux table applies to each detector built from this world.
    world.rules = &PlatformPathRules::system();
    test::writeFile(cursor / "Cache/data", std::string(5000, 'c'));  // the macOS place: not looked at
    const fs::path linuxCursor = world.home / ".config/Cursor";
    const fs::path linuxCode = world.home / ".config/Code";
    test::writeFile(linuxCursor / "CachedData/x", std::string(5000, 'c'));
    test::writeFile(linuxCursor / "User/globalStorage/state.vscdb.backup", std::string(9000, 'b'));
    test::writeFile(linuxCode / "GPUCache/x", std::string(5000, 'g'));
    const fs::path gone = workspace(linuxCode, "w1", R"({"folder":")" + folderURL("gone") + R"("})");

    auto rows = detect(Editor::cursor);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, (linuxCursor / "CachedData").string());
    EXPECT_EQ(rows[1].path, (linuxCursor / "User/globalStorage/state.vscdb.backup").string());
    rows = detect(Editor::vsCode);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].path, (linuxCode / "GPUCache").string());
    EXPECT_EQ(memberPaths(rows[1]), std::vector<std::string>{gone.string()});
    world.running = {"cursor"};
    // The blockers use the same base folder as detect(): the backup in the Linux place is claimed,
    // the one in the macOS place gets no value.
    EXPECT_EQ(CursorDetector(Editor::cursor, world.env())
                  .closedEditorBlockers((linuxCursor / "User/globalStorage/state.vscdb.backup").string()),
              std::vector<std::string>{"Cursor is running"});
    EXPECT_FALSE(CursorDetector(Editor::cursor, world.env())
                     .closedEditorBlockers((cursor / "User/globalStorage/state.vscdb.backup").string()));

    // An absolute path replaces .config for both base() and the rows, so the GPU cache written
    // earlier is no longer the one listed.
    world.variables["XDG_CONFIG_HOME"] = (world.root / "config").string();
    test::writeFile(world.root / "config/Code/GPUCache/x", std::string(5000, 'g'));
    EXPECT_EQ(CursorDetector(Editor::vsCode, world.env()).base(), (world.root / "config/Code").string());
    EXPECT_EQ(detect(Editor::vsCode)[0].path, (world.root / "config/Code/GPUCache").string());
    world.variables["XDG_CONFIG_HOME"] = "config";  // relative: not a configuration folder
    EXPECT_EQ(CursorDetector(Editor::vsCode, world.env()).base(), linuxCode.string());
}

// An /etc/fstab drive under /mnt or /media leaves its empty folder behind when
// it is not mounted; only a mount point counts as a mounted drive there.
TEST(CursorWorkspaceTarget, IsGoneOnlyOnAMountedDrivesMountPoint) {
    test::TempDir dir;
    // Copies the system's rules and swaps only the drive folders for ones in the temporary folder,
    // so the demand for a real mount point is kept.
    PlatformPathRules rules = PlatformPathRules::system();
    rules.driveFolders = {{(dir / "media").string(), true}, {(dir / "mnt").string(), false}};
    fs::create_directories(dir / "mnt/Backup");     // unmounted: the empty folder stays
    fs::create_directories(dir / "mnt/Data");       // mounted
    fs::create_directories(dir / "media/u/Stick");  // mounted
    const std::set<std::string> mounted{(dir / "mnt/Data").string(), (dir / "media/u/Stick").string()};
    // Answers from the set above and not from the system, so the test needs no real mounts. It
    // refers to the set, which has to outlive it.
    const auto probe = [&mounted](const std::string& folder) { return mounted.contains(folder); };
    // The folder mnt/Backup exists but is no mount point, so the project may still be on the
    // unmounted drive. The same path counts as gone further down, once drivesAreMountPoints is
    // off.
    EXPECT_FALSE(CursorDetector::isGone((dir / "mnt/Backup/project").string(), rules, probe));
    EXPECT_TRUE(CursorDetector::isGone((dir / "mnt/Data/project").string(), rules, probe));
    EXPECT_TRUE(CursorDetector::isGone((dir / "media/u/Stick/project").string(), rules, probe));
    EXPECT_FALSE(CursorDetector::isGone((dir / "media/u/Other/project").string(), rules, probe));
    // The macOS table keeps an existing volume folder for a mounted volume.
    rules.drivesAreMountPoints = false;
    EXPECT_TRUE(CursorDetector::isGone((dir / "mnt/Backup/project").string(), rules, probe));
    // Outside the drive folders a missing target is gone, whatever is mounted.
    EXPECT_TRUE(CursorDetector::isGone((dir / "projects/app").string(), PlatformPathRules::system(), probe));
}

TEST_F(CursorTest, ClosedEditorBlockers) {
    const auto ask = [&](Editor editor, const fs::path& path) {
        return CursorDetector(editor, world.env()).closedEditorBlockers(path.string());
    };
    const fs::path backup = cursor / "User/globalStorage/state.vscdb.backup";
    const fs::path member = cursor / "User/workspaceStorage/abc";
    // Nothing was created at this path: its position in the support folder is what claims it, and
    // the empty list means it is claimed and free.
    EXPECT_EQ(ask(Editor::cursor, member), std::vector<std::string>{});
    world.running = {"cursor"};
    EXPECT_EQ(ask(Editor::cursor, backup), std::vector<std::string>{"Cursor is running"});
    EXPECT_EQ(ask(Editor::cursor, cursor / "snapshots"), std::vector<std::string>{"Cursor is running"});
    // Caches are listed even while the editor runs, so this check does not claim them.
    EXPECT_FALSE(ask(Editor::cursor, cursor / "Cache"));
    // Only the folders inside workspaceStorage are claimed. The storage folder itself also holds
    // the workspaces still in use.
    EXPECT_FALSE(ask(Editor::cursor, cursor / "User/workspaceStorage"));
    // Each editor answers only for paths in its own support folder.
    EXPECT_FALSE(ask(Editor::vsCode, backup));
    world.running = {"vsCode"};
    // VS Code's snapshots are claimed here although detect() never lists them.
    EXPECT_EQ(ask(Editor::vsCode, code / "snapshots"), std::vector<std::string>{"VS Code is running"});
}

TEST(CursorWorkspaceTarget, ReadsLocalFileURLsOnly) {
    test::TempDir dir;
    // Overwrites the same file on each call, so a result depends only on the JSON just given.
    const auto target = [&](const std::string& json) {
        test::writeFile(dir / "workspace.json", json);
        return CursorDetector::workspaceTarget((dir / "workspace.json").string());
    };
    EXPECT_EQ(target(R"({"folder":"file:///home/u/my%20app"})"), "/home/u/my app");
    EXPECT_EQ(target(R"({"workspace":"file:///home/u/w.code-workspace"})"), "/home/u/w.code-workspace");
    // The scheme is compared with its case, so only the lower-case spelling is accepted.
    EXPECT_FALSE(target(R"({"folder":"FILE:///home/u/x"})"));
    EXPECT_FALSE(target(R"({"folder":"/home/u/x"})"));
    // One broken escape rejects the whole path; half-decoded, it could name a folder that does not
    // exist and make a live workspace look deleted.
    EXPECT_FALSE(target(R"({"folder":"file:///home/u/%zz"})"));
    EXPECT_FALSE(target(R"({"folder":"file://"})"));
    EXPECT_FALSE(target("not json"));
    // A missing file gives no target, just like text that is not JSON, so neither can lead to a
    // deleted workspace.
    EXPECT_FALSE(CursorDetector::workspaceTarget((dir / "missing.json").string()));
}

}  // namespace
}  // namespace velmora
