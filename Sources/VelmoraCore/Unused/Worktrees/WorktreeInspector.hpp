// Reading git worktrees. For now the one question the Trash re-checks ask:
// which git folder a linked worktree's ".git" file names.
#pragma once

#include <optional>
#include <string>

#include "Unused/UnusedFileSystem.hpp"

namespace velmora {

class WorktreeInspector {
public:
    // When the folder's ".git" entry is a file, the git folder its "gitdir:"
    // line names (a relative one taken from the folder); otherwise, or when it
    // cannot be read, nothing.
    static std::optional<std::string> gitDir(const std::string& worktree, const UnusedFileSystem& fs);
};

}  // namespace velmora
