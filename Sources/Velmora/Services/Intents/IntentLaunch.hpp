// Whether a shortcut intent launched the application in the background. On
// Linux an intent arrives over the session bus; a launch the bus made for it
// carries "--dbus-activated", which counts as the system's launch service
// (parent process 1). Such a launch stays hidden; when no intent arrives
// within the grace period and the user was shown no window, the main window
// appears after all.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "State/DelayedCall.hpp"

namespace velmora {

struct IntentLaunch {
    static inline bool launchedInBackground = false;
    // An intent was run in this process; only ever turns true.
    static inline bool actionArrived = false;
    // The arguments detect() reads and the schedule of its check (a timer of
    // the main thread when empty); the application sets both before it.
    static inline std::vector<std::string> arguments;
    static inline DelayedCall::Schedule schedule;

    static constexpr const char* busActivatedFlag = "--dbus-activated";

    static bool detect(bool wasActive, bool watchLaunch);
    // The check after the grace period: the main window shows when no intent
    // arrived, the launch is still hidden and no window was shown by the user.
    static void graceCheck();
    // Whether a check is waiting.
    static bool checkPending();
    // Drops a waiting check (the application quits).
    static void cancelCheck();
    // Forgets the flags and the waiting check (for a new launch in tests).
    static void reset();
};

}  // namespace velmora
