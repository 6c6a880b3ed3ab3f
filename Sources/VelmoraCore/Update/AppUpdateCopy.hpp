// The update texts: the banner's title and button, the status line of the
// Updates settings tab and the time of the last check. Localised; versions
// are inserted as given. A build that cannot update itself (Linux builds,
// which distribution packages update) shows "Updates are off in this build".
#pragma once

#include <optional>
#include <string>

#include "Model/Date.hpp"
#include "Update/AppUpdatePhase.hpp"

namespace velmora::AppUpdateCopy {

// "Velmora 1.5 is available" ("1.5 is available" when short); none for the
// phases without a pending update.
std::optional<std::string> bannerTitle(const AppUpdatePhase& phase, bool isShort);
// "Update" while available, "Restart" when ready, else none.
std::optional<std::string> bannerAction(const AppUpdatePhase& phase);
// The status line; `available` is false when this build has no update feed.
std::string status(const AppUpdatePhase& phase, bool available);
// "Checked 5 min ago"; none without a date.
std::optional<std::string> lastChecked(std::optional<Date> date, Date now);

}  // namespace velmora::AppUpdateCopy
