// The folder names that hold build output of code projects, each with the
// project files of which one must sit beside a folder of that name (an empty
// list: the name alone is enough). Shared by the project-build collector, the
// project model and worktree discovery, so all agree on what a build folder
// is. Names and markers compare exactly, letter case included.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::BuildFolderNames {

// Fourteen names; markers in the order they are tried.
const std::map<std::string, std::vector<std::string>, std::less<>>& markers();
// The fourteen names alone.
const std::set<std::string, std::less<>>& names();

}  // namespace velmora::BuildFolderNames
