// Whether a file system's device is a spinning disk, as sysfs tells: the
// device's own queue/rotational, or for a partition its disk's. A virtual
// disk of virtio's block driver has no answer: its flag is the kernel's
// default, not the device's word.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora::DiskRotation {

// True for a spinning disk, false for one that is not; none when sysfs has no
// answer (a device without a block device behind it, such as a btrfs
// subvolume's or a network file system's, or no sysfs at all). `device` is a
// stat's st_dev; `sysBlock` is sysfs's folder of block devices by number.
std::optional<bool> rotational(std::uint64_t device, const std::string& sysBlock = "/sys/dev/block");

}  // namespace velmora::DiskRotation
