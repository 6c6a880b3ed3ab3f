// The application's one update controller over the update framework. It
// starts the framework's standard controller once, turns the framework's
// events into the update phase every update view shows, mirrors the
// framework's can-check flag, last check and automatic-download setting,
// runs one silent check 3 seconds after start, and installs a ready update
// by itself while the application sits idle: every 60 seconds it tries, and
// installs once automatic installs are on, the update has been ready for 120
// seconds, no window is open and nothing holds the index, with the hidden
// relaunch marked first. A build whose framework is not configured (Linux
// builds: distribution packages update the application) is not available:
// start() makes nothing, no check or timer ever runs and the phase stays idle.
//
// Threading: the main thread only; the framework's events and can-check
// changes, which may come on any thread, arrive here as queued calls.
// Properties notify only on a real change.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Model/Date.hpp"
#include "Platform/UserDefaults.hpp"
#include "Services/Update/UpdateFramework.hpp"
#include "Services/Update/UpdaterEventForwarder.hpp"
#include "State/DelayedCall.hpp"
#include "Update/AppUpdatePhase.hpp"

class QJSEngine;
class QQmlEngine;
class QWindow;

namespace velmora {

class VelmoraAppState;

class UpdaterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    // The phase's case by name ("idle", "checking", "ready" …), the version
    // of a pending update and the message of a failed check.
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString version READ phaseVersion NOTIFY phaseChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY phaseChanged)
    // The short banner's title and action; empty when the phase has none.
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY phaseChanged)
    Q_PROPERTY(QString bannerAction READ bannerAction NOTIFY phaseChanged)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    // Invalid while the framework has no last check.
    Q_PROPERTY(QDateTime lastCheck READ lastCheckTime NOTIFY lastCheckChanged)
    Q_PROPERTY(bool installsAutomatically READ installsAutomatically WRITE setInstallsAutomatically NOTIFY
                   installsAutomaticallyChanged)

public:
    struct Services {
        // The 3-second launch check and each 60-second idle-install try.
        DelayedCall::Schedule schedule;
        std::function<Date()> now;
        // Where the hidden-relaunch marks go.
        std::optional<UserDefaults> defaults;
        std::string currentBuild = "0";
        // A scan, reclaim or compaction holds the index, or it is not open yet.
        std::function<bool()> busy;
        // A window of the application is open (see hasOpenWindow).
        std::function<bool()> windowOpen;
    };
    // Boot-clock timers, the system clock, the standard defaults; busy until
    // the application wires its checks.
    static Services system(QObject* context);

    UpdaterController(std::shared_ptr<UpdateFramework> framework, Services services, QObject* parent = nullptr);
    ~UpdaterController() override;

    // The process's controller, over this build's framework (none on Linux).
    static UpdaterController& shared();
    // The QML singleton is the shared controller.
    static UpdaterController* create(QQmlEngine*, QJSEngine*);

    // A window counts as open when it is a normal window or a dialog with a
    // title bar (not frameless) that is visible or minimised; when none is,
    // the tray panel's window counts while it is visible.
    static bool hasOpenWindow(const QList<QWindow*>& windows, const QWindow* trayPanel);

    // Whether the index is busy for an install: not open yet (no state), or a
    // scan, reclaim or compaction of it runs in this process.
    static bool indexBusy(VelmoraAppState* state);

    // What the idle install asks of the application.
    void setIdleChecks(std::function<bool()> busy, std::function<bool()> windowOpen);

    bool isAvailable() const { return available_; }
    const AppUpdatePhase& phase() const { return phase_; }
    // Sets the phase as the framework's events would (tests, previews).
    void setPhase(AppUpdatePhase value);
    bool canCheckForUpdates() const { return canCheck_; }
    const std::optional<Date>& lastCheck() const { return lastCheck_; }
    QDateTime lastCheckTime() const;
    bool installsAutomatically() const { return installsAutomatically_; }
    const std::optional<Date>& readySince() const { return readySince_; }
    // start() was called (whether or not a framework controller came of it).
    bool started() const { return started_; }

    // Starts the framework once; nothing when it is not configured.
    void start();
    // A silent check, dropped without a framework or while a cycle is under way.
    Q_INVOKABLE void checkInBackground();
    // A check through the framework's own windows.
    Q_INVOKABLE void checkInteractively();
    // Installs the staged update now and relaunches; without one, an interactive check.
    Q_INVOKABLE void installUpdate();
    // The banner's action.
    Q_INVOKABLE void performBannerAction() { installUpdate(); }
    // Writes the framework's automatic-download setting and keeps what it reads back.
    void setInstallsAutomatically(bool value);

    static QString kindName(AppUpdatePhase::Kind kind);
    static std::optional<AppUpdatePhase::Kind> kind(const QString& name);
    QString phaseName() const { return kindName(phase_.kind); }
    QString phaseVersion() const;
    QString failureMessage() const;
    QString bannerTitle() const;
    QString bannerAction() const;

Q_SIGNALS:
    void phaseChanged();
    void canCheckForUpdatesChanged();
    void lastCheckChanged();
    void installsAutomaticallyChanged();

private:
    void handle(const AppUpdateEvent& event, UpdaterEventForwarder::InstallAction install);
    void armIdleInstall();
    void installIfIdle();
    void setCanCheck(bool value);
    void setLastCheck(std::optional<Date> value);
    void storeInstallsAutomatically(bool value);
    Date now() const;

    std::shared_ptr<UpdateFramework> framework_;
    Services services_;
    bool available_ = false;
    bool started_ = false;
    bool canCheck_ = false;
    AppUpdatePhase phase_;
    std::optional<Date> lastCheck_;
    bool installsAutomatically_ = true;
    UpdaterEventForwarder forwarder_;
    // Declared after the forwarder and before the observation: the
    // observation ends first, then the framework's controller, then the forwarder.
    std::unique_ptr<UpdateFramework::Controller> controller_;
    std::shared_ptr<void> observation_;
    UpdaterEventForwarder::InstallAction installReady_;
    std::optional<Date> readySince_;
    std::unique_ptr<DelayedCall> launchCheck_;
    std::unique_ptr<DelayedCall> idleTimer_;
};

}  // namespace velmora
