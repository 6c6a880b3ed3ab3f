/*
 * Checks which external drive a set of scan roots belongs to, and the small policy decisions made
 * around a drive scan. A drive is found only when all roots lie on the same one and it is neither
 * part of the startup disk nor the holder of the home folder. A drive folder with nothing mounted
 * still resolves by its path, but without a volume. The policy test at the end works on plain
 * values and needs no mounted volumes.
 */
#include <gtest/gtest.h>

#include "VolumeFixtures.hpp"
#include "Volumes/DriveScanPolicy.hpp"
#include "Volumes/ScanDriveResolver.hpp"

using namespace velmora;
using velmora::test::volumeAt;

namespace {

// Leaves the path rules at their default; the one test of another table calls the resolver
// directly.
std::optional<ScanDrive> resolve(const std::vector<std::string>& roots,
                                 const std::vector<MountedVolume>& mounted,
                                 const std::string& home = "/Users/me") {
    return ScanDriveResolver::drive(roots, mounted, home);
}

MountedVolume dataVolume() {
    MountedVolume v = volumeAt("/System/Volumes/Data", "Data");
    return v;
}

}  // namespace

TEST(ScanDriveResolver, StartupDiskRootsHaveNoDrive) {
    std::vector<MountedVolume> mounted{volumeAt("/", "Macintosh HD"), dataVolume(), volumeAt("/Volumes/Ext")};
    EXPECT_FALSE(resolve({}, mounted));
    EXPECT_FALSE(resolve({"/Users/me", "/Applications"}, mounted));
    // The Data volume is mounted separately, yet its path makes it part of the startup disk.
    EXPECT_FALSE(resolve({"/System/Volumes/Data/Users/me"}, mounted));
    EXPECT_FALSE(resolve({"/home/me"}, mounted, "/home/me"));
}

TEST(ScanDriveResolver, ConnectedAndUnmountedDrives) {
    MountedVolume ext = volumeAt("/Volumes/Ext");
    std::vector<MountedVolume> mounted{volumeAt("/"), ext};
    EXPECT_EQ(resolve({"/Volumes/Ext/Photos"}, mounted), (ScanDrive{"Ext", "/Volumes/Ext", ext}));
    EXPECT_TRUE(resolve({"/Volumes/Ext/Photos"}, mounted)->isConnected());

    auto gone = resolve({"/Volumes/Ext/Photos"}, {volumeAt("/")});
    // With nothing mounted, name and mount path are cut from the root itself:
    // "/Volumes/Ext/Photos" gives "Ext" and "/Volumes/Ext". The missing volume is what makes
    // isConnected() false.
    EXPECT_EQ(gone, (ScanDrive{"Ext", "/Volumes/Ext", std::nullopt}));
    EXPECT_FALSE(gone->isConnected());
    EXPECT_FALSE(resolve({"/Volumes/.hidden/x"}, {volumeAt("/")}));
    // No name follows the drives folder, so there is nothing to call a drive.
    EXPECT_FALSE(resolve({"/Volumes/"}, {volumeAt("/")}));

    EXPECT_FALSE(resolve({"/Volumes/Ext/a", "/Volumes/Other/b"}, {volumeAt("/")}));
    EXPECT_EQ(resolve({"/Volumes/Ext/a", "/Volumes/Ext/b"}, mounted)->mountPath, "/Volumes/Ext");
    // One root off the drive is enough to lose it, even though Ext is mounted.
    EXPECT_FALSE(resolve({"/Volumes/Ext/a", "/Users/me"}, mounted));
}

TEST(ScanDriveResolver, LinuxDriveFolders) {
    // The depth of the drive folder depends on its parent: below /media and /run/media a user
    // folder comes first, so "/media/me" is still no drive, while below /mnt the first name is the
    // drive.
    struct Case {
        std::string root;
        std::optional<ScanDrive> expected;
    } cases[] = {
        {"/media/me/USB/Photos", ScanDrive{"USB", "/media/me/USB", std::nullopt}},
        {"/run/media/me/Disk 2", ScanDrive{"Disk 2", "/run/media/me/Disk 2", std::nullopt}},
        {"/mnt/backup/x", ScanDrive{"backup", "/mnt/backup", std::nullopt}},
        {"/media/me", std::nullopt},
        {"/media/me/.hidden/x", std::nullopt},
        {"/mnt", std::nullopt},
        {"/srv/data", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(resolve({c.root}, {volumeAt("/")}), c.expected) << c.root;

    // The macOS table knows only /Volumes.
    EXPECT_FALSE(ScanDriveResolver::drive({"/media/me/USB"}, {}, "/Users/me", PlatformPathRules::macOS()));
}

TEST(ScanDriveResolver, NestedVolumesAndHomeOnADrive) {
    MountedVolume outer = volumeAt("/Volumes/Ext"), inner = volumeAt("/Volumes/Ext/Inner");
    std::vector<MountedVolume> mounted{volumeAt("/"), outer, inner, volumeAt("/Volumes/Home")};
    EXPECT_EQ(resolve({"/Volumes/Ext/Inner/x"}, mounted)->volume, inner);
    // Ext2 resolves as an unmounted drive of its own; a match on leading text would wrongly hand
    // it the volume of Ext.
    EXPECT_EQ(resolve({"/Volumes/Ext2/x"}, mounted)->volume, std::nullopt);
    // Holding the home folder rules the drive out, although it is mounted under /Volumes like the
    // others.
    EXPECT_FALSE(resolve({"/Volumes/Home/me/Projects"}, mounted, "/Volumes/Home/me"));
    EXPECT_EQ(resolve({"/Volumes/Ext/x"}, mounted, "/Volumes/Home/me")->volume, outer);

    // A /home partition of the startup disk is never a drive.
    MountedVolume homePartition = volumeAt("/home");
    // volumeAt sets this flag only for "/", so a further partition of the startup disk has to be
    // marked by hand.
    homePartition.isRootFileSystem = true;
    EXPECT_FALSE(resolve({"/home/me/Projects"}, {volumeAt("/"), homePartition}, "/home/me"));
}

TEST(DriveScanPolicy, ScanEndWatchRulesRescanRootsAndMeter) {
    using DriveScanPolicy::ScanEnd;
    EXPECT_EQ(DriveScanPolicy::scanEnd("s1", true), (ScanEnd{std::nullopt, false}));
    // The id is handed back only when the flag is false, and the second field is then true;
    // without an id both fields stay empty.
    EXPECT_EQ(DriveScanPolicy::scanEnd("s1", false), (ScanEnd{"s1", true}));
    EXPECT_EQ(DriveScanPolicy::scanEnd(std::nullopt, false), (ScanEnd{std::nullopt, false}));
    EXPECT_TRUE(DriveScanPolicy::watchRulesReadLoadedScan(false));
    EXPECT_FALSE(DriveScanPolicy::watchRulesReadLoadedScan(true));

    std::vector<std::string> quick{"/home/me", "/Applications"};
    EXPECT_EQ(DriveScanPolicy::rescanRoots({}, false, quick), quick);
    // The flag overrides the given roots; with it false, the quick roots stand in only for an
    // empty list.
    EXPECT_EQ(DriveScanPolicy::rescanRoots({"/media/me/USB"}, true, quick), quick);
    EXPECT_EQ(DriveScanPolicy::rescanRoots({"/Users/me/Projects"}, false, quick),
              (std::vector<std::string>{"/Users/me/Projects"}));

    EXPECT_TRUE(DriveScanPolicy::bootMeterRollup(std::vector<int>{1, 2}, true).empty());
    EXPECT_EQ(DriveScanPolicy::bootMeterRollup(std::vector<int>{1, 2}, false), (std::vector<int>{1, 2}));
}
