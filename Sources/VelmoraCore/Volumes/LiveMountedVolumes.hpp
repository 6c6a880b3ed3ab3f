// The mounted volumes of the running system, read afresh on every call from
// the mount table, statvfs, libblkid and sysfs.
#pragma once

#include <memory>

#include "Platform/BlockDevices.hpp"
#include "Platform/MountTable.hpp"
#include "Volumes/MountedVolumeReading.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

class LiveMountedVolumes final : public MountedVolumeReading {
public:
    LiveMountedVolumes();
    LiveMountedVolumes(std::shared_ptr<const MountTable> mounts, std::shared_ptr<const BlockDevices> devices);

    std::vector<MountedVolume> volumes() const override;
    std::optional<MountedVolume> volume(const std::string& containing) const override;

    // The volume mounted where the path lives (the mount that holds it).
    std::optional<MountedVolume> read(const std::string& mountPath) const;
    // True when the path is exactly the mount point of the mount that holds it.
    bool isMountPoint(const std::string& path) const;
    // Capacity of the volume holding the path, without probing its root.
    std::optional<VolumeCapacity> capacity(const std::string& path) const;

    // Linux has no APFS roles: a real block device has an empty list, anything
    // else has none (absent).
    static std::optional<std::vector<std::string>> readAPFSRoles(const std::string& device);
    static std::vector<std::string> apfsRoles(const std::string& device);

private:
    struct Snapshot;
    Snapshot snapshot() const;
    std::optional<MountInfoEntry> entryHolding(const std::string& path, const Snapshot& snap) const;
    MountedVolume makeVolume(const MountInfoEntry& entry, const Snapshot& snap) const;

    std::shared_ptr<const MountTable> mounts_;
    std::shared_ptr<const BlockDevices> devices_;
};

}  // namespace velmora
