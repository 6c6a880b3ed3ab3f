// The application's start, run and quit.
#include "App/VelmoraApp.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QMetaObject>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include "App/QmlWindowHost.hpp"
#include "App/VelmoraAppDelegate.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"
#include "ChangeJournal/ChangeJournal.hpp"
#include "Design/Brand/AppIconView.hpp"
#include "Design/Theme/Motion.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/Ask/AskFiltersModel.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "Features/Onboarding/FullDiskAccessPoller.hpp"
#include "Features/Onboarding/OnboardingController.hpp"
#include "Features/Support/SupportController.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Features/WhatsNew/WhatsNewController.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/HomeFolder.hpp"
#include "Volumes/VolumeCapacity.hpp"
#include "Platform/AnimationSetting.hpp"
#include "Platform/AppFonts.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/ColorSchemeSetting.hpp"
#include "Platform/SessionBusInstance.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/TrayIcon.hpp"
#include "Platform/ShortcutsBus.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "Services/Intents/IntentLaunch.hpp"
#include "Services/Intents/ShortcutBoot.hpp"
#include "Services/Intents/ShortcutRunner.hpp"
#include "Services/Intents/VelmoraShortcuts.hpp"
#include "Services/Bridge/ReclaimHandOffOpener.hpp"
#include "Services/Bridge/ShowWindowCall.hpp"
#include "Services/Watch/AppPresence.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "Services/Watch/MenuBarPreference.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "Services/Watch/WatchWindowing.hpp"
#include "Shell/Commands/AppCommands.hpp"
#include "Shell/Commands/SupportCommands.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Shell/Commands/UpdateCommands.hpp"
#include "Shell/Commands/WelcomeGuideCommands.hpp"
#include "Shell/TrayPanel/MenuBarGlyph.hpp"
#include "Shell/TrayPanel/MenuBarLabel.hpp"
#include "Shell/TrayPanel/MenuBarPanelHost.hpp"
#include "Shell/TrayPanel/MenuBarPanelWindow.hpp"
#include "Shell/TrayPanel/MenuBarPulse.hpp"
#include "Shell/TrayPanel/TrayPanel.hpp"
#include "State/AppLanguage.hpp"
#include "State/Boot/IndexBoot.hpp"
#include "State/Detached.hpp"
#include "State/LedgerRecording.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/ReclaimLedgerSession.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

VelmoraApp::VelmoraApp(std::vector<std::string> arguments) : arguments_(std::move(arguments)) {}

VelmoraApp::~VelmoraApp() {
    // The window host goes with the application; the process's windowing stays.
    if (windowing_ != nullptr) windowing_->setWindowHost(nullptr);
}

void VelmoraApp::followScanInTray() {
    pulse_ = new MenuBarPulse(
        [this](std::chrono::milliseconds delay, std::function<void()> call) {
            return DelayedCall::timer(this, delay, std::move(call));
        },
        [] {
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        },
        this);
    const auto updateLook = [this] {
        auto* state = boot_->state();
        const bool running = state != nullptr && state->isScanning();
        const double fraction = state != nullptr ? state->liveScan().fraction() : 0;
        pulse_->setRunning(running, Motion::reduceMotionFor(AnimationSetting::system()));
        const auto fills = MenuBarLabel::fills(running, fraction);
        tray_->setLook(MenuBarGlyph::icon(fills, running ? pulse_->level() : 0),
                       QString::fromStdString(MenuBarLabel::toolTip(running, fraction)));
    };
    connect(pulse_, &MenuBarPulse::levelChanged, this, updateLook);
    // The glyph's ink follows the panel, which follows the desktop's scheme.
    connect(&ColorSchemeSetting::system(), &ColorSchemeSetting::changed, this, updateLook);
    connect(boot_, &IndexBoot::stateChanged, this, [this, updateLook] {
        auto* state = boot_->state();
        if (state == nullptr) return;
        connect(state, &VelmoraAppState::workflowChanged, this, updateLook);
        connect(&state->liveScan(), &LiveScanProgress::fractionChanged, this, updateLook);
        updateLook();
    });
    updateLook();
}

void VelmoraApp::setUpLook() {
    // Offscreen runs and bare sessions name no icon theme; the symbols come from Adwaita.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QStringLiteral("hicolor")) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    // The application's own faces, derived from Inter at build time.
    AppFonts::install();
    QApplication::setFont(Theme::applicationFont());
    QApplication::setPalette(Theme::palette());
    const auto language = AppLanguage::locale();
    ByteUnits::setDisplayLocale(language);
    L10n::setLocale(language);
    L10n::setEnabled(true);
}

int VelmoraApp::run() {
    setUpLook();

    exportShortcuts();
    instance_ = SessionBusInstance::sessionBus(ProductConfig::bundleIdentifier());
    const auto claim = instance_->claim([this] {
        // Another start asked for the window: shown and raised, visible or not.
        QMetaObject::invokeMethod(this, [this] { windowing_->showMainWindow(); }, Qt::QueuedConnection);
    });
    switch (SessionBusInstance::action(claim, arguments_)) {
    case SessionBusInstance::Action::exitQuietly: return 0;
    case SessionBusInstance::Action::showOwnerAndExit:
        if (!instance_->askOwnerToShowWindow()) AppLog::error("The running Velmora did not answer.");
        return 0;
    case SessionBusInstance::Action::run: break;
    }
    // A copy started without a session bus (velmora-mcp's hidden start) has
    // no bus name, but its bridge socket says it runs: it is the one copy.
    const std::string socket = VelmoraBridgePaths::socketURL().string();
    if (claim != SessionBusInstance::Claim::taken && BridgeHost::isLive(socket)) {
        switch (SessionBusInstance::action(SessionBusInstance::Claim::taken, arguments_)) {
        case SessionBusInstance::Action::exitQuietly: instance_->release(); return 0;
        case SessionBusInstance::Action::showOwnerAndExit:
            instance_->release();
            if (!ShowWindowCall::ask(socket)) AppLog::error("The running Velmora did not answer.");
            return 0;
        case SessionBusInstance::Action::run: break;
        }
    }
    BridgeHost::shared().onShowWindowRequested = [this] { windowing_->showMainWindow(); };

    auto makeState = [this](std::shared_ptr<IndexStore> store) {
        auto environment = AppStateEnvironment::system(&pool_);
        // A scan's roots join the change journal for its later incremental rescans.
        environment.addJournalRoots = [this](const std::vector<std::string>& roots) {
            if (journal_) journal_->addRoots(roots);
        };
        environment.makeWatch = &DiskWatchController::make;
        environment.makeDocker = &DockerPanelModel::make;
        ReclaimLedgerSession::setDefaultSnapshotCounter([]() -> std::optional<int> {
            const auto count = DiskWatchController::localSnapshotCount();
            if (!count) return std::nullopt;
            return static_cast<int>(*count);
        });
        auto* state = new VelmoraAppState(std::move(store), std::move(environment), this);
        // The filter search and an emptying of the Trash stop on the quit, as
        // the state's own work does.
        AskFiltersModel::shared().setQuitToken(state->quitToken());
        TrashModel::shared().setQuitToken(state->quitToken());
        return state;
    };
    // The Trash and the Ask page's filter search are read, and problem
    // reports are sent, on the worker pool that quitting drains.
    TrashModel::shared().setPool(&pool_);
    AskFiltersModel::shared().setPool(&pool_);
    SupportController::useWorkerPool(&pool_);
    auto bootServices = IndexBootServices::system(&pool_, makeState);
    bootServices.startServices = [](std::shared_ptr<IndexStore> store, VelmoraAppState& state) {
        BridgeHost::shared().start(std::move(store), state);
    };
    boot_ = new IndexBoot(std::move(bootServices), this);
    shortcutBoot_ = ShortcutBoot::of(*boot_);
    // A ready update installs by itself only while nothing holds the index
    // (open, with no scan, reclaim or compaction) and no window is open.
    UpdaterController::shared().setIdleChecks(
        [boot = QPointer<IndexBoot>(boot_)] { return UpdaterController::indexBusy(boot ? boot->state() : nullptr); },
        [] { return UpdaterController::hasOpenWindow(QGuiApplication::topLevelWindows(), MenuBarPanelWindow::window()); });
    ShortcutRunner::Services shortcutServices;
    shortcutServices.boot = shortcutBoot_.get();
    shortcutServices.pool = &pool_;
    shortcutServices.home = HomeFolder::path();
    shortcutServices.homeVolume = [] { return VolumeCapacity::startupVolume(HomeFolder::path()); };
    shortcuts_ = new ShortcutRunner(std::move(shortcutServices), this);
    // A scan an intent started keeps a background launch until it ends.
    connect(boot_, &IndexBoot::stateChanged, this, [this] {
        if (auto* state = boot_->state()) {
            connect(state, &VelmoraAppState::workflowChanged, this, [this, state] {
                if (!state->isScanning()) endBackgroundLaunch();
            });
        }
    });
    // The windows read the command list as they load.
    commands_ = new AppCommands(TrayIcon::available(), PlatformWords::system(), this);
    windows_ = std::make_unique<QmlWindowHost>(boot_, this);
    windowing_ = &WatchWindowing::shared();
    windowing_->setWindowHost(windows_.get());
    // A reveal that no file manager could show says so in the window.
    connect(&FileManagerReveal::shared(), &FileManagerReveal::failed, this,
            [](const QString& sentence) { WatchToastCenter::shared().showNotice(sentence.toStdString()); });

    LaunchServices services{
        UserDefaults::standard(),
        arguments_,
        AppPresence::shared(),
        *windowing_,
        MenuBarPreference::shared(),
        [] { return TrayIcon::available(); },
        [this] { return boot_->state() != nullptr && boot_->state()->isScanning(); },
        [this] { windows_->showMainWindow(); },
        [] {
            // The icon view's 1024 render, when rendering gives an image.
            const QImage icon = AppIconView::render(1024);
            if (!icon.isNull()) QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
        },
        [] {
            return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
        },
        [this] { bridgeStopped_ = BridgeHost::shared().stop(quitDeadline_); },
        [] {
            const auto& session = ReclaimActivity::shared().session();
            return session != nullptr && session->isWorking();
        },
        [] { AgentsModel::shared().refresh(); }};
    delegate_ = std::make_unique<VelmoraAppDelegate>(std::move(services));

    onboarding_ = new OnboardingController(UserDefaults::standard(), this);
    // The access page's live status (only a guide with that page polls).
    new FullDiskAccessPoller(*onboarding_, onboarding_);
    wireCommands();
    tray_ = new TrayIcon(&TrayIcon::available, this);
    commands_->bindTray(*tray_);
    // A click on the icon opens the panel, and a second click closes it
    // (in place of the command list's click, which only opens it).
    tray_->setOnClick([this] {
        if (trayPanel_ != nullptr) trayPanel_->toggle();
    });
    makeTrayPanel();
    // The tray icon shows while its preference is on or the application is an accessory.
    const auto updateTray = [this] {
        tray_->setWanted(MenuBarPreference::shared().show() || AppPresence::shared().isAccessory());
    };
    connect(&MenuBarPreference::shared(), &MenuBarPreference::showChanged, this, updateTray);
    connect(&AppPresence::shared(), &AppPresence::isAccessoryChanged, this, updateTray);
    updateTray();
    followScanInTray();

    // From boot to exit the application records file changes for later
    // incremental scans: the home folder and the roots of earlier scans.
    connect(boot_, &IndexBoot::stateChanged, this, [this] {
        startChangeJournal();
        // The start is over: the windows show what they will show.
        if (boot_->state() != nullptr) AppLog::info("started: the index is open");
    });

    // SIGTERM and SIGINT quit as Ctrl+Q does, from before the first line that
    // says the application runs (the quit waits for the event loop).
    signals_ = std::make_unique<TerminationSignals>([this](int) {
        QMetaObject::invokeMethod(this, [this] { quit(); }, Qt::QueuedConnection);
    });

    // The bridge: agents' proposals raise the main window; a hidden bridge
    // start leaves when another copy serves the socket, unless the user asked
    // for its window meanwhile.
    const bool bridgeLaunch = VelmoraAppDelegate::contains(arguments_, "--mcp-bridge");
    ReclaimHandOffOpener::shared().setRaiseMainWindow([this] { windowing_->showMainWindow(); });
    BridgeHost::shared().onOwnedElsewhere = [this, bridgeLaunch] {
        if (bridgeLaunch && !windowing_->shownByUser()) QMetaObject::invokeMethod(this, [this] { quit(); }, Qt::QueuedConnection);
    };
    if (bridgeLaunch && BridgeHost::isLive(socket)) {
        BridgeHost::logOwnedElsewhere(socket);
        QMetaObject::invokeMethod(this, [this] { quit(); }, Qt::QueuedConnection);
    } else {
        // The scenes are built: the index starts opening.
        boot_->start();
    }

    delegate_->applicationWillFinishLaunching(false);
    const auto launch = delegate_->applicationDidFinishLaunching();
    if (launch.background) AppLog::info("started in the background");

    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] {
        if (delegate_->lastWindowClosed()) {
            quit();
        } else {
            AppLog::info("running without windows");
        }
    });

    const int status = QApplication::exec();
    // The name goes first: a new call starts a new copy instead of this one.
    instance_->release();
    IntentLaunch::cancelCheck();
    const auto quitStarted = std::chrono::steady_clock::now();
    quitDeadline_ = quitStarted + std::chrono::milliseconds(quitWaitMilliseconds);
    // The bridge stops first: its requests and the scans agents started end
    // before the state and the index may go.
    delegate_->applicationWillTerminate();
    if (!bridgeStopped_) {
        AppLog::error("quitting without waiting for running work");
        std::_Exit(status);
    }
    // The disk watch keeps where the change journal stood, for the next
    // attribution's replay (on this thread, before any work stops).
    auto* state = boot_->state();
    if (state != nullptr) state->watch().saveCursor();
    // The running scan stops and its worker is joined before anything goes;
    // the scan stays incomplete in the index, as after a crash.
    const auto budget = std::chrono::duration_cast<std::chrono::milliseconds>(quitDeadline_ - std::chrono::steady_clock::now());
    const bool stopped = state == nullptr || state->stopWork(std::max(budget, std::chrono::milliseconds(0)));
    if (journal_) journal_->stop();
    // Free space still settling after a cleanup: each run is recorded with its
    // last good reading while the index is still there.
    LedgerRecording::stopAllSettling();
    // A problem report on its way gives up (its page is about to go).
    SupportController::sendsStop().request_stop();
    pool_.clear();
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                              quitStarted);
    const int left = std::max(0, quitWaitMilliseconds - static_cast<int>(spent.count()));
    if (!stopped || !pool_.waitForDone(left)) {
        // Work that does not stop in time must not run against freed objects:
        // leave without tearing anything down (the index's WAL keeps it whole).
        AppLog::error("quitting without waiting for running work");
        std::_Exit(status);
    }
    AppLog::info("quit");
    return status;
}

void VelmoraApp::startChangeJournal() {
    auto* state = boot_->state();
    if (state == nullptr || journal_) return;
    runDetached(
        &pool_, this,
        [store = state->sharedStore()] {
            std::vector<std::string> roots;
            for (const auto& scan : ScanSummaryStore::allScans(*store)) {
                roots.insert(roots.end(), scan.rootPaths.begin(), scan.rootPaths.end());
            }
            return roots;
        },
        [this](DetachedResult<std::vector<std::string>> read) {
            if (journal_) return;
            // Without the list the journal still watches the home folder.
            if (!read) AppLog::error("The change journal could not read the scans' folders: " + read.error());
            auto roots = std::move(read).valueOr({});
            std::sort(roots.begin(), roots.end());
            roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
            journal_ = std::make_unique<ChangeJournal>(ChangeJournalOptions::standard(roots));
            journal_->start();
        });
}

void VelmoraApp::wireCommands() {
    using Ids = AppCommands::Ids;
    // The tray menu's first entry opens the tray panel (a click on the icon toggles it).
    commands_->setAction(Ids::openPanel, [this] {
        if (trayPanel_ != nullptr) trayPanel_->open();
    });
    // The About box belongs to the main window; from the tray the window comes first.
    connect(commands_, &AppCommands::aboutRequested, this, [this] { showMainWindow(); });
    commands_->setAction(Ids::settings, [this] { showSettings(); });
    WelcomeGuideCommands::wire(*commands_, *onboarding_, [this] { showMainWindow(); });
    // The report form belongs to the main window (its Support page, or a
    // sheet over the boot screen while the index is not open): it comes first.
    SupportCommands::wire(*commands_, [this] { showMainWindow(); });
    UpdateCommands::wire(*commands_, UpdaterController::shared(), WhatsNewController::shared());
    commands_->setAction(Ids::hideToTray, [this] { windowing_->hideToMenuBar(); });
    // Closing the last window runs the keep-running rule (lastWindowClosed below).
    commands_->setAction(Ids::closeWindow, [this] {
        if (auto* window = windows_->mainWindow()) window->close();
    });
    commands_->setAction(Ids::quit, [this] { quit(); });
}

void VelmoraApp::makeTrayPanel() {
    if (windows_->engine() == nullptr) return;
    trayPanel_ = new TrayPanel(*windows_->engine(), TrayPanel::Placement::system([this] { return tray_->geometry(); }),
                               this);
    trayPanel_->setApp(this);
    const auto makeHost = [this] {
        auto* state = boot_->state();
        auto* watch = state != nullptr ? DiskWatchController::of(*state) : nullptr;
        if (watch == nullptr || panelHost_ != nullptr) return;
        MenuBarPanelActions::Services services;
        services.closePanel = [] { MenuBarPanelWindow::close(); };
        services.openSettings = [this] { commands_->trigger(QString::fromLatin1(AppCommands::Ids::settings)); };
        services.quit = [this] { quit(); };
        // A child of the state: its timers live on the state's clock and go before it.
        panelHost_ = new MenuBarPanelHost(*state, *watch, std::move(services), state);
        trayPanel_->setHost(panelHost_);
    };
    connect(boot_, &IndexBoot::stateChanged, this, makeHost);
    makeHost();
}

void VelmoraApp::exportShortcuts() {
    const std::string appId = ProductConfig::bundleIdentifier();
    std::vector<std::string> methods;
    for (const auto& shortcut : VelmoraShortcuts::appShortcuts()) methods.push_back(shortcut.busMethod);
    shortcutsBus_ = ShortcutsBus::sessionBus();
    const bool exported = shortcutsBus_->exportObject(
        VelmoraShortcuts::busPath(appId), VelmoraShortcuts::busInterface(appId), methods,
        [this](const std::string& method, std::function<void(const std::string&)> reply) {
            const auto* shortcut = VelmoraShortcuts::forMethod(method);
            if (shortcut == nullptr || shortcuts_ == nullptr) return;
            AppLog::info("intent: " + std::string(ShortcutActions::rawValue(shortcut->action)));
            shortcuts_->run(shortcut->action, [this, reply = std::move(reply)](const ShortcutAnswer& answer) {
                reply(answer.text);
                intentAnswered_ = true;
                // The reply leaves before a quit.
                QMetaObject::invokeMethod(this, [this] { endBackgroundLaunch(); }, Qt::QueuedConnection);
            });
        });
    if (!exported) AppLog::info("the shortcut intents are not on the session bus");
}

void VelmoraApp::endBackgroundLaunch() {
    if (!intentAnswered_ || !IntentLaunch::launchedInBackground || windowing_ == nullptr) return;
    if (windowing_->shownByUser() || !delegate_) return;
    if (delegate_->applicationShouldTerminateAfterLastWindowClosed()) {
        AppLog::info("the intent is answered: quitting the background launch");
        instance_->release();
        quit();
    }
}

OnboardingController* VelmoraApp::onboarding() const { return onboarding_; }

void VelmoraApp::quit() { QApplication::quit(); }

void VelmoraApp::showSettings() { windows_->showSettings(); }

void VelmoraApp::showMainWindow() { windowing_->showMainWindow(); }

}  // namespace velmora
