// Facts about the block device a file system is mounted from: its label and
// UUID (libblkid), the whole disks it lives on and whether it can be unplugged
// (sysfs).
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

namespace velmora {

struct BlockDeviceFacts {
    // The source is a block device node; everything below is empty otherwise.
    bool isBlockDevice = false;
    // Kernel names of the whole disks under the device: "sda" for "sda2",
    // every disk below a device-mapper or RAID device, "loop0" for a loop device.
    std::set<std::string> wholeDisks;
    std::optional<std::string> label;
    std::optional<std::string> uuid;
    // sysfs says the medium is removable, or the disk hangs on a USB or
    // MMC bus, or it is a loop device (a mounted disk image).
    bool isEjectable = false;

    bool operator==(const BlockDeviceFacts&) const = default;
};

class BlockDevices {
public:
    virtual ~BlockDevices() = default;

    // Facts about a mount's source ("/dev/sda1"); a source that is not a
    // block device gives facts with isBlockDevice false.
    virtual BlockDeviceFacts facts(const std::string& source) const = 0;

    static std::shared_ptr<const BlockDevices> system();
};

}  // namespace velmora
