/*
 * Checks how Time Machine backups are recognised, from a volume's APFS roles, its mount path and
 * the names in its root. The rules in signal and isBackupFolderName are fed plain values, while
 * isInsideBackup, readRootMarkers and backupStores are run on folder trees built in a TempDir. The
 * marker names found by readRootMarkers are of the kind signal takes as its second argument, so
 * both must agree on which names count. The searches are bounded by depth and by number of
 * entries, and the last tests pin those bounds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.hpp"
#include "VolumeFixtures.hpp"
#include "Volumes/TimeMachineDetection.hpp"

using namespace velmora;
namespace fs = std::filesystem;
namespace TM = velmora::TimeMachineDetection;
using velmora::test::TempDir;
using velmora::test::writeFile;

TEST(TimeMachineSignal, RawValuesAndLabels) {
    EXPECT_EQ(allTimeMachineSignals.size(), 6u);
    // Each signal must survive the trip through its raw value and back; a value missing from
    // either direction fails here.
    for (TimeMachineSignal s : allTimeMachineSignals)
        EXPECT_EQ(timeMachineSignalFromRawValue(rawValue(s)), s);
    EXPECT_EQ(rawValue(TimeMachineSignal::machineID), "machineID");
    EXPECT_EQ(label(TimeMachineSignal::backupDatabase), "a Backups.backupdb folder");
    // Raw values are matched exactly: "machineID" is known, "MachineID" is not.
    EXPECT_FALSE(timeMachineSignalFromRawValue("MachineID"));
}

TEST(TimeMachineDetection, SignalRulesInOrder) {
    using S = TimeMachineSignal;
    // A role counts at any position in the list and in any case.
    EXPECT_EQ(TM::signal({"Data", "BACKUP"}, {}, "/media/x"), S::backupRole);
    EXPECT_EQ(TM::signal({"Sidecar", "Backup"}, {}, "/media/x"), S::sidecarRole);
    // The mount path is weighed before the markers, so this volume is a snapshot mount despite its
    // backup database.
    EXPECT_EQ(TM::signal({}, {"Backups.backupdb"}, "/Volumes/.timemachine/abc"), S::snapshotMount);
    // The folder name has to match as a whole; ".timemachine-old" merely starts like it.
    EXPECT_EQ(TM::signal({}, {}, "/Volumes/.timemachine-old"), std::nullopt);
    EXPECT_EQ(TM::signal({}, {"Backups.backupdb", "com.apple.TimeMachine.MachineID.plist"}, "/m"),
              S::backupDatabase);
    // Either ending of the machine ID file will do, .plist or .bckup.
    EXPECT_EQ(TM::signal({}, {"com.apple.TimeMachine.MachineID.bckup"}, "/m"), S::machineID);
    EXPECT_EQ(TM::signal({}, {"2024-01-31-120000.previous"}, "/m"), S::backupFolders);
    EXPECT_EQ(TM::signal({"Data"}, {"notes"}, "/m"), std::nullopt);
    MountedVolume v = test::volumeAt("/Volumes/com.apple.TimeMachine.localsnapshots");
    // The overload for a whole volume takes its input from the fields; this fixture has no roles
    // or markers, so the path decides.
    EXPECT_EQ(TM::signal(v), S::snapshotMount);
}

TEST(TimeMachineDetection, BackupFolderNames) {
    // Only the shape is checked: digits in groups of 4, 2, 2 and 6 followed by one of four
    // endings. That is why "1999-99-99-999999.previous" passes although it is no date.
    for (const char* yes : {"2024-01-31-120000.backup", "2024-01-31-120000.inprogress",
                            "1999-99-99-999999.previous", "2024-01-31-120000.interrupted"}) {
        EXPECT_TRUE(TM::isBackupFolderName(yes)) << yes;
    }
    // Each name breaks one part of the shape, such as the case of the ending, the length of a
    // group, a letter among the digits, or text after the ending.
    for (const char* no : {"2024-01-31-120000.Backup", "2024-1-31-120000.backup", "2024-01-31-12000a.backup",
                           "2024-01-31-120000", "2024-01-31-120000.backup.old", ".backup",
                           "2024-01-31-120000.", "2024_01-31-120000.backup"}) {
        EXPECT_FALSE(TM::isBackupFolderName(no)) << no;
    }
}

TEST(TimeMachineDetection, InsideBackup) {
    TempDir dir;
    std::string base = dir.path().string();
    fs::create_directories(dir / "Disk/x.sparsebundle/y");
    fs::create_directories(dir / "Disk/X.SparseBundle/y");
    fs::create_directories(dir / "Disk/plain.sparsebundle/y");
    // The marker files are empty: their names alone identify a backup, not their content.
    writeFile(dir / "Disk/x.sparsebundle/com.apple.TimeMachine.MachineID.plist", "");
    writeFile(dir / "Disk/X.SparseBundle/com.apple.TimeMachine.MachineID.bckup", "");

    EXPECT_TRUE(TM::isInsideBackup("/Volumes/Disk/Backups.backupdb/Mac/Latest"));
    EXPECT_TRUE(TM::isInsideBackup("/Volumes/Disk/Backups.backupdb"));
    EXPECT_FALSE(TM::isInsideBackup("/Volumes/Disk/Backups.backupdb.old"));
    EXPECT_TRUE(TM::isInsideBackup("/Volumes/.timemachine/x"));
    // The path asked about is a folder below the bundle, so the marker has to be looked for in the
    // parents of the path, not just in the folder itself.
    EXPECT_TRUE(TM::isInsideBackup(base + "/Disk/x.sparsebundle/y"));
    EXPECT_TRUE(TM::isInsideBackup(base + "/Disk/X.SparseBundle/y"));
    // A bundle without a machine ID file is an ordinary disk image and may be read.
    EXPECT_FALSE(TM::isInsideBackup(base + "/Disk/plain.sparsebundle/y"));
    EXPECT_FALSE(TM::isInsideBackup(base + "/Disk"));
}

TEST(TimeMachineDetection, RootMarkers) {
    TempDir dir;
    fs::create_directories(dir / "Backups.backupdb");
    writeFile(dir / "com.apple.TimeMachine.MachineID.plist", "");
    fs::create_directories(dir / "2024-01-31-120000.backup");
    fs::create_directories(dir / "notes");
    // The result is sorted by byte value, digits before capitals before small letters, and "notes"
    // is left out.
    auto markers = TM::readRootMarkers(dir.path().string());
    ASSERT_TRUE(markers);
    EXPECT_EQ(*markers, (std::vector<std::string>{"2024-01-31-120000.backup", "Backups.backupdb",
                                                  "com.apple.TimeMachine.MachineID.plist"}));
    // A root that cannot be read gives no list, which callers can tell apart from an empty one;
    // rootMarkers drops that difference and returns an empty list for both.
    EXPECT_FALSE(TM::readRootMarkers((dir / "missing").string()));
    EXPECT_TRUE(TM::rootMarkers((dir / "missing").string()).empty());
}

TEST(TimeMachineDetection, RootMarkersOfAnUnlistableRootAreAbsent) {
    // A root reached through a link cannot be listed (links are not followed),
    // although the marker probe through it would succeed.
    TempDir dir;
    fs::create_directories(dir / "real/Backups.backupdb");
    fs::create_directory_symlink(dir / "real", dir / "link");
    EXPECT_FALSE(TM::readRootMarkers((dir / "link").string()));
    writeFile(dir / "file", "");
    EXPECT_FALSE(TM::readRootMarkers((dir / "file").string()));
}

TEST(TimeMachineDetection, OnlyTheFirst2000RootNamesAreExamined) {
    TempDir dir;
    // Together with the backup folder this makes 2101 names, 101 more than are examined.
    for (int i = 0; i < 2100; ++i) writeFile(dir / ("f" + std::to_string(i)), "");
    fs::create_directories(dir / "2024-01-31-120000.backup");
    auto markers = TM::readRootMarkers(dir.path().string());
    ASSERT_TRUE(markers);
    // Whether the folder is among the first 2000 names depends on the
    // listing order; examine that order directly.
    std::vector<std::string> order;
    for (const auto& e : fs::directory_iterator(dir.path())) order.push_back(e.path().filename().string());
    auto pos = std::find(order.begin(), order.end(), "2024-01-31-120000.backup") - order.begin();
    // The position counts from 0, so 1999 is the last one examined. The check relies on both
    // listings of the unchanged folder giving the same order.
    EXPECT_EQ(markers->size(), pos < 2000 ? 1u : 0u);
}

TEST(TimeMachineDetection, BackupStoreSearch) {
    TempDir dir;
    std::string root = dir.path().string();
    // The inner store is on level 3 and within the depth, but it must not be reported: the search
    // does not go into a store it has found.
    fs::create_directories(dir / "Backups.backupdb/Mac/Backups.backupdb");
    fs::create_directories(dir / "a/b/old.sparsebundle");
    writeFile(dir / "a/b/old.sparsebundle/com.apple.TimeMachine.MachineID.plist", "");
    fs::create_directories(dir / "a/b/c/Backups.backupdb");     // level 4: too deep
    fs::create_directories(dir / "Tool.app/Backups.backupdb");  // inside a package
    fs::create_directories(dir / "real/Backups.backupdb");
    fs::create_symlink(dir / "real", dir / "link");  // links are not followed

    // The result is in path order, not in order of depth: the bundle on level 3 comes before the
    // store on level 2 under "real".
    EXPECT_EQ(TM::backupStores(root, 3, 20000),
              (std::vector<std::string>{root + "/Backups.backupdb", root + "/a/b/old.sparsebundle",
                                        root + "/real/Backups.backupdb"}));
    EXPECT_TRUE(TM::backupStores(root, 0, 20000).empty());
    EXPECT_TRUE(TM::backupStores((dir / "missing").string(), 3, 20000).empty());
    // A limit of 1 entry examines only the first name of the root.
    EXPECT_LE(TM::backupStores(root, 3, 1).size(), 1u);
}

TEST(TimeMachineDetection, BackupStoreSearchStopsAtTheEntryLimit) {
    TempDir dir;
    fs::create_directories(dir / "x/Backups.backupdb");
    // Level 1 holds 10 entries ("x" among them); level 2 only one more.
    for (int i = 0; i < 9; ++i) writeFile(dir / ("f" + std::to_string(i)), "");
    std::string root = dir.path().string();
    // The search goes level by level: 10 entries in the root, then the store as the 11th. With a
    // limit of 10 the budget is spent before "x" is opened.
    EXPECT_EQ(TM::backupStores(root, 3, 11), (std::vector<std::string>{root + "/x/Backups.backupdb"}));
    EXPECT_TRUE(TM::backupStores(root, 3, 10).empty());
    // Reads the real root folder of the machine, one level deep, and expects no backup store
    // there.
    EXPECT_EQ(TM::backupStores("/", 1, 20000).size(), 0u);
}
