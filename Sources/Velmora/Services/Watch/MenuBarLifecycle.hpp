// The tray's part in the application's life: whether the application keeps
// running with no window open, and the notices' "Review & reclaim".
#pragma once

#include "Platform/UserDefaults.hpp"

namespace velmora {

class MenuBarPreference;
class VelmoraAppState;

namespace MenuBarLifecycle {

// With a state: a running scan, the tray icon's preference or background
// watching in the disk watch's settings; without one: the preference or the
// stored background-watching flag.
bool keepsRunningWithoutWindows(VelmoraAppState* state, const MenuBarPreference& menuBar,
                                const UserDefaults& defaults);
bool keepsRunningWithoutWindows(VelmoraAppState* state);

// Shows the main window and opens the automatic tier's plan for review, or
// the Overview when there is none.
void reviewReclaim(VelmoraAppState& state);

}  // namespace MenuBarLifecycle

}  // namespace velmora
