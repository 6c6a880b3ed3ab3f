// The keep-running rule and the review of what is safe to reclaim.
#include "Services/Watch/MenuBarLifecycle.hpp"

#include <QCoreApplication>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/ScanCompleteText.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::MenuBarLifecycle {

// Weighs a running scan, the tray preference and background watching to decide whether the
// application outlives its last window, and handles the tray icon's removal, the end of a scan and
// the request to review a reclaim. The disk watch is looked up from the state on every call and
// may be null, so no function here keeps anything between calls. The overloads with fewer
// arguments fill in the shared preference, the standard defaults and the real quit.
bool keepsRunningWithoutWindows(VelmoraAppState* state, const MenuBarPreference& menuBar,
                                const UserDefaults& defaults) {
    const auto storedBackground = [&] { return defaults.flag(DiskWatchSettings::Keys::backgroundEnabled); };
    if (state == nullptr) return menuBar.show() || storedBackground();
    const auto* watch = DiskWatchController::of(*state);
    // The watch's own settings decide once there is a watch; the stored flag stands in only when
    // the state has none.
    const bool background = watch != nullptr ? watch->settings().backgroundEnabled() : storedBackground();
    return state->isScanning() || menuBar.show() || background;
}

bool keepsRunningWithoutWindows(VelmoraAppState* state) {
    return keepsRunningWithoutWindows(state, MenuBarPreference::shared(), UserDefaults::standard());
}

void itemRemoved(VelmoraAppState* state, const std::function<void()>& quit) {
    // Comes before the check further down, which reads this same shared preference: were it still
    // on, that check would report a reason to keep running and quit would not be reached.
    MenuBarPreference::shared().setShow(false);
    if (!AppPresence::shared().isAccessory()) return;
    auto* watch = state != nullptr ? DiskWatchController::of(*state) : nullptr;
    auto& windowing = WatchWindowing::shared();
    if (watch != nullptr && watch->settings().backgroundEnabled() && !state->isScanning()) {
        watch->setBackground(false);
        if (windowing.hasVisibleMainWindow()) return;
        if (keepsRunningWithoutWindows(watch->state())) return;
        quit();
        return;
    }
    windowing.showMainWindow();
}

void itemRemoved(VelmoraAppState* state) {
    itemRemoved(state, [] { QCoreApplication::quit(); });
}

void scanFinished(VelmoraAppState& state, const ScanWorkflowResult& result) {
    auto* watch = DiskWatchController::of(state);
    if (watch == nullptr || !watch->settings().notificationsEnabled()) return;
    const auto& windowing = WatchWindowing::shared();
    if (windowing.isMainWindowFrontmost() || windowing.isTrayPanelVisible()) return;
    // Read once for both the text and the buttons, so that they agree: 0 bytes gives the notice
    // without "Review & reclaim".
    const std::int64_t reclaimable = state.safeToReclaimBytes();
    watch->poster().postScanComplete(ScanCompleteText::make(result.fileCount, reclaimable),
                                     reclaimable > 0);
}

void reviewReclaim(VelmoraAppState& state) {
    WatchWindowing::shared().showMainWindow();
    // Without a plan the Overview shows what there is instead.
    PlanReviews::of(state).review(PlanReviews::autoTier(state), [&state](PlanReviews::Answer answer) {
        // The answer may come after this function has returned, and the lambda holds the state by
        // reference, so the state has to outlive the review.
        if (answer == PlanReviews::Answer::none) state.setSelectedTab(AppTab::overview);
    });
}

}  // namespace velmora::MenuBarLifecycle
