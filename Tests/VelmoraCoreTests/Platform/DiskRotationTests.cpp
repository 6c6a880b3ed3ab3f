#include <gtest/gtest.h>

#include <sys/sysmacros.h>

#include <filesystem>

#include "Platform/DiskRotation.hpp"
#include "TestSupport.hpp"

using namespace velmora;
namespace fs = std::filesystem;

// sysfs's layout in small: numbered entries that link to the devices, a
// partition inside its disk's folder with no queue of its own, a disk's
// driver linked from its device. virtio's block driver marks every disk
// spinning, so its flag is no answer.
TEST(DiskRotation, TheDevicesOwnAnswerOrItsDisksAndNoneWithoutOne) {
    test::TempDir dir;
    const fs::path devices = dir / "devices";
    const fs::path block = dir / "block";
    fs::create_directories(block);
    const auto disk = [&](const std::string& name, const std::string& flag) {
        fs::create_directories(devices / name / "queue");
        test::writeFile(devices / name / "queue" / "rotational", flag);
    };
    disk("sda", "1\n");
    fs::create_directories(devices / "sda" / "sda2");
    disk("nvme0n1", "0\n");
    fs::create_directories(devices / "nvme0n1" / "nvme0n1p1");
    const auto driver = [&](const std::string& name, const std::string& driverName) {
        fs::create_directories(devices / name / "device");
        fs::create_symlink("../../../bus/drivers/" + driverName, devices / name / "device" / "driver");
    };
    driver("sda", "sd");
    disk("vda", "1\n");
    driver("vda", "virtio_blk");
    fs::create_directories(devices / "vda" / "vda1");
    disk("vdb", "0\n");
    driver("vdb", "virtio_blk");
    disk("odd", "yes\n");
    fs::create_directories(devices / "lonely");
    const auto entry = [&](unsigned major, unsigned minor, const std::string& target) {
        fs::create_directory_symlink("../devices/" + target,
                                     block / (std::to_string(major) + ":" + std::to_string(minor)));
    };
    entry(8, 0, "sda");
    entry(8, 2, "sda/sda2");
    entry(259, 0, "nvme0n1");
    entry(259, 1, "nvme0n1/nvme0n1p1");
    entry(252, 0, "vda");
    entry(252, 1, "vda/vda1");
    entry(252, 16, "vdb");
    entry(7, 0, "odd");
    entry(9, 0, "lonely");

    const struct {
        unsigned major;
        unsigned minor;
        std::optional<bool> rotational;
    } cases[] = {
        {8, 0, true},           // a spinning disk (its driver the disks' own)
        {8, 2, true},           // its partition, through the disk
        {259, 0, false},        // a solid-state disk
        {259, 1, false},        // its partition
        {252, 0, std::nullopt}, // a virtual disk marked spinning
        {252, 1, std::nullopt}, // its partition
        {252, 16, std::nullopt},  // one marked not spinning
        {7, 0, std::nullopt},   // a flag that is neither 0 nor 1
        {9, 0, std::nullopt},   // no queue here nor above
        {0, 45, std::nullopt},  // no block device behind it (btrfs, tmpfs, NFS)
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DiskRotation::rotational(makedev(c.major, c.minor), block.string()), c.rotational)
            << c.major << ":" << c.minor;
    }
    EXPECT_EQ(DiskRotation::rotational(makedev(8, 0), (dir / "nowhere").string()), std::nullopt);
}
