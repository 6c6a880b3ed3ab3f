// When a downloaded update may install by itself, and whether a launch is the
// silent relaunch right after such an install. The updater stores the time
// and the running build under the two keys just before an unattended install
// relaunches the application; the next launch reads and removes both.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "Model/Date.hpp"

namespace velmora::AppUpdateSchedule {

inline constexpr std::string_view relaunchHiddenKey = "velmora.update.relaunchHiddenAt";
inline constexpr std::string_view relaunchBuildKey = "velmora.update.relaunchHiddenBuild";
// How long an update must have been ready before it installs by itself.
inline constexpr std::chrono::seconds quietDelay{120};
// How long after the mark a launch still counts as the silent relaunch.
inline constexpr std::chrono::seconds relaunchWindow{300};

// True when automatic installs are on, the update has been ready for at least
// the quiet delay, no window is visible and nothing holds the index (`busy`:
// a scan, a reclaim, a compaction, or an index not open yet).
bool shouldInstallNow(bool automatic, std::optional<Date> readySince, Date now, bool hasVisibleWindow, bool busy);

// True when both marks are present, the marked build is not the running one
// and the mark lies 0 to 300 seconds (both included) before `now`; a mark in
// the future is not a relaunch.
bool isHiddenRelaunch(std::optional<Date> markedAt, const std::optional<std::string>& markedBuild,
                      std::string_view currentBuild, Date now);

}  // namespace velmora::AppUpdateSchedule
