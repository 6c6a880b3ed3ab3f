// The rule that decides whether a folder of a code project is build output:
// its name is a known build-folder name and, where the name asks for it, a
// project file sits beside it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Platform/UnusedFileSystem.hpp"

namespace velmora::ProjectBuildFolders {

// The shared build-folder names plus "DerivedData" (the name alone qualifies).
const std::map<std::string, std::vector<std::string>, std::less<>>& markers();
const std::set<std::string, std::less<>>& names();
bool matches(const std::string& folder, const UnusedFileSystem& fs);

}  // namespace velmora::ProjectBuildFolders
