// The unattended-install and hidden-relaunch rules.
#include "Update/AppUpdateSchedule.hpp"

namespace velmora::AppUpdateSchedule {

bool shouldInstallNow(bool automatic, std::optional<Date> readySince, Date now, bool hasVisibleWindow, bool busy) {
    // The `readySince` test also protects the dereference in the next line.
    if (!automatic || !readySince || hasVisibleWindow || busy) return false;
    // Ready for 120 seconds gives true, for 119 false. A time in the future gives a negative
    // difference and so false.
    return now - *readySince >= quietDelay;
}

bool isHiddenRelaunch(std::optional<Date> markedAt, const std::optional<std::string>& markedBuild,
                      std::string_view currentBuild, Date now) {
    if (!markedAt || !markedBuild) return false;
    // The same build starting again is no relaunch into an update, however recent the mark is.
    if (*markedBuild == currentBuild) return false;
    const auto elapsed = now - *markedAt;
    return elapsed >= Date::duration::zero() && elapsed <= relaunchWindow;
}

}  // namespace velmora::AppUpdateSchedule
