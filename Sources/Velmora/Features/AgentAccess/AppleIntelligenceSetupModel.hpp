// What the on-device model's setup popover shows while it is open: its
// heading from the model's current state, the guidance lines with the free
// space measured once per opening, and a reading of the model's state every
// 10 s until it is available (then the polling stops). "Check again" reads
// it at once. The availability, the free space, the clock and the settings
// link come from `Environment` (the system's, or a test's). GUI thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "Model/PlatformWords.hpp"
#include "Platform/FoundationModelState.hpp"
#include "State/DelayedCall.hpp"

namespace velmora {

class AppleIntelligenceSetupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The state's raw value ("modelNotReady") when the popover opened.
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY changed)
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QString headingSymbol READ headingSymbol NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(QStringList checklist READ checklist NOTIFY changed)
    Q_PROPERTY(bool polling READ polling NOTIFY changed)
    // An object that is also an EnvironmentSource (a test's); the system's when empty.
    Q_PROPERTY(QObject* environmentSource READ environmentSource WRITE setEnvironmentSource NOTIFY changed)

public:
    static constexpr std::chrono::seconds pollInterval{10};

    struct Environment {
        std::function<FoundationModelState()> availability;
        // Bytes available on the system volume; none when it cannot be read.
        std::function<std::optional<std::int64_t>()> freeBytes;
        DelayedCall::Schedule schedule;
        std::function<void(const std::string&)> openURL;
        const PlatformWords* words = &PlatformWords::system();
    };
    // Gives the environment a model takes when it starts.
    class EnvironmentSource {
    public:
        virtual ~EnvironmentSource() = default;
        virtual Environment environment(QObject* context) = 0;
    };
    static constexpr const char* settingsURL = "x-apple.systempreferences:com.apple.Siri-Settings.extension";

    explicit AppleIntelligenceSetupModel(QObject* parent = nullptr);
    ~AppleIntelligenceSetupModel() override;
    // The running system's: the on-device model, the volume of "/", a timer.
    static Environment system(QObject* context);
    void setEnvironment(Environment environment);
    QObject* environmentSource() const { return source_; }
    void setEnvironmentSource(QObject* source);

    QString state() const;
    void setState(const QString& raw);
    bool available() const { return current_ == FoundationModelState::available; }
    QString heading() const;
    QString headingSymbol() const;
    QString explanation() const;
    QStringList checklist() const;
    bool polling() const { return pending_ != nullptr; }
    std::optional<std::int64_t> freeBytes() const { return freeBytes_; }

    // The popover opened: the free space is measured and the polling starts.
    Q_INVOKABLE void start();
    // The popover closed: the polling stops.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void checkAgain();
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();

private:
    void schedulePoll();
    void setCurrent(FoundationModelState state);

    QObject* source_ = nullptr;
    Environment environment_;
    FoundationModelState opened_ = FoundationModelState::modelNotReady;
    FoundationModelState current_ = FoundationModelState::modelNotReady;
    std::optional<std::int64_t> freeBytes_;
    std::unique_ptr<DelayedCall> pending_;
};

}  // namespace velmora
