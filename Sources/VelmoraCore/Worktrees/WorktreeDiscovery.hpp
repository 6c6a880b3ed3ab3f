// Where to look for git repositories and the worktrees coding tools leave
// behind. For now it holds the folder rule that discovery and the code-projects
// scanner share: which folders are never searched for repositories.
#pragma once

#include <string_view>

namespace velmora {

class WorktreeDiscovery {
public:
    // True when the folder is outside the home folder (neither it nor below
    // it), or when a component below the home folder is "Library" or ".git",
    // ends in ".app", or names a build-output folder (the project build-folder
    // names and the worktree build-folder names). Exact, case-sensitive.
    static bool isExcluded(std::string_view path, std::string_view home);
};

}  // namespace velmora
