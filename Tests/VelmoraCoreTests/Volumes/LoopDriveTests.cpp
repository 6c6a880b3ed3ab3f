// A real second drive: a labelled ext4 image on a loop device.
#include <gtest/gtest.h>
#include <sys/statvfs.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "LoopMount.hpp"
#include "Platform/HomeFolder.hpp"
#include "Volumes/LiveMountedVolumes.hpp"
#include "Volumes/ScanVolumeError.hpp"
#include "Volumes/VolumeEligibility.hpp"
#include "Volumes/VolumeScanScope.hpp"

using namespace velmora;
using velmora::test::LoopMount;

// Follows one mounted image through the listing, the drive choices and the lookup by path, which
// must all agree on its label.
TEST(LoopDrive, IsListedUnderItsLabelAndUuidAsADrive) {
    LoopMount loop("Velmora Disk", "Disk One");
    // Has to come before any use of the mount, since the uuid, device and mount point mean nothing
    // if mounting was not possible.
    if (loop.skipReason()) GTEST_SKIP() << *loop.skipReason();
    std::string uuid = loop.uuid();
    ASSERT_FALSE(uuid.empty());

    LiveMountedVolumes live;
    std::vector<MountedVolume> volumes = live.volumes();
    auto it = std::find_if(volumes.begin(), volumes.end(),
                           [&](const MountedVolume& v) { return v.path == loop.mountPoint(); });
    // An assertion, not an expectation, because the lines below dereference the iterator.
    ASSERT_NE(it, volumes.end()) << loop.mountPoint();
    EXPECT_EQ(it->name, "Velmora Disk");
    EXPECT_EQ(it->uuid, uuid);
    EXPECT_EQ(it->fileSystem, "ext4");
    EXPECT_EQ(it->device, loop.device());
    EXPECT_TRUE(it->isLocal);
    EXPECT_TRUE(it->isEjectable);
    EXPECT_TRUE(it->isBrowsable);
    EXPECT_FALSE(it->isBootOrSystem());
    EXPECT_FALSE(it->timeMachineCheckFailed);
    // Nothing else writes to this file system: its figures are exact.
    struct statvfs sv {};
    ASSERT_EQ(statvfs(loop.mountPoint().c_str(), &sv), 0);
    EXPECT_EQ(it->totalBytes, static_cast<std::int64_t>(sv.f_blocks * sv.f_frsize));
    // Uses f_bavail, which leaves out the blocks ext4 reserves for root; f_bfree would give a
    // larger figure.
    EXPECT_EQ(it->availableBytes, static_cast<std::int64_t>(sv.f_bavail * sv.f_frsize));

    std::vector<VolumeChoice> choices = VolumeEligibility::choices(volumes);
    auto choice = std::find_if(choices.begin(), choices.end(),
                               [&](const VolumeChoice& c) { return c.volume.path == loop.mountPoint(); });
    ASSERT_NE(choice, choices.end());
    EXPECT_TRUE(choice->isEligible());

    // A new ext4 file system already has lost+found, so this looks up a path below the mount point
    // without creating anything.
    auto inside = live.volume(loop.mountPoint() + "/lost+found");
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->name, "Velmora Disk");
    EXPECT_TRUE(live.isMountPoint(loop.mountPoint()));
    EXPECT_EQ(VolumeCapacity::current(loop.mountPoint())->name, "Velmora Disk");
}

// A Mac's backup disk plugged into Linux shows it by what lies at its root,
// with no APFS role to read: the drive picker refuses it and says why.
TEST(LoopDrive, AMacBackupDiskIsRefusedByTheMarkerAtItsRoot) {
    // Two markers are recognised by a fixed name, one a folder and one a file, and the third by
    // the date pattern in its name. The last column is the wording that must end the refusal.
    const struct {
        const char* marker;
        bool folder;
        const char* detectedBy;
    } cases[] = {
        {"Backups.backupdb", true, "a Backups.backupdb folder"},
        {"com.apple.TimeMachine.MachineID.plist", false, "a Time Machine machine id file"},
        {"2024-01-31-120000.backup", true, "dated backup folders"},
    };
    for (const auto& c : cases) {
        // Each case mounts its own image, so the marker found can only be the one written in this
        // round.
        LoopMount loop("Backups", "Disk One");
        if (loop.skipReason()) GTEST_SKIP() << *loop.skipReason();
        const std::string marker = loop.mountPoint() + "/" + c.marker;
        if (c.folder) {
            std::filesystem::create_directory(marker);
        } else {
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the volumes are listed.
            std::ofstream(marker) << "<plist/>";
        }
        const std::vector<VolumeChoice> choices = VolumeEligibility::choices(LiveMountedVolumes().volumes());
        const auto choice = std::find_if(choices.begin(), choices.end(),
                                         [&](const VolumeChoice& each) { return each.volume.path == loop.mountPoint(); });
        // The disk must remain among the choices with a refusal attached. Leaving it out would
        // hide the reason from the user.
        ASSERT_NE(choice, choices.end()) << c.marker;
        ASSERT_TRUE(choice->refusal) << c.marker;
        EXPECT_EQ(choice->refusal->title(), "Time Machine backup") << c.marker;
        EXPECT_TRUE(choice->refusal->detail().ends_with(std::string("Detected by ") + c.detectedBy + "."))
            << choice->refusal->detail();
    }
}

TEST(LoopDrive, ScopeOfTheDriveReportsItsEjection) {
    LoopMount loop("Velmora Disk", "Disk One");
    if (loop.skipReason()) GTEST_SKIP() << *loop.skipReason();
    // The store lies two folders down, not at the root, so the drive itself is still accepted and
    // the store has to be found by looking deeper.
    std::filesystem::create_directories(loop.mountPoint() + "/Photos/old/Backups.backupdb");

    auto live = std::make_shared<LiveMountedVolumes>();
    // The second root lies inside the first. The store is below both, yet it is expected once in
    // backupStores.
    VolumeScanScope scope =
        VolumeScanScope::prepare({loop.mountPoint(), loop.mountPoint() + "/Photos"}, live,
                                 VolumeScanScope::accountName().value_or("root"), getuid(),
                                 HomeFolder::path(), VolumeScanScope::accountHome());
    ASSERT_TRUE(scope.drive);
    EXPECT_EQ(scope.drive->name, "Velmora Disk");
    EXPECT_EQ(scope.drive->path, loop.mountPoint());
    EXPECT_EQ(scope.backupStores,
              (std::vector<std::string>{loop.mountPoint() + "/Photos/old/Backups.backupdb"}));
    // One entry per root, so two, even though both roots are on the same device.
    EXPECT_EQ(scope.rootDevices.size(), 2u);
    EXPECT_TRUE(scope.isStillMounted());
    EXPECT_NO_THROW(scope.checkMounted());

    // A lazy unmount detaches the file system from the folder tree at once, even while something
    // still holds it open.
    ASSERT_TRUE(loop.lazyUnmount());
    EXPECT_FALSE(scope.isStillMounted());
    try {
        scope.checkMounted();
        // Reached only when checkMounted returns without throwing.
        FAIL() << "the ejection went unnoticed";
    } catch (const ScanVolumeError& error) {
        // The label must come from what the scope kept at preparation, because the drive is no
        // longer mounted to be asked.
        EXPECT_STREQ(error.what(), "Scan stopped: Velmora Disk was ejected.");
    }
}
