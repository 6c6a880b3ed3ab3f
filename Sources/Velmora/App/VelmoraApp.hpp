// The running application: the one instance check, the language, the icon
// theme, the index boot, the main and Settings windows (QML), the command list
// with the tray icon's menu, the launch sequence and the orderly quit.
// Quitting (Ctrl+Q, the tray's Quit, SIGTERM, the last window closing) runs the termination step and then
// waits at most 2 seconds for the worker pool before the state and the index
// go; past that the process leaves without tearing them down.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QThreadPool>

Q_MOC_INCLUDE("Features/Onboarding/OnboardingController.hpp")
Q_MOC_INCLUDE("Shell/Commands/AppCommands.hpp")

namespace velmora {

class AppCommands;
class ChangeJournal;
class IndexBoot;
class OnboardingController;
class SessionBusInstance;
class TerminationSignals;
class TrayIcon;
class VelmoraAppDelegate;
class WatchWindowing;
class MenuBarPulse;
class QmlWindowHost;
class MenuBarPanelHost;
class TrayPanel;
class ShortcutBoot;
class ShortcutRunner;
class ShortcutsBus;

class VelmoraApp : public QObject {
    Q_OBJECT
    // The command list of the window's primary menu, its keys and the tray menu.
    Q_PROPERTY(velmora::AppCommands* commands READ commands CONSTANT)
    // The welcome guide's controller, which the main window's overlay shows.
    Q_PROPERTY(velmora::OnboardingController* onboarding READ onboarding CONSTANT)

public:
    static constexpr int quitWaitMilliseconds = 2000;

    explicit VelmoraApp(std::vector<std::string> arguments);
    ~VelmoraApp() override;

    // Runs until the application quits; the process's exit status.
    int run();

    Q_INVOKABLE void quit();
    Q_INVOKABLE void showSettings();
    Q_INVOKABLE void showMainWindow();
    AppCommands* commands() const { return commands_; }
    OnboardingController* onboarding() const;

private:
    void setUpLook();
    // The tray icon follows a running scan: its glyph fills and pulses, its tooltip says how far.
    void followScanInTray();
    void startChangeJournal();
    void wireCommands();
    // The tray panel's window, and its host once the index is open.
    void makeTrayPanel();
    // The shortcut intents' object on the session bus, exported before the
    // name is claimed so that the call that activated the application finds it.
    void exportShortcuts();
    // After an intent's answer in a background launch (and again when its
    // scan ends): quits unless something keeps a windowless application.
    void endBackgroundLaunch();

    std::vector<std::string> arguments_;
    QThreadPool pool_;
    std::unique_ptr<SessionBusInstance> instance_;
    std::unique_ptr<QmlWindowHost> windows_;
    WatchWindowing* windowing_ = nullptr;
    MenuBarPulse* pulse_ = nullptr;
    std::unique_ptr<VelmoraAppDelegate> delegate_;
    IndexBoot* boot_ = nullptr;
    OnboardingController* onboarding_ = nullptr;
    AppCommands* commands_ = nullptr;
    TrayIcon* tray_ = nullptr;
    TrayPanel* trayPanel_ = nullptr;
    MenuBarPanelHost* panelHost_ = nullptr;
    std::unique_ptr<ShortcutsBus> shortcutsBus_;
    std::unique_ptr<ShortcutBoot> shortcutBoot_;
    ShortcutRunner* shortcuts_ = nullptr;
    bool intentAnswered_ = false;
    std::unique_ptr<TerminationSignals> signals_;
    std::unique_ptr<ChangeJournal> journal_;
    // The termination step's bound, and whether the bridge stopped within it.
    std::chrono::steady_clock::time_point quitDeadline_;
    bool bridgeStopped_ = true;
};

}  // namespace velmora
