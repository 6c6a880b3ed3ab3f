// The update views' world.
#include "UpdaterWorld.hpp"

#include <chrono>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QEvent>

#include "../Services/Update/FakeUpdateFramework.hpp"
#include "Services/Update/UpdaterController.hpp"

namespace velmora::test {

namespace {

// An unknown name falls back to idle. The version is kept only for available, downloading and
// ready, and the message only for failed, so "ready" with "2.0" and "x" keeps 2.0 and ignores x.
AppUpdatePhase phaseOf(const QString& name, const QString& version, const QString& message) {
    const auto kind = UpdaterController::kind(name).value_or(AppUpdatePhase::Kind::idle);
    AppUpdatePhase phase;
    phase.kind = kind;
    if (kind == AppUpdatePhase::Kind::failed) {
        phase.message = message.toStdString();
    } else if (kind == AppUpdatePhase::Kind::available || kind == AppUpdatePhase::Kind::downloading ||
               kind == AppUpdatePhase::Kind::ready) {
        phase.version = version.toStdString();
    }
    return phase;
}

}  // namespace

UpdaterWorld::UpdaterWorld(QObject* parent)
    : QObject(parent), framework_(std::make_shared<FakeUpdateFramework>()) {
    // Set before the first rebuild, so that a check made while the controller starts can already
    // be recorded.
    framework_->state->checked = [this](const char* call) { record(QString::fromLatin1(call)); };
    rebuild(false);
}

// The controller is a child of this object, so it is deleted only after calls_ is gone, and it
// shares the framework. Clearing the callback keeps a late call from reaching a half-destroyed
// world.
UpdaterWorld::~UpdaterWorld() { framework_->state->checked = {}; }

bool UpdaterWorld::available() const { return framework_->configured; }

void UpdaterWorld::setAvailable(bool available) {
    if (available == framework_->configured) return;
    framework_->configured = available;
    rebuild(true);
}

QDateTime UpdaterWorld::lastCheck() const {
    const auto& last = framework_->state->lastCheck;
    if (!last) return {};
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(last->time_since_epoch());
    return QDateTime::fromMSecsSinceEpoch(ms.count(), Qt::UTC);
}

void UpdaterWorld::setLastCheck(const QDateTime& value) {
    std::optional<Date> next;
    // An invalid time leaves the optional empty, which clears the last check; clearing it twice
    // compares equal below and keeps the controller.
    if (value.isValid()) {
        const std::chrono::milliseconds since{value.toMSecsSinceEpoch()};
        next = Date{std::chrono::duration_cast<Date::duration>(since)};
    }
    if (next == framework_->state->lastCheck) return;
    framework_->state->lastCheck = next;
    rebuild(true);
}

bool UpdaterWorld::refusesChanges() const { return framework_->state->refusesAutomaticChange; }

void UpdaterWorld::setRefusesChanges(bool refuses) {
    // The flag is changed in place in the framework's state, so the controller and its phase stay.
    if (refuses == framework_->state->refusesAutomaticChange) return;
    framework_->state->refusesAutomaticChange = refuses;
    Q_EMIT refusesChangesChanged();
}

void UpdaterWorld::setPhase(const QString& name, const QString& version, const QString& message) {
    updater_->setPhase(phaseOf(name, version, message));
}

void UpdaterWorld::stageUpdate(const QString& version) {
    // Without updates no framework controller runs to stage anything.
    if (framework_->events == nullptr) return;
    framework_->events->willInstallUpdateOnQuit(version.toStdString(),
                                                [this] { record(QStringLiteral("install")); });
    // The event comes to the controller as a queued call: taken in now.
    QCoreApplication::sendPostedEvents(updater_, QEvent::MetaCall);
}

// The framework's state is put back and the calls are cleared before the rebuild, so the new
// controller starts from them and anything recorded during its start stays listed. Availability
// and the last check are kept.
void UpdaterWorld::reset() {
    framework_->state->automatic = true;
    framework_->state->refusesAutomaticChange = false;
    calls_.clear();
    Q_EMIT refusesChangesChanged();
    Q_EMIT callsChanged();
    rebuild(false);
}

// The previous controller lives until after updaterChanged, so bindings can move to the new one
// first; deleteLater then removes it from the event loop, not under a caller still inside it.
void UpdaterWorld::rebuild(bool keepPhase) {
    UpdaterController* previous = updater_;
    // The forwarder of the controller that goes; the new one's once it starts the framework.
    framework_->events = nullptr;
    UpdaterController::Services services;
    services.now = [] { return Date{std::chrono::seconds{1'800'000'000}}; };
    updater_ = new UpdaterController(framework_, std::move(services), this);
    updater_->start();
    // Carried over after start(), so it replaces whatever phase starting left.
    if (keepPhase && previous != nullptr) updater_->setPhase(previous->phase());
    Q_EMIT updaterChanged();
    if (previous != nullptr) previous->deleteLater();
}

void UpdaterWorld::record(const QString& call) {
    calls_.append(call);
    Q_EMIT callsChanged();
}

}  // namespace velmora::test
