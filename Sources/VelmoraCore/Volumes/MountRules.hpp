// What kind of mount a mountinfo line describes on Linux: a network share, a
// pseudo or system mount that is no place to browse, and which mounts belong
// to the startup disk (every mount on the same whole disk as "/").
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Platform/BlockDevices.hpp"
#include "Platform/MountInfo.hpp"

namespace velmora {

namespace MountRules {

// A network file system by type, or a "host:/..." or "//host/..." source.
bool isNetwork(const MountInfoEntry& entry);

// Kernel and memory file systems (proc, sysfs, cgroup, tmpfs, overlay ...).
bool isPseudoFileSystem(const std::string& fileSystem);

// Mounted at or under /proc, /sys, /dev, /run (but not /run/media) or /snap.
bool isUnderSystemFolder(const std::string& mountPoint);

// A pseudo file system or a mount in a system folder: never offered, never probed.
bool isHidden(const MountInfoEntry& entry);

// The mounts that are visible: for a mount point mounted over several times,
// only the topmost mount, at the position of the first one.
std::vector<MountInfoEntry> visibleMounts(const std::vector<MountInfoEntry>& entries);

// Whether a mount belongs to the running system rather than being a drive:
// "/" itself, every mount on a whole disk of "/", every hidden mount, and,
// where "/" is not on a block device (a container), every mount whose source
// is not a block device.
struct StartupDisk {
    bool rootOnBlockDevice = false;
    std::set<std::string> wholeDisks;

    bool contains(const MountInfoEntry& entry, const BlockDeviceFacts& facts) const;
};

}  // namespace MountRules

}  // namespace velmora
