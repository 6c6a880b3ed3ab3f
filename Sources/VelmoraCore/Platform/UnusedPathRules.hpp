// Path rules shared by the unused checks: the names whose change is no sign
// of work, and which build folders found by name the build-folder search
// leaves out.
#pragma once

#include <set>
#include <string>

namespace velmora::UnusedPathRules {

// File names that never count as work in a worktree.
inline const std::set<std::string>& notWorkFileNames() {
    static const std::set<std::string> names = {".DS_Store", ".git"};
    return names;
}

// True when the folder at `path`, found by its name, is left out of the
// build-folder search below `home`: it lies outside home, its name is not in
// `names`, or a folder between home and it is hidden, named "Library", an
// application bundle (".app") or itself a build folder. So only the
// outermost build folder of a nesting counts. Comparisons are exact.
bool isExcludedBuildFolder(const std::string& path, const std::string& home,
                           const std::set<std::string>& names);

}  // namespace velmora::UnusedPathRules
