// The hidden relaunch right after an update. Distribution packages update the
// application on Linux and nothing records a relaunch, so detect() only
// clears the two keys a copy may have left and answers false.
#pragma once

#include "Model/Date.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

struct UpdateRelaunch {
    static constexpr const char* hiddenAtKey = "velmora.update.relaunchHiddenAt";
    static constexpr const char* hiddenBuildKey = "velmora.update.relaunchHiddenBuild";

    static inline bool launchedHidden = false;
    static bool detect(const UserDefaults& defaults, Date now);
};

}  // namespace velmora
