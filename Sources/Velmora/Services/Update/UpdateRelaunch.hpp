// Whether this launch is the hidden relaunch right after the updater
// installed an update by itself: the updater marks the time and the running
// build just before such an install; the next launch reads both marks,
// removes them whatever they say, and is hidden only when both were there,
// the marked build is not the running one and the mark lies 0 to 300 seconds
// back. Linux builds carry no build number: the running build is "0".
#pragma once

#include <string>

#include "Model/Date.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

struct UpdateRelaunch {
    static constexpr const char* hiddenAtKey = "velmora.update.relaunchHiddenAt";
    static constexpr const char* hiddenBuildKey = "velmora.update.relaunchHiddenBuild";

    static inline bool launchedHidden = false;
    // The running build.
    static std::string currentBuild() { return "0"; }
    // Decides, clears both marks and stores the answer in launchedHidden.
    static bool detect(const UserDefaults& defaults, Date now, const std::string& build = currentBuild());
};

}  // namespace velmora
