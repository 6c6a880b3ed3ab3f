#include "DevCaches/DevCacheScope.hpp"

#include <algorithm>

#include "IndexStore/DefaultScanPolicy.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora::DevCacheScope {

namespace {

bool heldBy(const std::string& path, const std::vector<std::string>& roots) {
    const auto holds = [&](const std::string& candidate) {
        return std::any_of(roots.begin(), roots.end(),
                           [&](const std::string& root) { return PathWithin::atOrInside(candidate, root); });
    };
    return holds(path) || holds(ScanRootPath::canonical(path));
}

}  // namespace

std::vector<DevCacheLocation> within(std::vector<DevCacheLocation> locations,
                                     const std::vector<std::string>& roots, std::string_view home) {
    if (roots.empty()) return locations;
    // A container engine keeps its parts under the home folder (its disk
    // image, its socket): they belong to scans of the home folder or of a
    // folder in it, never to a scan of another disk or of /usr.
    const bool ofHome = DefaultScanPolicy::rootsCover(roots, home) ||
                        std::any_of(roots.begin(), roots.end(),
                                    [&](const std::string& root) { return PathWithin::inside(root, home); });
    std::vector<DevCacheLocation> kept;
    for (auto& location : locations) {
        if (!location.path.starts_with('/')) {
            if (ofHome) kept.push_back(std::move(location));
            continue;
        }
        if (heldBy(location.path, roots)) {
            kept.push_back(std::move(location));
            continue;
        }
        if (location.members.empty()) continue;
        std::vector<DevCacheMember> members;
        int64_t bytes = 0;
        for (auto& member : location.members) {
            if (!heldBy(member.path, roots)) continue;
            bytes += member.sizeBytes;
            members.push_back(std::move(member));
        }
        if (members.empty()) continue;
        location.members = std::move(members);
        location.sizeBytes = bytes;
        kept.push_back(std::move(location));
    }
    return kept;
}

}  // namespace velmora::DevCacheScope
