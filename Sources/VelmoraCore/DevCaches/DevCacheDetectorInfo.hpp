// What the user interface shows for one developer-cache detector.
#pragma once

#include <string>
#include <vector>

namespace velmora {

struct DevCacheDetectorInfo {
    std::string displayName;
    std::string systemImage;             // a symbol image name
    std::vector<std::string> bundleIds;  // the owning application, when there is one
    std::string summary;

    bool operator==(const DevCacheDetectorInfo&) const = default;
};

}  // namespace velmora
