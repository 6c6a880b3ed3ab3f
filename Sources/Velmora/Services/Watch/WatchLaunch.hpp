// Whether this launch was made for the background disk watch. On Linux the
// login item is an autostart entry that starts the application with "--watch",
// so no launch is ever recognised as a login-item launch of its own.
#pragma once

namespace velmora {

struct WatchLaunch {
    static inline bool launchedForWatch = false;
    static bool wasLaunchedAsLoginItem() { return false; }
};

}  // namespace velmora
