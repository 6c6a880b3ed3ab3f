/*
 * Drives a setup popover from one current state, announced through the single changed() signal.
 * setState() seeds it, start() measures the disk and arms a one-shot call, and each call reads the
 * availability and arms the next until the model is available or stop() drops the handle. pending_
 * both owns the waiting call and serves as the polling flag. Set a custom environment before
 * start() or checkAgain(), or those install the system's.
 */
#include "Features/AgentAccess/AppleIntelligenceSetupModel.hpp"

#include <QDesktopServices>
#include <QMetaObject>
#include <QUrl>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "State/VelmoraAI.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

namespace {

// Works before start() too, since words has a default while the environment's functions begin
// empty.
QString text(const AppleIntelligenceSetupModel::Environment& environment, const std::string& macText) {
    return QString::fromStdString(environment.words->adapt(macText));
}

}  // namespace

AppleIntelligenceSetupModel::AppleIntelligenceSetupModel(QObject* parent) : QObject(parent) {}

AppleIntelligenceSetupModel::~AppleIntelligenceSetupModel() = default;

AppleIntelligenceSetupModel::Environment AppleIntelligenceSetupModel::system(QObject* context) {
    Environment environment;
    environment.availability = [] { return AIAvailabilities::foundationModelState(VelmoraAI::availability()); };
    environment.freeBytes = []() -> std::optional<std::int64_t> {
        if (const auto capacity = VolumeCapacity::current("/")) return capacity->availableBytes;
        return std::nullopt;
    };
    environment.schedule = [context](std::chrono::milliseconds delay, std::function<void()> call) {
        return DelayedCall::timer(context, delay, std::move(call));
    };
    environment.openURL = [](const std::string& url) { QDesktopServices::openUrl(QUrl(QString::fromStdString(url))); };
    return environment;
}

void AppleIntelligenceSetupModel::setEnvironment(Environment environment) {
    environment_ = std::move(environment);
}

void AppleIntelligenceSetupModel::setEnvironmentSource(QObject* source) {
    if (source_ == source) return;
    source_ = source;
    // EnvironmentSource is not a QObject, so this casts across to the second base; an object
    // without it leaves the environment as it was.
    if (auto* given = dynamic_cast<EnvironmentSource*>(source)) setEnvironment(given->environment(this));
    Q_EMIT changed();
}

QString AppleIntelligenceSetupModel::state() const {
    const auto raw = FoundationModelStates::rawValue(opened_);
    return QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size()));
}

// An unknown raw value is ignored. opened_ keeps the seeded value for state(), while later
// readings move only current_.
void AppleIntelligenceSetupModel::setState(const QString& raw) {
    const auto parsed = FoundationModelStates::fromRaw(raw.toStdString());
    if (!parsed) return;
    opened_ = *parsed;
    setCurrent(*parsed);
}

void AppleIntelligenceSetupModel::setCurrent(FoundationModelState state) {
    if (current_ == state) return;
    current_ = state;
    // A manual check can find the model available while a poll still waits; dropping it before the
    // signal lets listeners read polling as false.
    if (available()) pending_.reset();
    Q_EMIT changed();
}

QString AppleIntelligenceSetupModel::heading() const {
    if (available()) return text(environment_, "Apple Intelligence is ready");
    if (current_ == FoundationModelState::appleIntelligenceOff) return text(environment_, "Apple Intelligence is off");
    // Every state other than available and appleIntelligenceOff ends here.
    return text(environment_, "macOS is preparing Apple Intelligence");
}

QString AppleIntelligenceSetupModel::headingSymbol() const {
    return available() ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("hourglass");
}

QString AppleIntelligenceSetupModel::explanation() const {
    return text(environment_, L10n::tr("macOS downloads and prepares this model in the background and does not "
                                       "share its progress with apps."));
}

QStringList AppleIntelligenceSetupModel::checklist() const {
    std::string freeLine = "At least 7 GB free";
    // Without a reading the line stays "At least 7 GB free", with no amount in brackets.
    if (freeBytes_) freeLine += " (" + ByteUnits::format(*freeBytes_, " ") + " free now)";
    return {text(environment_, "Apple Intelligence is turned on in System Settings"),
            text(environment_, "Mac is plugged in and on Wi-Fi"), QString::fromStdString(freeLine),
            text(environment_, "Mac language and Siri language are the same supported language")};
}

void AppleIntelligenceSetupModel::start() {
    // An empty availability function means no environment was given.
    if (!environment_.availability) environment_ = system(this);
    freeBytes_ = environment_.freeBytes();
    Q_EMIT changed();
    schedulePoll();
}

void AppleIntelligenceSetupModel::stop() {
    if (!pending_) return;
    pending_.reset();
    Q_EMIT changed();
}

void AppleIntelligenceSetupModel::schedulePoll() {
    if (available()) {
        pending_.reset();
        return;
    }
    // The first reading comes one interval after start(), at 10 s, then 20 s and so on; until then
    // the seeded state shows.
    pending_ = environment_.schedule(pollInterval, [this] {
        // The handle whose call this is goes once the call has returned.
        std::shared_ptr<DelayedCall> finished(std::move(pending_));
        // Assigning a new handle to pending_ inside the call would otherwise destroy the closure
        // still running; the queued empty call keeps the old one alive until the event loop is
        // reached again.
        QMetaObject::invokeMethod(this, [finished] {}, Qt::QueuedConnection);
        setCurrent(environment_.availability());
        schedulePoll();
        Q_EMIT changed();
    });
}

void AppleIntelligenceSetupModel::checkAgain() {
    if (!environment_.availability) environment_ = system(this);
    setCurrent(environment_.availability());
}

void AppleIntelligenceSetupModel::openSettings() {
    if (!environment_.openURL) environment_ = system(this);
    environment_.openURL(settingsURL);
}

}  // namespace velmora
