// The code-project scanner's folder tests, shared with the re-check before
// removal: whether a folder lies inside a project, belongs to a nested
// repository, or holds one.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"

namespace velmora {

struct ProjectScanner {
    // The path begins with the root and "/", and no piece of the rest is
    // empty, ".", ".." or ".git".
    static bool isInside(const std::string& path, const std::string& root);
    // The path itself, or a folder above it and below the root, holds a
    // ".git" entry or is one of the given repository roots.
    static bool belongsToNestedRepo(const std::string& path, const std::string& root,
                                    const std::set<std::string>& repoRoots, const UnusedFileSystem& fs);
    // A folder of the ascending list equals the path or lies inside it.
    static bool holdsRepo(const std::string& path, const std::vector<std::string>& markerDirs);
};

}  // namespace velmora
