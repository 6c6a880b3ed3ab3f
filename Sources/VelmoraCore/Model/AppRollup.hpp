// The space of one application in one scan: one row of app_rollups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct AppRollup {
    std::optional<std::int64_t> id;  // absent until the row is inserted
    std::string scanId;
    std::string bundleId;
    std::string displayName;
    std::int64_t totalAllocSize = 0;  // allocated bytes attributed to the application
    std::string breakdownJSON;        // bytes per source of the application's data

    bool operator==(const AppRollup&) const = default;
};

}  // namespace velmora
