/*
 * Checks which mounted volumes are offered for scanning and what the user is told about the
 * others. VolumeEligibility::refusal tries its rules in a fixed order and gives the first reason
 * that holds, or none. VolumeEligibility::choices leaves out hidden and startup volumes and lists
 * the rest, each with its refusal if it has one, the eligible ones first. The texts come from a
 * table of platform words, which can be passed in.
 */
#include <gtest/gtest.h>

#include "VolumeFixtures.hpp"
#include "Volumes/VolumeEligibility.hpp"

using namespace velmora;
using velmora::test::volumeAt;

namespace {

std::vector<std::string> names(const std::vector<VolumeChoice>& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) out.push_back(c.volume.name);
    return out;
}

}  // namespace

TEST(VolumeRefusal, TitlesAndDetails) {
    // The refusal keeps the signal it was made with, which supplies the end of the detail text and
    // takes part in comparisons, so two backups refused for different signals are not equal.
    VolumeRefusal tm = VolumeRefusal::timeMachine(TimeMachineSignal::backupRole);
    EXPECT_EQ(tm.title(), "Time Machine backup");
    EXPECT_EQ(
        tm.detail(),
        "Velmora never reads Time Machine backups: they hold other users' files and every past version. "
        "Detected by its APFS Backup role.");
    EXPECT_EQ(VolumeRefusal::unchecked().title(), "Could not check");
    EXPECT_EQ(VolumeRefusal::unchecked().detail(),
              "Could not check this drive for Time Machine backups, so Velmora does not scan it.");
    EXPECT_EQ(VolumeRefusal::network().title(), "Network drive");
    EXPECT_EQ(
        VolumeRefusal::network().detail(),
        "Network drives cannot be scanned in this version. Scan a folder on this computer or a connected disk "
        "instead.");
    EXPECT_EQ(VolumeRefusal::startupDisk().title(), "System disk");
    EXPECT_EQ(VolumeRefusal::startupDisk().detail(), "Quick Scan covers your system disk.");
    // The source texts, as the macOS table keeps them.
    const auto& mac = PlatformWords::macOS();
    // The same refusal reads differently per table: "this Mac" here, "this computer" above with
    // the default words.
    EXPECT_EQ(
        VolumeRefusal::network().detail(mac),
        "Network drives cannot be scanned in this version. Scan a folder on this Mac or a connected disk "
        "instead.");
    EXPECT_EQ(VolumeRefusal::startupDisk().title(mac), "Startup disk");
    EXPECT_EQ(VolumeRefusal::startupDisk().detail(mac), "Quick Scan covers your startup disk.");
    EXPECT_NE(tm, VolumeRefusal::timeMachine(TimeMachineSignal::sidecarRole));
}

TEST(VolumeEligibility, RefusalRulesInOrder) {
    MountedVolume backup = volumeAt("/media/me/TM");
    backup.apfsRoles = {"Backup"};
    // A failed check does not hide a finding: the Backup role is already proof, so it is named as
    // the reason.
    backup.timeMachineCheckFailed = true;
    EXPECT_EQ(VolumeEligibility::refusal(backup), VolumeRefusal::timeMachine(TimeMachineSignal::backupRole));

    MountedVolume unchecked = volumeAt("/media/me/X");
    unchecked.timeMachineCheckFailed = true;
    // This volume is remote as well, yet the failed check is reported first.
    unchecked.isLocal = false;
    EXPECT_EQ(VolumeEligibility::refusal(unchecked), VolumeRefusal::unchecked());

    MountedVolume root = volumeAt("/");
    // The startup disk is refused as such even when its check failed, so it never shows as
    // unchecked.
    root.timeMachineCheckFailed = true;
    EXPECT_EQ(VolumeEligibility::refusal(root), VolumeRefusal::startupDisk());

    MountedVolume smb = volumeAt("/mnt/smb");
    smb.fileSystem = "smbfs";
    EXPECT_EQ(VolumeEligibility::refusal(smb), VolumeRefusal::network());
    MountedVolume remote = volumeAt("/mnt/r");
    remote.isLocal = false;
    EXPECT_EQ(VolumeEligibility::refusal(remote), VolumeRefusal::network());

    EXPECT_EQ(VolumeEligibility::refusal(volumeAt("/media/me/USB")), std::nullopt);
    MountedVolume hidden = volumeAt("/media/me/Hidden");
    hidden.isBrowsable = false;
    // Being hidden is no reason for refusal; choices drops such volumes by itself.
    EXPECT_EQ(VolumeEligibility::refusal(hidden), std::nullopt);
}

TEST(VolumeEligibility, ChoicesKeepBrowsableDrivesInNaturalOrder) {
    EXPECT_TRUE(VolumeEligibility::choices({}).empty());
    MountedVolume data = volumeAt("/System/Volumes/Data");
    // Startup volumes are left out altogether, not listed as refused.
    EXPECT_TRUE(VolumeEligibility::choices({volumeAt("/"), data}).empty());

    MountedVolume refusedB = volumeAt("/mnt/b", "beta share");
    refusedB.isLocal = false;
    MountedVolume refusedA = volumeAt("/mnt/a", "Alpha share");
    refusedA.isLocal = false;
    MountedVolume hidden = volumeAt("/media/h", "Hidden");
    hidden.isBrowsable = false;
    std::vector<VolumeChoice> choices = VolumeEligibility::choices(
        {refusedB, volumeAt("/media/z", "Zeta"), volumeAt("/"), volumeAt("/media/a", "alpha"), hidden,
         refusedA, volumeAt("/media/d10", "Disk 10"), volumeAt("/media/b", "Beta"),
         volumeAt("/media/d2", "Disk 2"), volumeAt("/media/a2", "ALPHA")});
    // Names are sorted without regard to case and with numbers by value, so "Disk 2" precedes
    // "Disk 10". Refused shares follow all eligible drives: "Alpha share" comes after "Zeta".
    // Names that differ only in case are both kept.
    EXPECT_EQ(names(choices), (std::vector<std::string>{"alpha", "ALPHA", "Beta", "Disk 2", "Disk 10", "Zeta",
                                                        "Alpha share", "beta share"}));
    EXPECT_TRUE(choices[0].isEligible());
    // The id is the mount path, which stays distinct where display names are alike.
    EXPECT_EQ(choices[0].id(), "/media/a");
    EXPECT_EQ(choices.back().refusal, VolumeRefusal::network());
}
