// The main windows of a background launch and of a windowless run: hiding
// them at launch and to the tray, showing the main window when the user asks
// for it, and the keep-running rule the disk watch installs. The windows
// themselves are behind WindowHost so that the rules run without a display.
#pragma once

#include <functional>
#include <optional>

#include "Services/Watch/AppPresence.hpp"

namespace velmora {

// The application's windows as the windowing rules need them.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    // Shows the main window (creating it when none exists), raises and activates it.
    virtual void showMainWindow() = 0;
    // Hides every window.
    virtual void hideAllWindows() = 0;
    // Closes the tray's panel when it is open.
    virtual void closeTrayPanel() = 0;
    // A main window is visible or minimised.
    virtual bool hasVisibleMainWindow() const = 0;
    // The application is active and a main window is shown, not minimised,
    // and active.
    virtual bool isMainWindowFrontmost() const = 0;
    virtual bool isTrayPanelVisible() const = 0;
    // Called as a titled window (a main window or Settings, never the tray's
    // panel) is about to close, with whether another titled window stays
    // visible or minimised.
    virtual void setOnTitledWindowClosing(std::function<void(bool anotherShown)> handler) = 0;
    // While the test holds, a main window that shows is hidden again.
    virtual void keepMainWindowsHidden(std::function<bool()> hidden) = 0;
};

// One object for the process (shared()); the application hands it the window
// host. Without a host its window calls do nothing.
class WatchWindowing {
public:
    explicit WatchWindowing(AppPresence& presence, WindowHost* windows = nullptr)
        : presence_(presence), windows_(windows) {}
    WatchWindowing(AppPresence& presence, WindowHost& windows) : WatchWindowing(presence, &windows) {}
    static WatchWindowing& shared();

    void setWindowHost(WindowHost* windows);
    WindowHost* windowHost() const { return windows_; }

    // A background launch: main windows stay hidden until the user asks for one.
    // A second call adds nothing.
    void hideMainWindowsAtLaunch();
    bool hidesMainWindowsAtLaunch() const { return hideAtLaunch_ && !shownByUser_; }
    // Closes the tray panel, becomes an accessory and hides every window.
    void hideToMenuBar();
    // The user asked for the main window: regular policy, window shown and raised.
    void showMainWindow();
    bool shownByUser() const { return shownByUser_; }

    // Whether the application keeps running without windows; installed by the
    // disk watch when it starts, absent before.
    std::optional<std::function<bool()>> keepsRunning;
    // Without a window host, no window.
    bool hasVisibleMainWindow() const { return windows_ != nullptr && windows_->hasVisibleMainWindow(); }
    bool isMainWindowFrontmost() const { return windows_ != nullptr && windows_->isMainWindowFrontmost(); }
    bool isTrayPanelVisible() const { return windows_ != nullptr && windows_->isTrayPanelVisible(); }
    // The first call stores the keep-running test and follows the closing of
    // titled windows: when the last one closes and the test holds, the
    // application stays as an accessory (else the quit path runs as before).
    // Later calls change nothing.
    void installActivationPolicyTracking(std::function<bool()> keepRunning);

private:
    void followClosing();

    AppPresence& presence_;
    WindowHost* windows_ = nullptr;
    bool hideAtLaunch_ = false;
    bool shownByUser_ = false;
};

}  // namespace velmora
