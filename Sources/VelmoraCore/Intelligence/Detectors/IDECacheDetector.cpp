/*
 * Builds a list of candidate paths first, then turns those that exist into locations moved to the
 * Trash. Each entry of the JetBrains folder becomes a location of its own, followed by three fixed
 * folders of VS Code.
 */
#include "Intelligence/Detectors/IDECacheDetector.hpp"

#include <dirent.h>

#include "Intelligence/Detectors/ToolCacheLocations.hpp"

namespace velmora {

namespace {

// Every entry of the folder in the order the file system lists them; hidden
// entries and plain files included.
std::vector<std::string> entriesAsListed(const std::string& folder) {
    std::vector<std::string> result;
    DIR* dir = opendir(folder.c_str());
    // A missing or unreadable folder gives an empty list, not an error.
    if (dir == nullptr) return result;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        // Without this skip ".." would be offered as a cache, and that is the whole of
        // Library/Caches.
        if (name == "." || name == "..") continue;
        result.push_back(folder + "/" + std::string(name));
    }
    closedir(dir);
    return result;
}

}  // namespace

IDECacheDetector::IDECacheDetector(std::string home) : home_(std::move(home)) {}

std::vector<DevCacheLocation> IDECacheDetector::detect() const {
    using namespace ToolCacheLocations;
    std::vector<std::string> paths = entriesAsListed(under(home_, "Library/Caches/JetBrains"));
    for (const char* code : {"Cache", "CachedData", "CachedExtensionVSIXs"})
        paths.push_back(under(home_, std::string("Library/Application Support/Code/") + code));
    std::vector<DevCacheLocation> result;
    for (const auto& path : paths) {
        if (auto location = trash(name(), path, defaultSafety())) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
