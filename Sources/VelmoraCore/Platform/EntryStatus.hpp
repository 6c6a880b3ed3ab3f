// The status of the entry at a path, the link itself where the path names a
// link (a link that leads nowhere is an entry too): lstat, and for a path
// too long for one call (PATH_MAX or more) the same answer reached folder by
// folder through opened descriptors, so that a deep item is never taken for
// a missing one.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace velmora::EntryStatus {

// Nothing when the status cannot be had; errno then says why (ENOENT or
// ENOTDIR when nothing is there).
std::optional<struct stat> of(const std::string& path);

}  // namespace velmora::EntryStatus
