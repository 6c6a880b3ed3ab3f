#include "DevCaches/Detectors/IDECacheDetector.hpp"

#include <dirent.h>

#include "DevCaches/Detectors/ToolCacheLocations.hpp"

namespace velmora {

namespace {

// Every entry of the folder in the order the file system lists them; hidden
// entries and plain files included.
std::vector<std::string> entriesAsListed(const std::string& folder) {
    std::vector<std::string> result;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return result;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        result.push_back(folder + "/" + std::string(name));
    }
    closedir(dir);
    return result;
}

}  // namespace

IDECacheDetector::IDECacheDetector(std::string home, const PlatformPathRules& rules)
    : home_(std::move(home)), rules_(&rules) {}

std::vector<DevCacheLocation> IDECacheDetector::detect() const {
    using namespace ToolCacheLocations;
    const auto folders = XDGFolders::ofProcess(home_);
    std::vector<std::string> paths;
    // Each entry of the JetBrains caches folder, then VS Code's three caches.
    if (const auto jetBrains = placed(rules_->tools.ideCaches, 0, folders))
        paths = entriesAsListed(*jetBrains);
    if (const auto code = placed(rules_->tools.ideCaches, 1, folders)) {
        for (const char* cache : {"Cache", "CachedData", "CachedExtensionVSIXs"})
            paths.push_back(under(*code, cache));
    }
    std::vector<DevCacheLocation> result;
    for (const auto& path : paths) {
        if (auto location = trash(name(), path, defaultSafety())) result.push_back(std::move(*location));
    }
    return result;
}

}  // namespace velmora
