// The one update controller of the process.
#include "Services/Update/UpdaterController.hpp"

#include <array>
#include <utility>

#include <QQmlEngine>

#include "Update/AppUpdateCopy.hpp"

namespace velmora {

namespace {

const std::array<std::pair<AppUpdatePhase::Kind, const char*>, 7> kindNames{{
    {AppUpdatePhase::Kind::available, "available"},
    {AppUpdatePhase::Kind::downloading, "downloading"},
    {AppUpdatePhase::Kind::ready, "ready"},
    {AppUpdatePhase::Kind::failed, "failed"},
    {AppUpdatePhase::Kind::idle, "idle"},
    {AppUpdatePhase::Kind::checking, "checking"},
    {AppUpdatePhase::Kind::upToDate, "upToDate"},
}};

}  // namespace

UpdaterController::UpdaterController(bool available, QObject* parent) : QObject(parent), available_(available) {}

UpdaterController& UpdaterController::shared() {
    // No feed on Linux: every update feature stays off.
    static UpdaterController* controller = new UpdaterController(false);  // lives as long as the process
    return *controller;
}

UpdaterController* UpdaterController::create(QQmlEngine*, QJSEngine*) {
    auto* controller = &shared();
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void UpdaterController::setPhase(AppUpdatePhase value) {
    if (phase_ == value) return;
    phase_ = std::move(value);
    Q_EMIT phaseChanged();
}

void UpdaterController::checkInBackground() {
    if (!frameworkRunning()) return;
    setPhase(phase_.applying(AppUpdateEvent::checkStarted()));
}

QString UpdaterController::kindName(AppUpdatePhase::Kind kind) {
    for (const auto& [each, name] : kindNames) {
        if (each == kind) return QString::fromLatin1(name);
    }
    return QStringLiteral("idle");
}

std::optional<AppUpdatePhase::Kind> UpdaterController::kind(const QString& name) {
    for (const auto& [each, text] : kindNames) {
        if (name == QLatin1String(text)) return each;
    }
    return std::nullopt;
}

QString UpdaterController::bannerTitle() const {
    return QString::fromStdString(AppUpdateCopy::bannerTitle(phase_, true).value_or(std::string()));
}

QString UpdaterController::bannerAction() const {
    return QString::fromStdString(AppUpdateCopy::bannerAction(phase_).value_or(std::string()));
}

}  // namespace velmora
