/*
 * Builds the tray panel's actions as closures over the application state, the disk watch and the
 * services passed in. make() only fills in the callbacks; their work happens when one is called.
 * The state, the watch and the updater are held by reference or bare pointer and must outlive the
 * result, while the service functions are copied and may be empty. An action that picks a tab does
 * so before it shows the main window.
 */
#include "Shell/TrayPanel/MenuBarPanelActions.hpp"

#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/MenuBarLifecycle.hpp"
#include "Services/Watch/WatchRuleReview.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

MenuBarPanelActions MenuBarPanelActions::make(VelmoraAppState& state, DiskWatchController& watch,
                                              Services services) {
    // Holds the test for an empty closePanel in one place; the actions below capture copies of it.
    auto close = [closePanel = services.closePanel] {
        if (closePanel) closePanel();
    };
    auto showMain = [] { WatchWindowing::shared().showMainWindow(); };
    auto* updater = services.updater;
    MenuBarPanelActions actions;
    actions.quickScan = [&state] {
        state.startScan(VelmoraAppState::quickScanRoots(), ScanRequest::automatic);
    };
    actions.openApp = [close, showMain] {
        close();
        showMain();
    };
    actions.reviewReclaim = [close, &state] {
        close();
        MenuBarLifecycle::reviewReclaim(state);
    };
    actions.openUnused = [close, showMain, &state] {
        close();
        if (state.selectedTab() != AppTab::unused) state.setSelectedTab(AppTab::unused);
        showMain();
    };
    actions.adjustFloor = [close, showMain, &state, &watch] {
        close();
        if (state.selectedTab() != AppTab::overview) state.setSelectedTab(AppTab::overview);
        // The Overview's disk-watch card opens its floor editor on every change.
        watch.setThresholdEditRequest(watch.thresholdEditRequest() + 1);
        showMain();
    };
    actions.openEvent = [close, &watch](std::optional<std::int64_t> id) {
        close();
        watch.openEvent(id);
    };
    actions.reviewRule = [close, &state](const std::string& source) {
        close();
        WatchRuleReview::open(source, state);
    };
    actions.openSettings = [close, openSettings = services.openSettings] {
        close();
        if (openSettings) openSettings();
    };
    actions.stopWatching = [&watch, quit = services.quit] {
        // Turned off first, because the lifecycle test below reads the watch's state after the
        // change. The process then quits only if no main window is visible and that test gives no
        // reason to go on.
        watch.setBackground(false);
        if (WatchWindowing::shared().hasVisibleMainWindow()) return;
        if (MenuBarLifecycle::keepsRunningWithoutWindows(watch.state())) return;
        if (quit) quit();
    };
    actions.checkForUpdates = [updater] {
        // The controller starts nothing without its framework or during a cycle.
        if (updater != nullptr) updater->checkInBackground();
    };
    actions.installUpdate = [close, updater] {
        close();
        if (updater != nullptr) updater->performBannerAction();
    };
    actions.quit = [quit = services.quit] {
        if (quit) quit();
    };
    return actions;
}

}  // namespace velmora
