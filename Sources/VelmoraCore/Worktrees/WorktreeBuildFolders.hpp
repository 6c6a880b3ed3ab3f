// Folder names that count as build output inside a git worktree.
#pragma once

#include <set>
#include <string>

namespace velmora::WorktreeBuildFolders {

inline const std::set<std::string>& names() {
    static const std::set<std::string> list = {"node_modules", "target", ".build",       ".next",
                                               "dist",         ".venv",  "venv",         "DerivedData",
                                               "Pods",         ".turbo", ".parcel-cache"};
    return list;
}

}  // namespace velmora::WorktreeBuildFolders
