// The keep-running rule and the review of what is safe to reclaim.
#include "Services/Watch/MenuBarLifecycle.hpp"

#include "DiskWatch/DiskWatchSettings.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::MenuBarLifecycle {

bool keepsRunningWithoutWindows(VelmoraAppState* state, const MenuBarPreference& menuBar,
                                const UserDefaults& defaults) {
    const auto storedBackground = [&] { return defaults.flag(DiskWatchSettings::Keys::backgroundEnabled); };
    if (state == nullptr) return menuBar.show() || storedBackground();
    const auto* watch = DiskWatchController::of(*state);
    const bool background = watch != nullptr ? watch->settings().backgroundEnabled() : storedBackground();
    return state->isScanning() || menuBar.show() || background;
}

bool keepsRunningWithoutWindows(VelmoraAppState* state) {
    return keepsRunningWithoutWindows(state, MenuBarPreference::shared(), UserDefaults::standard());
}

void reviewReclaim(VelmoraAppState& state) {
    WatchWindowing::shared().showMainWindow();
    if (auto plan = state.autoTierPlan()) {
        state.presentPlan(plan);
    } else {
        state.setSelectedTab(AppTab::overview);
    }
}

}  // namespace velmora::MenuBarLifecycle
