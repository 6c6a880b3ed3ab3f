// The whole application launch log, a sign of use for the application
// collector: the records by bundle identifier and since when launches have
// been recorded (the earliest first sighting; absent when nothing was).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "Unused/AppLaunchRecord.hpp"

namespace velmora {

struct AppLaunchLog {
    std::map<std::string, AppLaunchRecord> records;
    std::optional<UnusedDate> trackingSince;

    static AppLaunchLog empty() { return {}; }

    bool operator==(const AppLaunchLog&) const = default;
};

}  // namespace velmora
