/*
 * Checks the arithmetic and path rules of mounted volumes: used bytes, capacity limits, the boot
 * and network tests, and the lookup from a path to the volume holding it. Most tests take a plain
 * volume from volumeAt and then overwrite the fields that matter, so the getters must work from
 * the current field values. The figures are checked both on a VolumeCapacity built by hand and on
 * the one capacity() returns.
 */
#include <gtest/gtest.h>

#include "VolumeFixtures.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Volumes/MountedVolume.hpp"
#include "Volumes/VolumeCapacity.hpp"

using namespace velmora;
using velmora::test::volumeAt;

// Equality depends on the sorting: a and b get the same two markers in opposite order and must
// still compare equal. Roles are compared in the order given, so "Data" stays ahead of "Backup".
TEST(MountedVolume, InitialiserSortsMarkersButKeepsRoleOrder) {
    MountedVolume a("/media/x", "x", std::nullopt, "ext4", "/dev/sdb1", true, false, true, false, true, false,
                    false, 10, 5, {"Data", "Backup"},
                    {"com.apple.TimeMachine.MachineID.plist", "Backups.backupdb"}, false);
    EXPECT_EQ(a.rootMarkers,
              (std::vector<std::string>{"Backups.backupdb", "com.apple.TimeMachine.MachineID.plist"}));
    EXPECT_EQ(a.apfsRoles, (std::vector<std::string>{"Data", "Backup"}));
    MountedVolume b("/media/x", "x", std::nullopt, "ext4", "/dev/sdb1", true, false, true, false, true, false,
                    false, 10, 5, {"Data", "Backup"},
                    {"Backups.backupdb", "com.apple.TimeMachine.MachineID.plist"}, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.id(), "/media/x");
}

TEST(MountedVolume, UsedBytesAndCapacityClamp) {
    MountedVolume v = volumeAt("/media/x");
    v.totalBytes = 100;
    v.availableBytes = 150;
    // More available than total gives 0 here, not 100 - 150 = -50.
    EXPECT_EQ(v.usedBytes(), 0);
    ASSERT_TRUE(v.capacity());
    EXPECT_EQ(v.capacity()->availableBytes, 100);
    EXPECT_EQ(v.capacity()->name, "x");

    v.availableBytes = -5;
    EXPECT_EQ(v.capacity()->availableBytes, 0);
    // A negative figure is treated differently by the two getters: capacity() raises it to 0,
    // while usedBytes() subtracts it as it is, 100 - (-5) = 105.
    EXPECT_EQ(v.usedBytes(), 105);

    v.totalBytes = 0;
    // A total of zero yields no capacity at all, not one filled with zeros.
    EXPECT_FALSE(v.capacity());
}

TEST(MountedVolume, BootOrSystemAndNetwork) {
    // "/System/VolumesX" guards the component boundary: sharing the text of a system path is not
    // enough.
    struct Case {
        std::string path;
        bool rootFS;
        bool expected;
    } cases[] = {{"/", false, true},
                 {"/System/Volumes", false, true},
                 {"/System/Volumes/Data", false, true},
                 {"/System/VolumesX", false, false},
                 {"/home", true, true},
                 {"/media/me/USB", false, false}};
    for (const auto& c : cases) {
        MountedVolume v = volumeAt(c.path);
        // Overwrites what volumeAt derived from the path, so "/" with false shows that the path
        // alone suffices, and "/home" with true that the flag does.
        v.isRootFileSystem = c.rootFS;
        EXPECT_EQ(v.isBootOrSystem(), c.expected) << c.path;
    }

    MountedVolume smb = volumeAt("/mnt/s");
    // The file system name decides by itself and in any case; isLocal is left alone.
    smb.fileSystem = "SMBFS";
    EXPECT_TRUE(smb.isNetwork());
    MountedVolume unflagged = volumeAt("/mnt/t");
    unflagged.isLocal = false;
    EXPECT_TRUE(unflagged.isNetwork());
    EXPECT_FALSE(volumeAt("/mnt/u").isNetwork());
    EXPECT_EQ(MountedVolume::networkFileSystems().count("fuse.sshfs"), 1u);
}

TEST(VolumeCapacity, TheUsedShareStaysWithinBoundsAndIsNeverGuessed) {
    // A zero total gives default figures even without free blocks; only a non-zero total needs
    // them.
    EXPECT_EQ((VolumeCapacity{"x", 0, 0}.figures()), DiskFigures{});
    EXPECT_EQ((VolumeCapacity{"x", 100, -50, 0}.figures()->usedFraction), 1.0);
    // Free blocks above the total count as nothing used, so the share is 0.0.
    EXPECT_EQ((VolumeCapacity{"x", 100, 200, 200}.figures()->usedFraction), 0.0);
    EXPECT_DOUBLE_EQ((VolumeCapacity{"x", 100, 25, 25}.figures()->usedFraction), 0.75);
    // Without the free blocks nothing is taken from the available space.
    EXPECT_EQ((VolumeCapacity{"x", 100, 25}.figures()), std::nullopt);
    EXPECT_EQ((VolumeCapacity{"x", 100, 25}.usedBytes()), std::nullopt);
}

TEST(FixedMountedVolumes, LongestMountPointWinsAndSiblingsNeverMatch) {
    FixedMountedVolumes fixed({volumeAt("/"), volumeAt("/Volumes/Data"), volumeAt("/Volumes/Data2"),
                               volumeAt("/Volumes/Data/Inner"), volumeAt("/Volumes/Data", "Second")});
    EXPECT_EQ(fixed.volume("/Users/me/x")->path, "/");
    EXPECT_EQ(fixed.volume("/Volumes/Data2/x")->path, "/Volumes/Data2");
    // Two volumes share this mount point; the one listed first is returned, not "Second".
    EXPECT_EQ(fixed.volume("/Volumes/Data")->name, "Data");
    EXPECT_EQ(fixed.volume("/Volumes/Data/Inner/y")->path, "/Volumes/Data/Inner");
    EXPECT_EQ(fixed.volumes().size(), 5u);
    // Without a volume at "/" a path outside the listed mounts has no volume.
    EXPECT_FALSE(FixedMountedVolumes({volumeAt("/Volumes/A")}).volume("/Users/me"));
}

TEST(VolumeCapacity, UsedCountsFreeBlocksAsDfDoes) {
    // 1000 bytes, 300 free of which 250 are available: root keeps 50.
    EXPECT_EQ((VolumeCapacity{"x", 1000, 250, 300}.usedBytes()), 700);
    // df's Use%: 700 of the 950 a user can have, rounded up.
    EXPECT_DOUBLE_EQ((VolumeCapacity{"x", 1000, 250, 300}.figures()->usedFraction), 0.74);
    EXPECT_EQ((VolumeCapacity{"x", 1000, 250, 1200}.usedBytes()), 0);
    EXPECT_EQ((VolumeCapacity{"x", 0, 0, 0}.usedBytes()), 0);
    MountedVolume volume = volumeAt("/data");
    volume.totalBytes = 1000;
    volume.availableBytes = 250;
    volume.freeBytes = 300;
    // With freeBytes set, used is 1000 - 300; the clamp test leaves it unset, and there
    // availableBytes is subtracted.
    EXPECT_EQ(volume.usedBytes(), 700);
    EXPECT_EQ(volume.capacity(), (VolumeCapacity{volume.name, 1000, 250, 300}));
}
