// The one update controller of the process.
#include "Services/Update/UpdaterController.hpp"

#include <array>
#include <filesystem>
#include <utility>

#include <QGuiApplication>
#include <QMetaObject>
#include <QQmlEngine>
#include <QWindow>

#include <nlohmann/json.hpp>

#include "IndexStore/IndexActivity.hpp"
#include "Services/Update/NullUpdateFramework.hpp"
#include "Services/Update/UpdateRelaunch.hpp"
#include "Update/AppUpdateCopy.hpp"
#include "State/VelmoraAppState.hpp"
#include "Update/AppUpdateSchedule.hpp"

namespace velmora {

namespace {

using namespace std::chrono_literals;

constexpr auto launchCheckDelay = 3s;
constexpr auto idleInstallInterval = 60s;

// Read in both directions, by kindName() and by kind(). UpdateTexts::phase parses the same names,
// so a changed name has to change wherever it is used. A case left out of the table would read as
// "idle".
const std::array<std::pair<AppUpdatePhase::Kind, const char*>, 7> kindNames{{
    {AppUpdatePhase::Kind::available, "available"},
    {AppUpdatePhase::Kind::downloading, "downloading"},
    {AppUpdatePhase::Kind::ready, "ready"},
    {AppUpdatePhase::Kind::failed, "failed"},
    {AppUpdatePhase::Kind::idle, "idle"},
    {AppUpdatePhase::Kind::checking, "checking"},
    {AppUpdatePhase::Kind::upToDate, "upToDate"},
}};

// Popups, tooltips and tool windows have other types and are turned away first. The state is
// tested beside the visibility so that a minimised window still counts.
bool countsAsWindow(const QWindow& window) {
    const auto type = window.type();
    if (type != Qt::Window && type != Qt::Dialog) return false;
    if (window.flags().testFlag(Qt::FramelessWindowHint)) return false;
    return window.isVisible() || window.windowStates().testFlag(Qt::WindowMinimized);
}

}  // namespace

UpdaterController::Services UpdaterController::system(QObject* context) {
    Services services;
    services.schedule = [context](std::chrono::milliseconds delay, std::function<void()> call) {
        return DelayedCall::bootTimer(context, delay, std::move(call));
    };
    services.now = [] { return std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now()); };
    services.defaults = UserDefaults::standard();
    services.currentBuild = UpdateRelaunch::currentBuild();
    // Holds back installIfIdle() until setIdleChecks() supplies the real answer.
    services.busy = [] { return true; };
    services.windowOpen = [] { return hasOpenWindow(QGuiApplication::topLevelWindows(), nullptr); };
    return services;
}

// A null framework is replaced by NullUpdateFramework, so framework_ is never null. The later
// initialisers read framework_ and not the parameter, which has been moved from by then; this
// relies on framework_ being declared before available_ and forwarder_.
UpdaterController::UpdaterController(std::shared_ptr<UpdateFramework> framework, Services services, QObject* parent)
    : QObject(parent),
      framework_(framework ? std::move(framework) : std::make_shared<NullUpdateFramework>()),
      services_(std::move(services)),
      available_(framework_->isConfigured()),
      forwarder_(framework_->errorDomain()) {
    forwarder_.setOnEvent([this](AppUpdateEvent event, UpdaterEventForwarder::InstallAction install) {
        // Queued even when the event already comes on the main thread, so handle() never runs
        // inside the framework's own call. Qt drops the queued call if this object is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this, event = std::move(event), install = std::move(install)] { handle(event, install); },
            Qt::QueuedConnection);
    });
}

UpdaterController::~UpdaterController() {
    // The handler goes first, since it captures this. The observation goes before the controller
    // because its callback reads the controller through a raw pointer.
    forwarder_.setOnEvent({});
    observation_.reset();
    controller_.reset();
}

UpdaterController& UpdaterController::shared() {
    // Lives as long as the process.
    static auto* controller = new UpdaterController(std::make_shared<NullUpdateFramework>(), system(nullptr));
    return *controller;
}

UpdaterController* UpdaterController::create(QQmlEngine*, QJSEngine*) {
    auto* controller = &shared();
    // Without this the QML engine could take ownership and delete the shared controller along with
    // itself.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

bool UpdaterController::hasOpenWindow(const QList<QWindow*>& windows, const QWindow* trayPanel) {
    for (const QWindow* window : windows) {
        // The tray panel is left out here because it is judged below by its visibility alone,
        // whatever its type or frame.
        if (window != nullptr && window != trayPanel && countsAsWindow(*window)) return true;
    }
    return trayPanel != nullptr && trayPanel->isVisible();
}

bool UpdaterController::indexBusy(VelmoraAppState* state) {
    return state == nullptr || IndexActivity::isBusy(state->store());
}

void UpdaterController::setIdleChecks(std::function<bool()> busy, std::function<bool()> windowOpen) {
    services_.busy = std::move(busy);
    services_.windowOpen = std::move(windowOpen);
}

void UpdaterController::setPhase(AppUpdatePhase value) {
    // An equal phase sends no signal, so bindings on the phase, version and banner properties are
    // not evaluated again for nothing.
    if (phase_ == value) return;
    phase_ = std::move(value);
    Q_EMIT phaseChanged();
}

void UpdaterController::setCanCheck(bool value) {
    if (canCheck_ == value) return;
    canCheck_ = value;
    Q_EMIT canCheckForUpdatesChanged();
}

void UpdaterController::setLastCheck(std::optional<Date> value) {
    if (lastCheck_ == value) return;
    lastCheck_ = value;
    Q_EMIT lastCheckChanged();
}

void UpdaterController::storeInstallsAutomatically(bool value) {
    if (installsAutomatically_ != value) {
        installsAutomatically_ = value;
        Q_EMIT installsAutomaticallyChanged();
    }
    // Passed on even when the value has not changed. The member starts as true, so a framework
    // that also reads true at start would otherwise never have its setting handed to the
    // forwarder.
    forwarder_.setAutomatic(installsAutomatically_);
}

QDateTime UpdaterController::lastCheckTime() const {
    if (!lastCheck_) return {};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(lastCheck_->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count(), Qt::UTC);
}

Date UpdaterController::now() const {
    if (services_.now) return services_.now();
    return std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now());
}

void UpdaterController::start() {
    started_ = true;
    // A second call stops here once a controller exists. If startController() gave null, a later
    // call tries again.
    if (!available_ || controller_) return;
    controller_ = framework_->startController(forwarder_);
    if (!controller_) return;
    storeInstallsAutomatically(controller_->automaticallyDownloads());
    setLastCheck(controller_->lastCheck());
    auto* framework = controller_.get();
    // The raw pointer stays valid because the observation is always dropped before the controller.
    // The flag is read on the calling thread and only its value crosses to the main thread. The
    // first call comes at once, which gives canCheck_ its initial value.
    observation_ = framework->observeCanCheck([this, framework] {
        const bool value = framework->canCheckForUpdates();
        QMetaObject::invokeMethod(this, [this, value] { setCanCheck(value); }, Qt::QueuedConnection);
    });
    if (services_.schedule) launchCheck_ = services_.schedule(launchCheckDelay, [this] { checkInBackground(); });
}

void UpdaterController::checkInBackground() {
    if (!controller_ || controller_->sessionInProgress()) return;
    // Shown before the framework answers; the outcome arrives later as queued events, which are
    // applied on top of this phase.
    setPhase(phase_.applying(AppUpdateEvent::checkStarted()));
    controller_->checkInBackground();
}

void UpdaterController::checkInteractively() {
    // The phase is not touched here; it moves only if the framework reports events for the check.
    if (controller_) controller_->checkForUpdates();
}

void UpdaterController::installUpdate() {
    // One button serves both banner actions: with a staged install it restarts into the update,
    // otherwise it opens the framework's check.
    if (installReady_) {
        // Copied: running it may replace the stored action.
        const auto install = installReady_;
        install();
        return;
    }
    checkInteractively();
}

void UpdaterController::setInstallsAutomatically(bool value) {
    if (!controller_) return;
    controller_->setAutomaticallyDownloads(value);
    // Reads the setting back, so a framework that refuses the change leaves the property at the
    // value really in force.
    storeInstallsAutomatically(controller_->automaticallyDownloads());
}

void UpdaterController::handle(const AppUpdateEvent& event, UpdaterEventForwarder::InstallAction install) {
    setPhase(phase_.applying(event));
    if (controller_) {
        // An empty answer does not erase a last check that is already known.
        if (const auto checked = controller_->lastCheck()) setLastCheck(checked);
    }
    if (event.kind != AppUpdateEvent::Kind::readyToInstall || !install) return;
    installReady_ = std::move(install);
    // Keeps the time of the first ready event. If another arrives 90 seconds later, its action
    // replaces the stored one, but the wait still counts from the first.
    if (!readySince_) readySince_ = now();
    armIdleInstall();
}

void UpdaterController::armIdleInstall() {
    // At most one timer is pending, so repeated ready events do not add tries.
    if (idleTimer_ || !services_.schedule) return;
    idleTimer_ = services_.schedule(idleInstallInterval, [this] {
        // Armed again at each firing, before the try (an install quits the
        // application); this call's handle goes, so nothing of it is read after.
        auto* self = this;
        // Has to come before arming, because armIdleInstall() returns at once while a handle is
        // held.
        self->idleTimer_.reset();
        self->armIdleInstall();
        self->installIfIdle();
    });
}

void UpdaterController::installIfIdle() {
    if (!installReady_) return;
    // A check that was never supplied counts as busy, or as an open window, so the install waits.
    const bool busy = services_.busy ? services_.busy() : true;
    const bool windowOpen = services_.windowOpen ? services_.windowOpen() : true;
    const auto at = now();
    // The timer starts with the first ready event, so the try at about 60 seconds is too early for
    // the 120-second wait and the one at about 120 seconds is the first that can pass. A refused
    // try changes nothing; the next firing asks again.
    if (!AppUpdateSchedule::shouldInstallNow(installsAutomatically_, readySince_, at, windowOpen, busy)) return;
    // Written before the install, which quits the application; UpdateRelaunch::detect reads the
    // marks at the next launch. installUpdate() writes none, so a restart the user asked for is
    // not marked as hidden.
    if (services_.defaults) {
        try {
            services_.defaults->setDate(UpdateRelaunch::hiddenAtKey,
                                        std::chrono::time_point_cast<std::chrono::milliseconds>(at));
            services_.defaults->set(UpdateRelaunch::hiddenBuildKey, services_.currentBuild);
        } catch (const std::filesystem::filesystem_error&) {
            // Without the marks the new version comes back with its windows: still installed.
        }
    }
    // Copied for the same reason as in installUpdate().
    const auto install = installReady_;
    install();
}

QString UpdaterController::kindName(AppUpdatePhase::Kind kind) {
    for (const auto& [each, name] : kindNames) {
        if (each == kind) return QString::fromLatin1(name);
    }
    return QStringLiteral("idle");
}

// The name must match exactly. Unlike kindName(), which falls back to "idle", this reports an
// unknown name as empty and leaves the choice to the caller.
std::optional<AppUpdatePhase::Kind> UpdaterController::kind(const QString& name) {
    for (const auto& [each, text] : kindNames) {
        if (name == QLatin1String(text)) return each;
    }
    return std::nullopt;
}

QString UpdaterController::phaseVersion() const {
    return QString::fromStdString(phase_.pendingVersion().value_or(std::string()));
}

QString UpdaterController::failureMessage() const {
    // The message is shown for a failed phase only, whatever the field holds in the others.
    return phase_.kind == AppUpdatePhase::Kind::failed ? QString::fromStdString(phase_.message) : QString();
}

QString UpdaterController::bannerTitle() const {
    // Asks for the short form, without the application's name; no title becomes an empty string.
    return QString::fromStdString(AppUpdateCopy::bannerTitle(phase_, true).value_or(std::string()));
}

QString UpdaterController::bannerAction() const {
    return QString::fromStdString(AppUpdateCopy::bannerAction(phase_).value_or(std::string()));
}

}  // namespace velmora
