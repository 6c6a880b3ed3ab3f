// The text key under which the user's choice to keep a worktree is
// remembered: the repository path, "|", the worktree path.
#pragma once

#include <string>

#include "UnusedValues/WorktreeDetail.hpp"

namespace velmora::UnusedKeepKey {

inline std::string make(const std::string& repoPath, const std::string& path) {
    return repoPath + "|" + path;
}
inline std::string make(const WorktreeDetail& detail) {
    return make(detail.repoPath, detail.worktreePath);
}

}  // namespace velmora::UnusedKeepKey
