// One application in the launch log that the desktop application keeps while
// it runs: when it was first seen, when it was last launched, how often.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/UnusedDate.hpp"

namespace velmora {

struct AppLaunchRecord {
    std::string bundleId;
    std::optional<std::string> path;  // the bundle path as last reported
    UnusedDate firstSeenAt;
    UnusedDate lastLaunchedAt;
    std::int64_t launchCount = 0;

    bool operator==(const AppLaunchRecord&) const = default;
};

}  // namespace velmora
