// One mounted volume as the rules see it: where it is mounted, what it is
// called, what kind of file system it is, how full it is and what evidence of
// a backup its root shows.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

struct MountedVolume {
    std::string path;
    std::string name;
    std::optional<std::string> uuid;
    std::string fileSystem;
    std::string device;
    bool isLocal = true;
    bool isInternal = false;
    bool isEjectable = false;
    bool isReadOnly = false;
    bool isBrowsable = true;
    // On Linux: the mount belongs to the running system (the startup disk,
    // a pseudo or system mount, or a non-device mount inside a container).
    bool isRootFileSystem = false;
    bool ignoresOwnership = false;
    std::int64_t totalBytes = 0;
    std::int64_t availableBytes = 0;
    // Free blocks, root's reserve included; absent when not known (see VolumeCapacity).
    std::optional<std::int64_t> freeBytes{};
    // The file system's id (f_fsid); absent when not known.
    std::optional<std::uint64_t> fileSystemId{};
    std::vector<std::string> apfsRoles;
    std::vector<std::string> rootMarkers;  // kept sorted
    bool timeMachineCheckFailed = false;

    MountedVolume() = default;
    MountedVolume(std::string path, std::string name, std::optional<std::string> uuid, std::string fileSystem,
                  std::string device, bool isLocal, bool isInternal, bool isEjectable, bool isReadOnly,
                  bool isBrowsable, bool isRootFileSystem, bool ignoresOwnership, std::int64_t totalBytes,
                  std::int64_t availableBytes, std::vector<std::string> apfsRoles,
                  std::vector<std::string> rootMarkers, bool timeMachineCheckFailed);

    bool operator==(const MountedVolume&) const = default;

    const std::string& id() const { return path; }
    std::int64_t usedBytes() const;
    std::optional<VolumeCapacity> capacity() const;
    // The startup disk and its system volumes: the one definition every rule uses.
    bool isBootOrSystem() const;
    bool isNetwork() const;

    // File-system type names (lower case) that are network file systems.
    static const std::set<std::string>& networkFileSystems();
};

}  // namespace velmora
