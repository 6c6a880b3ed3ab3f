// One application's disk cost in a scan, split by source. Identity: bundleId.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Query/AppCostSlice.hpp"

namespace velmora {

struct AppCost {
    std::string bundleId;
    std::string displayName;
    std::int64_t totalBytes = 0;
    std::vector<AppCostSlice> breakdown;  // largest first, equal bytes by source

    const std::string& id() const { return bundleId; }
    bool operator==(const AppCost&) const = default;
};

}  // namespace velmora
