// One detector's share of a scan's developer caches. Identity: detector.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct DevCacheDetectorTotal {
    std::string detector;
    std::int64_t bytes = 0;
    std::int64_t locationCount = 0;

    const std::string& id() const { return detector; }
    bool operator==(const DevCacheDetectorTotal&) const = default;
};

}  // namespace velmora
