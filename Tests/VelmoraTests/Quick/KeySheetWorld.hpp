// The API key's settings over a temporary defaults file and an in-memory
// store that can be made to fail, the answer ladder's steps for a chosen
// state, and the setup popover's environment on a clock the test moves, for
// the ladder's and the key sheet's view tests and the gallery. Registered as
// "KeySheetWorld".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include "Features/AgentAccess/AppleIntelligenceSetupModel.hpp"

namespace velmora {
class APIKeySettings;
}

namespace velmora::test {

class TestClock;
class MemorySecretStore;

class KeySheetWorld : public QObject, public AppleIntelligenceSetupModel::EnvironmentSource {
    Q_OBJECT
    Q_PROPERTY(QObject* settings READ settings NOTIFY settingsChanged)
    Q_PROPERTY(int writes READ writes NOTIFY changed)
    Q_PROPERTY(bool enabledInFile READ enabledInFile NOTIFY changed)
    Q_PROPERTY(QStringList openedURLs READ openedURLs NOTIFY changed)
    Q_PROPERTY(int availabilityReads READ availabilityReads NOTIFY changed)

public:
    explicit KeySheetWorld(QObject* parent = nullptr);
    ~KeySheetWorld() override;

    QObject* settings() const;
    int writes() const;
    bool enabledInFile() const;
    QStringList openedURLs() const { return opened_; }
    int availabilityReads() const { return availabilityReads_; }

    // The store holds this text (a key or a subscription token) and the
    // settings are made again over it, as at the next start.
    Q_INVOKABLE void storeAndRestart(const QString& text, bool enabled);
    // Every store call fails with this number from now on (0: none fails).
    Q_INVOKABLE void failWith(int code);
    // "sk-ant-" and then `count` more characters.
    Q_INVOKABLE static QString keyOf(int count);

    // The ladder's steps: the on-device model's state (raw value), whether a
    // hand-off client is connected, the key's switch and whether one is
    // stored, with the macOS words when `macOS`.
    Q_INVOKABLE QVariantList steps(const QString& model, bool client, bool enabled, bool stored, bool macOS) const;

    // The setup popover's environment: the model's state it reads next, the
    // free space it measures (negative: cannot be read), the macOS words.
    Q_INVOKABLE void setAvailability(const QString& raw);
    Q_INVOKABLE void setFreeBytes(double bytes);
    Q_INVOKABLE void setMacWords(bool macOS) { macWords_ = macOS; }
    Q_INVOKABLE void advance(int milliseconds);
    Q_INVOKABLE int pendingPolls() const;

    AppleIntelligenceSetupModel::Environment environment(QObject* context) override;

Q_SIGNALS:
    void changed();
    void settingsChanged();

private:
    void remake();

    QTemporaryDir dir_;
    std::shared_ptr<MemorySecretStore> store_;
    std::unique_ptr<APIKeySettings> settings_;
    std::unique_ptr<TestClock> clock_;
    FoundationModelState availability_ = FoundationModelState::modelNotReady;
    std::optional<std::int64_t> freeBytes_;
    bool macWords_ = true;
    int availabilityReads_ = 0;
    QStringList opened_;
};

}  // namespace velmora::test
