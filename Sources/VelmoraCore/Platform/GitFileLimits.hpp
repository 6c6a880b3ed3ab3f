// The most that is read of a git file found in a scanned tree: enough for
// any file git writes, little enough that a link to a device or a huge file
// put in its place cannot take the memory. A larger file counts as
// unreadable.
#pragma once

#include <cstddef>

namespace velmora::GitFileLimits {

// A one-line pointer file: a ".git" file ("gitdir: …"), a worktree's
// "gitdir" or "commondir".
inline constexpr std::size_t pointerFile = 64 * 1024;

// A configuration file (config, config.worktree, an included file) or a
// ".gitmodules".
inline constexpr std::size_t configFile = 1024 * 1024;

}  // namespace velmora::GitFileLimits
