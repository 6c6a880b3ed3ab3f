// The git folder and the common git folder of a worktree, found from its
// ".git" entry and the "commondir" file by reading files, never by running
// git (whose configuration is not yet known to be safe at that point).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"

namespace velmora::GitDirResolver {

struct Dirs {
    std::string gitDir;     // absolute, links resolved
    std::string commonDir;  // the same folder for a main worktree

    // The folders whose configuration git reads for this worktree.
    std::vector<std::string> configDirs() const;

    bool operator==(const Dirs&) const = default;
};

// Nothing for a missing or unreadable file, a malformed value, or a path
// that does not resolve to a folder.
std::optional<Dirs> resolve(const std::string& worktree, const UnusedFileSystem& fs);

// The C library's realpath of the path, or nothing when it fails.
std::optional<std::string> realPath(const std::string& path);

// The value of a one-line file ("gitdir: …", "commondir"): strict UTF-8 with
// its line ends dropped and the prefix, when given, required and removed.
// Nothing for an empty value, one with a blank at either end, or one that
// holds a control, line-break or unassigned character.
std::optional<std::string> value(std::string_view bytes, const std::optional<std::string>& prefix);

}  // namespace velmora::GitDirResolver
