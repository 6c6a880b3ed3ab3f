// The mount point that holds a path, found by walking up from it, and whether
// a folder is itself the top of a mount.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// The top folder of the mount that holds the folder of `path` (the item itself
// is never followed; its folders are resolved). No value when that folder
// cannot be resolved.
std::optional<std::string> mountPointContaining(const std::string& path);

// Whether the folder (not followed when it is a link) is the top of a mount:
// STATX_ATTR_MOUNT_ROOT where the kernel reports it, else a device that
// differs from its parent folder's. False when it cannot be examined.
bool isMountPoint(const std::string& folder);

}  // namespace velmora
