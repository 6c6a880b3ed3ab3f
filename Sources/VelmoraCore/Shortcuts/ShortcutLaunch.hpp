// Whether the application was started in the background to run an App
// Shortcuts intent. On Linux the application passes parent process 1 after a
// session-bus activation, so the rule itself stays the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::ShortcutLaunch {

// After a background launch the application waits this long for an intent
// before it shows its main window.
inline constexpr double graceSeconds = 5.0;

// True exactly when the parent is process 1, the application was not active,
// the launch is not the background disk watch, and neither "--mcp-bridge"
// nor "--watch" is among the arguments.
bool isBackgroundLaunch(std::int32_t parentPID, bool wasActive, const std::vector<std::string>& arguments,
                        bool watchLaunch);

}  // namespace velmora::ShortcutLaunch
