/*
 * Checks how mounts are listed, judged as drives and measured, first against made-up mount tables
 * and device facts, then against the system the tests run on. The fake half feeds mountinfo text,
 * block device facts and space figures into a reader, and compares the volumes that come out with
 * the choices the eligibility rules make of them. Reader and test share the fakes, so a test can
 * change a figure after the reader is built and see it in the next call. The other half takes its
 * expected values from mountinfo and statvfs, which other programs can change at any moment, so
 * those tests read before and after and try again when the two differ.
 */
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "TestSupport.hpp"
#include "VolumeFixtures.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/MountRules.hpp"
#include "Volumes/VolumeEligibility.hpp"

using namespace velmora;
using velmora::test::disk;
using velmora::test::FakeBlockDevices;
using velmora::test::FakeMountTable;

namespace {

// Keeps the order and any repeats, so comparing the result with a literal list checks order and
// uniqueness as well as presence.
std::vector<std::string> livePaths(const std::vector<MountedVolume>& volumes) {
    std::vector<std::string> out;
    for (const auto& v : volumes) out.push_back(v.path);
    return out;
}

// Splits the choices by verdict and keeps their order. A volume in neither half was not offered as
// a choice at all, which is a different outcome from being refused.
std::vector<std::string> choicePaths(const std::vector<VolumeChoice>& choices, bool eligible) {
    std::vector<std::string> out;
    for (const auto& c : choices) {
        if (c.isEligible() == eligible) out.push_back(c.volume.path);
    }
    return out;
}

// The reference points into the vector passed in. Given a temporary list, use the result within
// the same statement or copy it, as the test of the root reserve does.
const MountedVolume& find(const std::vector<MountedVolume>& volumes, const std::string& path) {
    auto it =
        std::find_if(volumes.begin(), volumes.end(), [&](const MountedVolume& v) { return v.path == path; });
    // Throwing ends the test with the path in its message, where returning the end iterator's
    // element would be undefined behaviour.
    if (it == volumes.end()) throw std::runtime_error("no volume at " + path);
    return *it;
}

// A desktop machine: "/" on sda2 with /home, /boot/efi and an LVM /var on the
// same disk, a USB stick, a second disk, shares and the usual system mounts.
struct Desktop {
    // Shared with every reader made from this desktop, so spaces and mount ids set later still
    // reach a reader that already exists.
    std::shared_ptr<FakeMountTable> table = std::make_shared<FakeMountTable>();
    std::shared_ptr<FakeBlockDevices> devices = std::make_shared<FakeBlockDevices>();

    Desktop() {
        // Each row is mount id, parent id, device number, root within the file system, mount
        // point, options, a dash, then type, source and super options. A space in a mount point is
        // written as octal 040, so row 7 must come out as "My Stick". Rows 15 and 16 share
        // /mnt/data, the second mounted over the first.
        table->mountInfo =
            "1 0 8:2 / / rw,relatime - ext4 /dev/sda2 rw\n"
            "2 1 0:5 / /proc rw - proc proc rw\n"
            "3 1 0:20 / /sys rw - sysfs sysfs rw\n"
            "4 1 8:3 / /home rw - ext4 /dev/sda3 rw\n"
            "5 1 8:1 / /boot/efi rw - vfat /dev/sda1 rw\n"
            "6 1 0:30 / /run rw - tmpfs tmpfs rw\n"
            "7 1 8:17 / /media/me/My\\040Stick rw - exfat /dev/sdb1 rw\n"
            "8 1 0:40 / /mnt/share rw - nfs4 server:/export rw\n"
            "9 1 0:41 / /mnt/smb rw - cifs //nas/share rw\n"
            "10 1 7:5 / /snap/core/1 ro - squashfs /dev/loop5 ro\n"
            "11 6 8:33 / /run/media/me/Backup rw - ext4 /dev/sdc1 rw\n"
            "12 1 253:0 / /var rw - ext4 /dev/mapper/vg-var rw\n"
            "13 1 0:50 / /tmp rw - tmpfs tmpfs rw\n"
            "14 1 0:51 / /mnt/auto rw - autofs systemd-1 rw\n"
            "15 1 8:49 / /mnt/data ro - xfs /dev/sdd1 ro\n"
            "16 15 8:65 / /mnt/data rw - ext4 /dev/sde1 rw\n"
            "17 1 0:52 / /mnt/sshfs rw - fuse.sshfs me@host: rw\n"
            "18 1 0:53 / /mnt/dav rw - fuse https://dav.example/x rw\n";
        // The disk name ties partitions together: sda2, sda3, sda1 and the LVM volume all answer
        // sda, the disk that holds "/". The stick and the backup disk alone carry the final true,
        // and the stick is later expected to be ejectable. Proc, tmpfs and share sources have no
        // entry.
        devices->bySource = {{"/dev/sda2", disk({"sda"}, "root", "U-ROOT")},
                             {"/dev/sda3", disk({"sda"})},
                             {"/dev/sda1", disk({"sda"}, "EFI")},
                             {"/dev/mapper/vg-var", disk({"sda"})},
                             {"/dev/sdb1", disk({"sdb"}, "STICK", "U-STICK", true)},
                             {"/dev/sdc1", disk({"sdc"}, "Backup Disk", "U-BACKUP", true)},
                             {"/dev/sdd1", disk({"sdd"}, "Lower")},
                             {"/dev/sde1", disk({"sde"}, "Upper", "U-UPPER")}};
        // Total and available bytes by mount point. The third figure, free bytes, is left out
        // here, so used space stays unknown unless a test supplies it.
        table->spaces = {{"/", {1000, 250}}, {"/media/me/My Stick", {64, 60}}, {"/mnt/share", {500, 100}}};
    }

    LiveMountedVolumes reader() const { return LiveMountedVolumes(table, devices); }
};

}  // namespace

TEST(LiveMountedVolumes, ListsEachMountPointOnceWithItsLinuxFacts) {
    Desktop desk;
    std::vector<MountedVolume> volumes = desk.reader().volumes();
    // Eighteen rows give seventeen paths, because /mnt/data is listed once for its two mounts. The
    // order is that of the table.
    EXPECT_EQ(livePaths(volumes), (std::vector<std::string>{
                                  "/", "/proc", "/sys", "/home", "/boot/efi", "/run", "/media/me/My Stick",
                                  "/mnt/share", "/mnt/smb", "/snap/core/1", "/run/media/me/Backup", "/var",
                                  "/tmp", "/mnt/auto", "/mnt/data", "/mnt/sshfs", "/mnt/dav"}));

    const MountedVolume& root = find(volumes, "/");
    EXPECT_TRUE(root.isBootOrSystem());
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.uuid, "U-ROOT");
    EXPECT_EQ(root.totalBytes, 1000);
    EXPECT_EQ(root.availableBytes, 250);
    EXPECT_TRUE(root.isInternal);

    // These mounts have different sources and device numbers from "/"; only the disk name sda
    // behind them is the same.
    for (const char* sameDisk : {"/home", "/boot/efi", "/var"}) {
        EXPECT_TRUE(find(volumes, sameDisk).isRootFileSystem) << sameDisk;
    }
    const MountedVolume& stick = find(volumes, "/media/me/My Stick");
    EXPECT_EQ(stick.name, "STICK");
    EXPECT_EQ(stick.uuid, "U-STICK");
    EXPECT_TRUE(stick.isEjectable);
    EXPECT_FALSE(stick.isInternal);
    EXPECT_FALSE(stick.isRootFileSystem);
    EXPECT_TRUE(stick.isBrowsable);
    // A device mount whose root cannot be listed still counts as checked:
    // Linux has no APFS roles, so a block device has an empty role list.
    EXPECT_FALSE(stick.timeMachineCheckFailed);

    // The mount on top wins: row 16 on sde1 hides row 15 on sdd1, as it does for anyone opening
    // the path.
    EXPECT_EQ(find(volumes, "/mnt/data").device, "/dev/sde1");
    EXPECT_EQ(find(volumes, "/mnt/data").name, "Upper");
    // The hidden xfs mount is read-only and the ext4 mount over it is not, so the flag too must
    // come from the upper row.
    EXPECT_TRUE(find(volumes, "/mnt/data").isReadOnly == false);
    EXPECT_TRUE(find(volumes, "/snap/core/1").isReadOnly);

    // Covers NFS, SMB, a FUSE type that names sshfs, and a plain fuse mount whose row hints at the
    // network only through its source. The marker list must stay empty for all four.
    for (const char* share : {"/mnt/share", "/mnt/smb", "/mnt/sshfs", "/mnt/dav"}) {
        const MountedVolume& v = find(volumes, share);
        EXPECT_TRUE(v.isNetwork()) << share;
        EXPECT_FALSE(v.isLocal) << share;
        EXPECT_FALSE(v.timeMachineCheckFailed) << share;
        EXPECT_TRUE(v.rootMarkers.empty()) << share;
    }
    // The name is the last part of the mount point; the source, server:/export, would have given
    // "export".
    EXPECT_EQ(find(volumes, "/mnt/share").name, "share");
    for (const char* hidden : {"/proc", "/sys", "/run", "/snap/core/1", "/tmp", "/mnt/auto"}) {
        EXPECT_FALSE(find(volumes, hidden).isBrowsable) << hidden;
        EXPECT_TRUE(find(volumes, hidden).isBootOrSystem()) << hidden;
    }
    // Neither shares nor system mounts are probed for device facts.
    for (const auto& asked : desk.devices->asked) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_TRUE(asked.rfind("/dev/", 0) == 0) << asked;
    }
}

TEST(LiveMountedVolumes, DriveChoicesOfferNoSystemMountAndNoStartupDiskPartition) {
    Desktop desk;
    std::vector<VolumeChoice> choices = VolumeEligibility::choices(desk.reader().volumes());
    // Ten of the seventeen volumes appear in neither list: the system mounts and whatever shares
    // the disk of "/". The order follows the names Backup Disk, STICK, Upper, not the paths or the
    // table. Backup also shows that a drive under /run/media is offered although /run itself is
    // hidden.
    EXPECT_EQ(choicePaths(choices, true),
              (std::vector<std::string>{"/run/media/me/Backup", "/media/me/My Stick", "/mnt/data"}));
    EXPECT_EQ(choicePaths(choices, false),
              (std::vector<std::string>{"/mnt/dav", "/mnt/share", "/mnt/smb", "/mnt/sshfs"}));
    for (const auto& c : choices) {
        if (!c.isEligible()) {
            EXPECT_EQ(c.refusal, VolumeRefusal::network()) << c.volume.path;
        }
    }
}

TEST(LiveMountedVolumes, InAContainerOnlyDeviceMountsAreDrives) {
    auto table = std::make_shared<FakeMountTable>();
    auto devices = std::make_shared<FakeBlockDevices>();
    // The root is an overlay, so no disk name stands behind "/" to compare the others with. The
    // /data row has a device as its source but shows the folder /data of that file system, not its
    // top.
    table->mountInfo =
        "1 0 0:30 / / rw - overlay overlay rw,lowerdir=/a:/b\n"
        "2 1 0:5 / /proc rw - proc proc rw\n"
        "3 1 254:1 /data /data rw - ext4 /dev/vdb rw\n"
        "4 1 0:61 / /mnt/nfs rw - nfs host:/x rw\n"
        "5 1 0:62 / /work rw - virtiofs shared rw\n"
        "6 1 7:0 / /mnt/img rw - ext4 /dev/loop0 rw\n";
    // Only the loop device has known facts, and it is the one mount expected to count as a drive.
    devices->bySource = {{"/dev/loop0", disk({"loop0"}, "IMG", std::nullopt, true)}};
    std::vector<MountedVolume> volumes = LiveMountedVolumes(table, devices).volumes();
    EXPECT_TRUE(find(volumes, "/").isBootOrSystem());
    EXPECT_TRUE(find(volumes, "/data").isRootFileSystem);
    EXPECT_TRUE(find(volumes, "/work").isRootFileSystem);
    // On the desktop a share is listed and refused as a network volume. Here it belongs to the
    // container's own file systems, so it is not even a refused choice and the second list below
    // is empty.
    EXPECT_TRUE(find(volumes, "/mnt/nfs").isRootFileSystem);
    EXPECT_FALSE(find(volumes, "/mnt/img").isRootFileSystem);
    EXPECT_EQ(choicePaths(VolumeEligibility::choices(volumes), true), (std::vector<std::string>{"/mnt/img"}));
    EXPECT_TRUE(choicePaths(VolumeEligibility::choices(volumes), false).empty());
}

TEST(LiveMountedVolumes, VolumeContainingAPathFollowsTheMountId) {
    Desktop desk;
    // Maps a path to the id in the first column of the mount table: 7 is the stick, 4 is /home. A
    // path without an id, such as /nowhere, has no volume.
    desk.table->mountIds = {{"/media/me/My Stick/photos", 7}, {"/home/me", 4}, {"/media/me/My Stick", 7}};
    LiveMountedVolumes reader = desk.reader();
    EXPECT_EQ(reader.volume("/media/me/My Stick/photos")->name, "STICK");
    EXPECT_EQ(reader.volume("/home/me")->path, "/home");
    EXPECT_FALSE(reader.volume("/nowhere"));
    EXPECT_TRUE(reader.isMountPoint("/media/me/My Stick"));
    // The folder has the same mount id as the stick, so the id alone does not make a mount point;
    // the path must also be the mount's own.
    EXPECT_FALSE(reader.isMountPoint("/media/me/My Stick/photos"));
    EXPECT_FALSE(reader.isMountPoint("/nowhere"));

    auto capacity = reader.capacity("/media/me/My Stick/photos");
    ASSERT_TRUE(capacity);
    // Space is recorded for the stick's mount point, not for photos, so the figures must come from
    // the mount that holds the path.
    EXPECT_EQ(*capacity, (VolumeCapacity{"STICK", 64, 60}));
    // A total of zero means the size is unknown, so no capacity is returned in place of an empty
    // disk.
    desk.table->spaces["/home"] = {0, 0};
    EXPECT_FALSE(reader.capacity("/home/me"));
}

TEST(LiveMountedVolumes, ApfsRolesExistOnlyForBlockDevices) {
    // No answer is kept apart from an empty role list: /dev/null is a character device and the
    // other source is no device at all. apfsRoles turns the first of these into an empty list.
    EXPECT_FALSE(LiveMountedVolumes::readAPFSRoles("/dev/null"));
    EXPECT_FALSE(LiveMountedVolumes::readAPFSRoles("server:/export"));
    EXPECT_TRUE(LiveMountedVolumes::apfsRoles("/dev/null").empty());
}

// The running system.

namespace {

// Returns one entry per row, so a mount point with several mounts stacked on it appears several
// times. Callers that need unique paths must reduce the list themselves.
std::vector<std::string> mountPointsOfThisProcess() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::string> points;
    for (const auto& e : MountInfo::parse(text.str())) points.push_back(e.mountPoint);
    return points;
}

}  // namespace

TEST(LiveMountedVolumesOnThisSystem, NamesEveryMountOnce) {
    // Other tests mount and unmount drives meanwhile: compare against a mount
    // table that was the same just before and just after the listing.
    for (int attempt = 0;; ++attempt) {
        const std::vector<std::string> before = mountPointsOfThisProcess();
        std::vector<std::string> listed = livePaths(LiveMountedVolumes().volumes());
        const std::vector<std::string> after = mountPointsOfThisProcess();
        // A changed table voids the attempt. After 50 retries the next listing is compared
        // regardless, so the loop ends even on a restless system.
        if (before != after && attempt < 50) continue;
        std::set<std::string> unique(listed.begin(), listed.end());
        EXPECT_EQ(unique.size(), listed.size());
        // Stacked mounts repeat in the raw table but not in the listing, hence the comparison as
        // sets.
        EXPECT_EQ(unique, std::set<std::string>(after.begin(), after.end()));
        break;
    }
}

TEST(LiveMountedVolumesOnThisSystem, RootIsTheStartupDiskWithStatvfsCapacity) {
    auto root = LiveMountedVolumes().volume("/");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->path, "/");
    EXPECT_TRUE(root->isBootOrSystem());
    EXPECT_EQ(VolumeEligibility::refusal(*root), VolumeRefusal::startupDisk());
    auto capacity = VolumeCapacity::current("/");
    ASSERT_TRUE(capacity);
    EXPECT_EQ(capacity->name, root->name);

    EXPECT_EQ(capacity->totalBytes, root->totalBytes);
    struct statvfs sv {};
    ASSERT_EQ(statvfs("/", &sv), 0);
    // statvfs counts blocks in units of f_frsize, not f_bsize, so this product gives bytes.
    EXPECT_EQ(root->totalBytes, static_cast<std::int64_t>(sv.f_blocks * sv.f_frsize));

    // Other programs write files meanwhile. Look for a reading that matches
    // statvfs taken just before and after it; when the disk never rests, the
    // reading must still lie near them (a wrong figure, such as free blocks
    // with the reserved ones, lies far outside on any real disk).
    auto matchesStatvfs = [](const std::function<std::int64_t()>& read) {
        // A reading is accepted at once when the figures before and after agree and it equals
        // them. Only the last attempt, number 499, settles for a range.
        for (int attempt = 0; attempt < 500; ++attempt) {
            struct statvfs before {
            }, after{};
            if (statvfs("/", &before) != 0) return false;
            std::int64_t value = read();
            if (statvfs("/", &after) != 0) return false;
            std::int64_t unit = static_cast<std::int64_t>(before.f_frsize);
            std::int64_t a = static_cast<std::int64_t>(before.f_bavail) * unit;
            std::int64_t b = static_cast<std::int64_t>(after.f_bavail) * unit;
            if (a == b && value == a) return true;
            // 512 MiB, allowed on either side of the two outer readings.
            std::int64_t slack = std::int64_t{512} << 20;
            if (attempt == 499) return value >= std::min(a, b) - slack && value <= std::max(a, b) + slack;
        }
        return false;
    };
    // The lambda builds a new reader on each call, so every attempt measures again.
    EXPECT_TRUE(matchesStatvfs([] { return LiveMountedVolumes().volume("/")->availableBytes; }));
    EXPECT_TRUE(matchesStatvfs([] { return VolumeCapacity::current("/")->availableBytes; }));
}

// The start-up volume that the application and the MCP tools show: the
// home folder's volume, always named "Computer".
TEST(LiveMountedVolumesOnThisSystem, TheStartupVolumeIsTheHomeFoldersVolumeNamedComputer) {
    test::TempDir home;
    const auto startup = VolumeCapacity::startupVolume(home.path().string());
    const auto holding = VolumeCapacity::current(home.path().string());
    ASSERT_TRUE(startup);
    ASSERT_TRUE(holding);
    EXPECT_EQ(startup->name, "Computer");
    // Only the total is compared with the second reading, since available space can move between
    // the two calls.
    EXPECT_EQ(startup->totalBytes, holding->totalBytes);
    // A home folder that cannot be read has no start-up volume to show.
    EXPECT_FALSE(VolumeCapacity::startupVolume((home.path() / "missing").string()));
}

TEST(LiveMountedVolumesOnThisSystem, ChoicesOfferNoPseudoFileSystemAndNothingOfTheStartupDisk) {
    std::vector<MountedVolume> volumes = LiveMountedVolumes().volumes();
    // Goes through refused choices as well as eligible ones: pseudo file systems and startup disk
    // mounts must not show up even as refusals.
    for (const auto& choice : VolumeEligibility::choices(volumes)) {
        EXPECT_FALSE(MountRules::isPseudoFileSystem(choice.volume.fileSystem)) << choice.volume.path;
        EXPECT_FALSE(choice.volume.isBootOrSystem()) << choice.volume.path;
        EXPECT_FALSE(MountRules::isUnderSystemFolder(choice.volume.path)) << choice.volume.path;
    }
    LiveMountedVolumes live;
    test::TempDir dir;
    EXPECT_TRUE(live.isMountPoint("/"));
    // The temporary folder lies inside some mount without being one, so it has a volume but is no
    // mount point. A path that does not exist has neither.
    EXPECT_FALSE(live.isMountPoint(dir.path().string()));
    EXPECT_TRUE(live.volume(dir.path().string()));
    EXPECT_FALSE(live.volume((dir / "missing").string()));
}

// Used space is what df calls used: blocks reserved for root are neither
// available nor used. Without a free figure (a fake that gives none), used
// is not known.
TEST(LiveMountedVolumes, UsedSpaceLeavesTheRootReserveOut) {
    Desktop desk;
    desk.table->spaces["/"] = {1000, 250, 300};  // 50 reserved for root
    LiveMountedVolumes reader = desk.reader();
    const auto capacity = reader.capacity("/");
    ASSERT_TRUE(capacity);
    EXPECT_EQ(*capacity, (VolumeCapacity{"root", 1000, 250, 300}));
    // 1000 total less 300 free is 700 used. Subtracting the 250 available would count the 50
    // reserved blocks as used and give 750.
    EXPECT_EQ(capacity->usedBytes(), 700);
    // The share is used over used plus available, 700 / 950 = 0.737, given in whole hundredths.
    // Dividing by the total would give 0.70.
    EXPECT_DOUBLE_EQ(capacity->figures()->usedFraction, 0.74);
    // Copied, because the list it is found in is gone after this statement.
    const MountedVolume root = find(reader.volumes(), "/");
    EXPECT_EQ(root.usedBytes(), 700);
    EXPECT_EQ(root.capacity()->usedBytes(), 700);
    // The stick has only total and available, 64 and 60, and used must stay unknown instead of
    // becoming 4.
    EXPECT_EQ(reader.capacity("/media/me/My Stick")->usedBytes(), std::nullopt);
}

// A reading without the free blocks is taken again; only when the second
// lacks them too does the capacity come without them.
TEST(LiveMountedVolumes, AMissingFreeFigureIsReadAgain) {
    Desktop desk;
    desk.table->spaces["/"] = {1000, 250, 300};
    desk.table->mountIds = {{"/", 1}};
    // One reading lacks the free figure, so a single retry is enough to find the 300.
    desk.table->firstReadsWithoutFree = 1;
    LiveMountedVolumes reader = desk.reader();
    EXPECT_EQ(reader.capacity("/"), (VolumeCapacity{"root", 1000, 250, 300}));
    desk.table->firstReadsWithoutFree = 1;
    EXPECT_EQ(find(reader.volumes(), "/").freeBytes, 300);
    // Two lacking readings use up the first try and its retry. The total and available figures are
    // still returned.
    desk.table->firstReadsWithoutFree = 2;
    EXPECT_EQ(reader.capacity("/"), (VolumeCapacity{"root", 1000, 250, std::nullopt}));
    // Both lacking readings are spent by now, so free is 300 again and used is 1000 - 300 = 700.
    EXPECT_EQ(reader.capacity("/")->figures(), DiskFigures::make(1000, 250, 700));
}

TEST(LiveMountedVolumesOnThisSystem, FreeBlocksComeFromStatvfs) {
    for (int attempt = 0; attempt < 500; ++attempt) {
        struct statvfs before {
        }, after{};
        ASSERT_EQ(statvfs("/", &before), 0);
        const auto space = MountTable::system()->space("/");
        ASSERT_EQ(statvfs("/", &after), 0);
        ASSERT_TRUE(space && space->freeBytes);
        // The comparison holds only if the count stood still around the reading, so a changed
        // count starts a new attempt.
        if (before.f_bfree != after.f_bfree) continue;  // the disk changed meanwhile
        EXPECT_EQ(*space->freeBytes, static_cast<std::int64_t>(before.f_bfree * before.f_frsize));
        // Free blocks include those reserved for root and available blocks do not, so free can
        // never be the smaller.
        EXPECT_GE(*space->freeBytes, space->availableBytes);
        return;
    }
    // A disk that was busy through all 500 attempts proves nothing either way, so the test is
    // skipped, not failed.
    GTEST_SKIP() << "the free block count of / never held still";
}
