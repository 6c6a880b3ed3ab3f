// The launch sequence, the keep-running rule, the reopen answer and the
// termination step of the application. A launch is a background launch when
// it was made for the disk watch (the watch setting on and "--watch" given),
// by a shortcut intent or as a hidden relaunch after an update: the
// application then runs as an accessory and keeps its windows hidden until
// the user asks for one. "--mcp-bridge" alone neither shows nor hides.
// Closing the last window keeps the application running in the tray when the
// rule holds; without a tray only the background watch or a running scan
// keeps a windowless application alive.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Platform/UserDefaults.hpp"

namespace velmora {

class AppPresence;
class MenuBarPreference;
class WatchWindowing;

struct LaunchServices {
    UserDefaults defaults;
    std::vector<std::string> arguments;
    AppPresence& presence;
    WatchWindowing& windowing;
    MenuBarPreference& menuBar;
    // Whether the desktop shows tray icons.
    std::function<bool()> trayAvailable;
    // Whether a scan runs (false before the index is open).
    std::function<bool()> scanRunning;
    // Shows and activates the main window of a normal launch.
    std::function<void()> activate;
    // Renders the application icon and sets it; a failure keeps the default.
    std::function<void()> renderIcon;
    std::function<Date()> now;
    // The termination step's bridge shutdown.
    std::function<void()> stopBridge;
    // Whether a cleanup runs or its totals are still being updated (none: never).
    std::function<bool()> cleanupRunning;
    // Starts the first detection of the AI clients on a worker, so that the
    // hand-off buttons of every page are right the first time they show.
    std::function<void()> detectAgents;
};

class VelmoraAppDelegate {
public:
    // What the launch sequence decided.
    struct Launch {
        bool watchLaunch = false;
        bool background = false;
        bool bridge = false;
        bool activated = false;
        bool operator==(const Launch&) const = default;
    };

    explicit VelmoraAppDelegate(LaunchServices services) : services_(std::move(services)) {}

    bool wasActiveAtLaunch() const { return wasActiveAtLaunch_; }

    void applicationWillFinishLaunching(bool isActive) { wasActiveAtLaunch_ = isActive; }
    Launch applicationDidFinishLaunching();
    // The keep-running rule, answered as the platform asks: terminate or not.
    bool applicationShouldTerminateAfterLastWindowClosed() const;
    // With no visible window the main window is shown (false); otherwise true.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void applicationWillTerminate();

    // The last window closed (the title bar or Ctrl+W): hides to the tray and
    // answers false when the application keeps running, answers true (quit) otherwise.
    bool lastWindowClosed();

    static bool contains(const std::vector<std::string>& arguments, const std::string& flag);

private:
    bool keepsRunning() const;

    LaunchServices services_;
    bool wasActiveAtLaunch_ = true;
};

}  // namespace velmora
