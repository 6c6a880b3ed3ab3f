// Hiding and showing the application's windows.
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora {

// Turns requests to hide, show or stay alive into policy changes on AppPresence and calls on a
// window host that may be absent or come late. The launch hiding and the keep-running test are
// stored first and reach the host at once or from setWindowHost, so either may come before the
// host. The handlers given to the host read this object's state when they run.
WatchWindowing& WatchWindowing::shared() {
    static WatchWindowing* windowing =
        new WatchWindowing(AppPresence::shared());  // lives as long as the process
    return *windowing;
}

void WatchWindowing::hideToMenuBar() {
    if (windows_ != nullptr) windows_->closeTrayPanel();
    presence_.setActivationPolicy(AppPresence::Policy::accessory);
    if (windows_ != nullptr) windows_->hideAllWindows();
}

void WatchWindowing::showMainWindow() {
    // Set before the window shows: hidesMainWindowsAtLaunch is false from here on, so the host's
    // test no longer hides the window.
    shownByUser_ = true;
    presence_.setActivationPolicy(AppPresence::Policy::regular);
    if (windows_ != nullptr) windows_->showMainWindow();
}

void WatchWindowing::setWindowHost(WindowHost* windows) {
    windows_ = windows;
    if (windows_ != nullptr && keepsRunning) followClosing();
    if (windows_ != nullptr && hideAtLaunch_)
        windows_->keepMainWindowsHidden([this] { return hidesMainWindowsAtLaunch(); });
}

void WatchWindowing::hideMainWindowsAtLaunch() {
    if (hideAtLaunch_) return;
    hideAtLaunch_ = true;
    if (windows_ != nullptr) windows_->keepMainWindowsHidden([this] { return hidesMainWindowsAtLaunch(); });
}

void WatchWindowing::installActivationPolicyTracking(std::function<bool()> keepRunning) {
    if (keepsRunning) return;
    keepsRunning = std::move(keepRunning);
    if (windows_ != nullptr) followClosing();
}

void WatchWindowing::followClosing() {
    windows_->setOnTitledWindowClosing([this](bool anotherShown) {
        if (!keepsRunning || !(*keepsRunning)()) return;
        if (!anotherShown) presence_.setActivationPolicy(AppPresence::Policy::accessory);
    });
}

}  // namespace velmora
