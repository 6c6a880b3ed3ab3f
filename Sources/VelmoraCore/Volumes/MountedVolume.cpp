/*
 * Holds the facts about one volume and derives figures and classifications from them on demand.
 * Derived values are not stored, so fields changed after construction take effect on the next
 * call.
 */
#include "Volumes/MountedVolume.hpp"

#include <algorithm>
#include <cctype>

namespace velmora {

namespace {

std::string lowercasedText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// `freeBytes` and `fileSystemId` are not parameters and start absent; whoever builds the volume
// assigns them afterwards.
MountedVolume::MountedVolume(std::string path_, std::string name_, std::optional<std::string> uuid_,
                             std::string fileSystem_, std::string device_, bool isLocal_, bool isInternal_,
                             bool isEjectable_, bool isReadOnly_, bool isBrowsable_, bool isRootFileSystem_,
                             bool ignoresOwnership_, std::int64_t totalBytes_, std::int64_t availableBytes_,
                             std::vector<std::string> apfsRoles_, std::vector<std::string> rootMarkers_,
                             bool timeMachineCheckFailed_)
    : path(std::move(path_)),
      name(std::move(name_)),
      uuid(std::move(uuid_)),
      fileSystem(std::move(fileSystem_)),
      device(std::move(device_)),
      isLocal(isLocal_),
      isInternal(isInternal_),
      isEjectable(isEjectable_),
      isReadOnly(isReadOnly_),
      isBrowsable(isBrowsable_),
      isRootFileSystem(isRootFileSystem_),
      ignoresOwnership(ignoresOwnership_),
      totalBytes(totalBytes_),
      availableBytes(availableBytes_),
      apfsRoles(std::move(apfsRoles_)),
      rootMarkers(std::move(rootMarkers_)),
      timeMachineCheckFailed(timeMachineCheckFailed_) {
    // The defaulted equality compares vectors in order, so sorting makes volumes with the same
    // markers equal however they were listed.
    std::sort(rootMarkers.begin(), rootMarkers.end());
}

// With a total of 100, 40 available and 45 free, 55 is used; without the free figure it is 60.
// Free space above the total gives 0, not a negative number.
std::int64_t MountedVolume::usedBytes() const {
    std::int64_t used = totalBytes - freeBytes.value_or(availableBytes);
    return used < 0 ? 0 : used;
}

std::optional<VolumeCapacity> MountedVolume::capacity() const {
    // Also keeps the bounds of the clamp below in order.
    if (totalBytes <= 0) return std::nullopt;
    return VolumeCapacity{name, totalBytes, std::clamp<std::int64_t>(availableBytes, 0, totalBytes), freeBytes};
}

bool MountedVolume::isBootOrSystem() const {
    return isRootFileSystem || path == "/" || path == "/System/Volumes" ||
           path.rfind("/System/Volumes/", 0) == 0;
}

// Either sign is enough: a volume marked local still counts as network when its type is listed, in
// any letter case.
bool MountedVolume::isNetwork() const {
    return !isLocal || networkFileSystems().count(lowercasedText(fileSystem)) > 0;
}

// Names added here must be lower case, because both this class and MountRules::isNetwork lower the
// type before looking it up.
const std::set<std::string>& MountedVolume::networkFileSystems() {
    // The other platform's names, then the Linux ones.
    static const std::set<std::string> names{
        "smbfs", "afpfs", "nfs",       "webdav",     "ftp",         "cifs", "macfuse_network", "nfs4", "smb3",
        "9p",    "ceph",  "glusterfs", "fuse.sshfs", "fuse.rclone", "davfs"};
    return names;
}

}  // namespace velmora
