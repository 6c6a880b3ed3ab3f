// The tray panel's twelve actions. Those that lead into the main window close
// the panel first; scanning, stopping the watch, checking for updates and
// quitting leave it open.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace velmora {

class DiskWatchController;
class UpdaterController;
class VelmoraAppState;

struct MenuBarPanelActions {
    // What the actions reach beyond the state and the disk watch.
    struct Services {
        // Closes the panel's window.
        std::function<void()> closePanel;
        // The command list's Settings entry: shows and raises the Settings window.
        std::function<void()> openSettings;
        // The application's quit path.
        std::function<void()> quit;
        UpdaterController* updater = nullptr;
    };

    std::function<void()> quickScan;
    std::function<void()> openApp;
    std::function<void()> reviewReclaim;
    std::function<void()> openUnused;
    std::function<void()> adjustFloor;
    std::function<void(std::optional<std::int64_t>)> openEvent;
    std::function<void(const std::string&)> reviewRule;
    std::function<void()> openSettings;
    std::function<void()> stopWatching;
    std::function<void()> checkForUpdates;
    std::function<void()> installUpdate;
    std::function<void()> quit;

    // The actions on the state and its disk watch; the main window is shown
    // through the process's windowing.
    static MenuBarPanelActions make(VelmoraAppState& state, DiskWatchController& watch, Services services);
};

}  // namespace velmora
