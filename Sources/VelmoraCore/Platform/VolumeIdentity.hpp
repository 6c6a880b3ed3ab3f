// Facts about the volume that holds a file, read once per device: the 8-byte
// volume identifier that completes a file's resource identifier, and whether
// the file system can share data blocks between files (reflinks).
#pragma once

#include <sys/types.h>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

struct VolumeIdentity {
    std::optional<std::array<std::uint8_t, 8>> identifier;  // statfs f_fsid (device number when f_fsid is 0)
    bool canShareBlocks = false;                            // XFS, btrfs and the like

    // From an open descriptor on the volume (any file or folder on it).
    static VolumeIdentity ofDescriptor(int fd, dev_t device);
    // From a path; a symbolic link is judged by the folder that holds it,
    // since statfs would follow the link.
    static VolumeIdentity ofPath(const std::string& path, bool isSymbolicLink, dev_t device);

    // Process-wide cache by device, shared by all threads.
    static VolumeIdentity cachedForPath(dev_t device, const std::string& path, bool isSymbolicLink);
};

// A per-walk cache in front of the process-wide one: no lock per entry, and
// no look-up while entries stay on the device of the last one.
class VolumeIdentityCache {
public:
    const VolumeIdentity& forPath(dev_t device, const std::string& path, bool isSymbolicLink);
    const VolumeIdentity& forDescriptor(dev_t device, int fd);

private:
    std::unordered_map<dev_t, VolumeIdentity> known_;
    dev_t lastDevice_ = 0;
    const VolumeIdentity* last_ = nullptr;  // the identity of lastDevice_; map nodes stay put
};

// The 16-byte file resource identifier: the inode number little-endian, then
// the 8 bytes of the volume identifier.
std::vector<std::uint8_t> fileResourceIdentifier(std::uint64_t inode,
                                                 const std::array<std::uint8_t, 8>& volume);

}  // namespace velmora
