// Where a worktree folder's git directory is, whether the folder lies in a
// temporary place, which submodules its ".gitmodules" declares and its real
// path: all from the file system and the path alone, without git.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"

namespace velmora::WorktreeLocation {

// The folder's ".git" itself when it is a folder; otherwise the value of
// the "gitdir:" line of the ".git" file (a relative one joined to the worktree
// and standardised). Nothing when the file cannot be read or is malformed.
std::optional<std::string> gitDir(const std::string& worktree, const UnusedFileSystem& fs);

// True below /private/tmp/, /tmp/, /private/var/folders/ or /var/folders/.
bool isTemporary(const std::string& path);

// On a removable drive's mount: /Volumes/, /media/, /run/media/ or /mnt/. A
// repository missing there may only be unplugged, never gone.
bool isOnRemovableRoot(const std::string& path);

// The "path" values of the submodule sections of a ".gitmodules" text, in
// file order, unquoted and without trailing "/".
std::vector<std::string> submodulePaths(const std::string& gitmodules);

// The path with links resolved by realpath, or unchanged when that fails.
std::string realPath(const std::string& path);

}  // namespace velmora::WorktreeLocation
