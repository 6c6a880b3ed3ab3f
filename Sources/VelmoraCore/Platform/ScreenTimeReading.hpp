// Application usage history. Linux keeps none, so the live environment has no
// reader and callers take the route for a missing history.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "Platform/UnusedClock.hpp"

namespace velmora {

struct ScreenTimeUsage {
    std::map<std::string, UnusedDate> lastUse;  // bundle id to the end of its latest use
    std::optional<UnusedDate> coverageStart;

    bool operator==(const ScreenTimeUsage&) const = default;
};

class ScreenTimeReading {
public:
    virtual ~ScreenTimeReading() = default;
    // Throws when the history cannot be read.
    virtual ScreenTimeUsage appUsage() const = 0;
};

struct RunningApp {
    std::optional<std::string> bundleId;
    std::optional<std::string> bundlePath;

    bool operator==(const RunningApp&) const = default;
};

}  // namespace velmora
