// Whether a shortcut intent launched the application in the background. On
// Linux intents arrive over the session bus or as "--intent" arguments of a
// running copy, never through a system launcher, so no launch is one.
#pragma once

namespace velmora {

struct IntentLaunch {
    static inline bool launchedInBackground = false;
    static bool detect(bool wasActive, bool watchLaunch);
};

}  // namespace velmora
