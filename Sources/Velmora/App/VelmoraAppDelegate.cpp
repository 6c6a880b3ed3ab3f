// The application delegate's launch, keep-running and termination steps.
#include "App/VelmoraAppDelegate.hpp"

#include <algorithm>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "Services/Bridge/MCPSymlink.hpp"
#include "Services/Intents/IntentLaunch.hpp"
#include "Services/Update/UpdateRelaunch.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/WatchLaunch.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora {

bool VelmoraAppDelegate::contains(const std::vector<std::string>& arguments, const std::string& flag) {
    return std::find(arguments.begin(), arguments.end(), flag) != arguments.end();
}

// Runs after the Qt windows exist and before the event loop; the returned Launch tells the caller
// which kind of start this was.
VelmoraAppDelegate::Launch VelmoraAppDelegate::applicationDidFinishLaunching() {
    Launch launch;
    const bool backgroundEnabled = services_.defaults.flag(DiskWatchSettings::Keys::backgroundEnabled);
    // The --watch flag counts only while the background setting is on; with it off, the same
    // arguments give an ordinary launch unless one of the two checks below says otherwise.
    if (backgroundEnabled) {
        launch.watchLaunch = contains(services_.arguments, "--watch") || WatchLaunch::wasLaunchedAsLoginItem();
    }
    WatchLaunch::launchedForWatch = launch.watchLaunch;
    IntentLaunch::arguments = services_.arguments;
    const bool intent = IntentLaunch::detect(wasActiveAtLaunch_, launch.watchLaunch);
    // Both checks are stored before they are combined, so a watch launch cannot short-circuit
    // either call.
    const bool hidden = UpdateRelaunch::detect(services_.defaults, services_.now());
    launch.background = launch.watchLaunch || hidden || intent;
    services_.presence.setActivationPolicy(launch.background ? AppPresence::Policy::accessory
                                                             : AppPresence::Policy::regular);
    if (services_.renderIcon) services_.renderIcon();
    launch.bridge = contains(services_.arguments, "--mcp-bridge");
    // A plain --mcp-bridge start falls between the branches: regular policy, no hiding, no
    // activation. With --watch and the setting on, it is hidden like any background launch.
    if (launch.background) {
        services_.windowing.hideMainWindowsAtLaunch();
    } else if (!launch.bridge) {
        services_.activate();
        launch.activated = true;
    }
    MCPSymlink::refresh();
    if (services_.detectAgents) services_.detectAgents();
    UpdaterController::shared().start();
    return launch;
}

// The first rule that applies decides. With a tray, regular presence, no override and the
// background setting off, a shown tray icon alone keeps the application; without a tray, only the
// setting, a scan or a cleanup does.
bool VelmoraAppDelegate::keepsRunning() const {
    const bool backgroundEnabled = services_.defaults.flag(DiskWatchSettings::Keys::backgroundEnabled);
    if (!services_.trayAvailable()) {
        // Nothing would show that the application still runs.
        return backgroundEnabled || services_.scanRunning() ||
               (services_.cleanupRunning && services_.cleanupRunning());
    }
    if (services_.presence.isAccessory()) return true;
    // When set, this callback replaces the two preferences below instead of adding to them.
    if (services_.windowing.keepsRunning) return (*services_.windowing.keepsRunning)();
    return backgroundEnabled || services_.menuBar.show();
}

bool VelmoraAppDelegate::applicationShouldTerminateAfterLastWindowClosed() const { return !keepsRunning(); }

// False means the main window was shown here; true leaves the visible windows as they are.
bool VelmoraAppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows) {
    if (hasVisibleWindows) return true;
    services_.windowing.showMainWindow();
    return false;
}

// VelmoraApp sets its quit deadline before this call, because the callback passes that deadline to
// the bridge.
void VelmoraAppDelegate::applicationWillTerminate() {
    if (services_.stopBridge) services_.stopBridge();
}

// True asks the caller to quit; otherwise the application moves to the tray and goes on.
bool VelmoraAppDelegate::lastWindowClosed() {
    if (applicationShouldTerminateAfterLastWindowClosed()) return true;
    services_.windowing.hideToMenuBar();
    return false;
}

}  // namespace velmora
