// The tray's part in the application's life: whether the application keeps
// running with no window open, the tray icon going away, a finished scan's
// notice, and the notices' "Review & reclaim".
#pragma once

#include <functional>

#include "Platform/UserDefaults.hpp"

namespace velmora {

class MenuBarPreference;
class VelmoraAppState;
struct ScanWorkflowResult;

namespace MenuBarLifecycle {

// With a state: a running scan, the tray icon's preference or background
// watching in the disk watch's settings; without one: the preference or the
// stored background-watching flag.
bool keepsRunningWithoutWindows(VelmoraAppState* state, const MenuBarPreference& menuBar,
                                const UserDefaults& defaults);
bool keepsRunningWithoutWindows(VelmoraAppState* state);

// The tray icon was removed: the preference is stored off. Running without
// a window, with background watching on and no scan, the watch stops and the
// application quits unless something else keeps it running or a window is
// shown; otherwise the main window is shown, so that there is always a way in.
// (No Linux tray reports a removal; the tray's scene would call it.)
void itemRemoved(VelmoraAppState* state, const std::function<void()>& quit);
void itemRemoved(VelmoraAppState* state);

// A scan of the state completed: its notice goes out when notifications are
// on and the user is looking neither at a main window nor at the tray's panel.
void scanFinished(VelmoraAppState& state, const ScanWorkflowResult& result);

// Shows the main window and opens the automatic tier's plan for review, or
// the Overview when there is none.
void reviewReclaim(VelmoraAppState& state);

}  // namespace MenuBarLifecycle

}  // namespace velmora
