// The hidden relaunch check.
#include "Services/Update/UpdateRelaunch.hpp"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Update/AppUpdateSchedule.hpp"

namespace velmora {

// Both marks are read before they are removed, and the decision works on these copies.
bool UpdateRelaunch::detect(const UserDefaults& defaults, Date now, const std::string& build) {
    std::optional<Date> markedAt;
    if (const auto date = defaults.date(hiddenAtKey)) markedAt = std::chrono::time_point_cast<Date::duration>(*date);
    std::optional<std::string> markedBuild;
    // A value of another type counts as no mark, because get<std::string>() would throw on it.
    if (const auto value = defaults.object(hiddenBuildKey); value && value->is_string()) {
        markedBuild = value->get<std::string>();
    }
    try {
        // With neither mark present the defaults are not written at all, which is the case on an
        // ordinary launch.
        if (defaults.contains(hiddenAtKey) || defaults.contains(hiddenBuildKey)) {
            defaults.change(nlohmann::json::object(), {hiddenAtKey, hiddenBuildKey});
        }
    } catch (const std::filesystem::filesystem_error&) {
        // An unwritable defaults file keeps the marks; this launch still decides by them.
    }
    launchedHidden = AppUpdateSchedule::isHiddenRelaunch(markedAt, markedBuild, build, now);
    return launchedHidden;
}

}  // namespace velmora
