// Path rules shared by the unused checks.
#pragma once

#include <set>
#include <string>

namespace velmora::UnusedPathRules {

// File names that never count as work in a worktree.
inline const std::set<std::string>& notWorkFileNames() {
    static const std::set<std::string> names = {".DS_Store", ".git"};
    return names;
}

}  // namespace velmora::UnusedPathRules
