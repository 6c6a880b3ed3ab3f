#include "KeySheetWorld.hpp"

#include "../DelayedCallClock.hpp"
#include "AskAnswers/AnswerLadderState.hpp"
#include "Features/AgentAccess/APIKeySettings.hpp"
#include "Features/AgentAccess/LadderStepRules.hpp"
#include "Platform/SecretStore.hpp"
#include <nlohmann/json.hpp>

#include "Platform/UserDefaults.hpp"

namespace velmora::test {

// One item in memory, failing on request.
class MemorySecretStore final : public SecretStore {
public:
    Read read() const override {
        if (failWith != 0) return Failure{failWith};
        return item;
    }
    std::optional<Failure> write(const std::string& secret) const override {
        if (failWith != 0) return Failure{failWith};
        ++writes;
        item = secret;
        return std::nullopt;
    }
    std::optional<Failure> remove() const override {
        if (failWith != 0) return Failure{failWith};
        item.reset();
        return std::nullopt;
    }
    std::string placeName() const override { return "In the keyring"; }

    mutable std::optional<std::string> item;
    mutable int writes = 0;
    int failWith = 0;
};

namespace {

std::string defaultsPath(const QTemporaryDir& dir) {
    return (dir.path() + QStringLiteral("/defaults.json")).toStdString();
}

}  // namespace

KeySheetWorld::KeySheetWorld(QObject* parent)
    : QObject(parent), store_(std::make_shared<MemorySecretStore>()), clock_(std::make_unique<TestClock>()) {
    remake();
}

KeySheetWorld::~KeySheetWorld() = default;

void KeySheetWorld::remake() {
    auto next = std::make_unique<APIKeySettings>(UserDefaults(defaultsPath(dir_)), store_);
    connect(next.get(), &APIKeySettings::changed, this, &KeySheetWorld::changed);
    settings_ = std::move(next);
    Q_EMIT settingsChanged();
    Q_EMIT changed();
}

QObject* KeySheetWorld::settings() const {
    return settings_.get();
}

int KeySheetWorld::writes() const {
    return store_->writes;
}

bool KeySheetWorld::enabledInFile() const {
    return UserDefaults(defaultsPath(dir_)).flag(APIKeySettings::enabledKey);
}

void KeySheetWorld::storeAndRestart(const QString& text, bool enabled) {
    store_->item = text.isEmpty() ? std::nullopt : std::optional(text.toStdString());
    UserDefaults(defaultsPath(dir_)).set(APIKeySettings::enabledKey, enabled);
    remake();
}

void KeySheetWorld::failWith(int code) {
    store_->failWith = code;
}

QString KeySheetWorld::keyOf(int count) {
    return QStringLiteral("sk-ant-") + QString(count, QLatin1Char('a'));
}

QVariantList KeySheetWorld::steps(const QString& model, bool client, bool enabled, bool stored, bool macOS) const {
    const auto state = FoundationModelStates::fromRaw(model.toStdString()).value_or(FoundationModelState::deviceNotEligible);
    std::vector<AgentClientID> clients;
    if (client) clients.push_back(AgentClientID::cursor);
    const AnswerLadderState ladder(state, clients, enabled, stored);
    return LadderStepRules::steps(ladder, macOS ? PlatformWords::macOS() : PlatformWords::system());
}

void KeySheetWorld::setAvailability(const QString& raw) {
    availability_ = FoundationModelStates::fromRaw(raw.toStdString()).value_or(availability_);
}

void KeySheetWorld::setFreeBytes(double bytes) {
    freeBytes_ = bytes < 0 ? std::nullopt : std::optional(static_cast<std::int64_t>(bytes));
}

void KeySheetWorld::advance(int milliseconds) {
    clock_->advance(std::chrono::milliseconds(milliseconds));
}

int KeySheetWorld::pendingPolls() const {
    return static_cast<int>(clock_->alive());
}

AppleIntelligenceSetupModel::Environment KeySheetWorld::environment(QObject*) {
    AppleIntelligenceSetupModel::Environment environment;
    environment.availability = [this] {
        ++availabilityReads_;
        Q_EMIT changed();
        return availability_;
    };
    environment.freeBytes = [this] { return freeBytes_; };
    environment.schedule = clock_->schedule();
    environment.openURL = [this](const std::string& url) {
        opened_ << QString::fromStdString(url);
        Q_EMIT changed();
    };
    environment.words = macWords_ ? &PlatformWords::macOS() : &PlatformWords::system();
    return environment;
}

}  // namespace velmora::test
