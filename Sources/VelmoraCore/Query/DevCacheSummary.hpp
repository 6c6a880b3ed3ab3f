// The developer-cache totals of a scan: all bytes, the bytes of the `auto`
// tier, one total per detector and the largest locations.
#pragma once

#include <cstdint>
#include <vector>

#include "Query/DevCacheDetectorTotal.hpp"
#include "Query/DevCacheLocationRow.hpp"

namespace velmora {

struct DevCacheSummary {
    std::int64_t totalBytes = 0;
    std::int64_t autoTierBytes = 0;
    std::vector<DevCacheDetectorTotal> byDetector;
    std::vector<DevCacheLocationRow> locations;

    bool operator==(const DevCacheSummary&) const = default;
};

}  // namespace velmora
