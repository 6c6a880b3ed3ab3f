// The welcome guide for the views: a controller over a temporary defaults
// file and no environment, with every step or this platform's, the stand-in
// application state, and what the defaults file holds. Registered as
// "OnboardingWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>

#include "Platform/UserDefaults.hpp"

namespace velmora {
class OnboardingController;
}

namespace velmora::test {

class GuideAppState;

class OnboardingWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* controller READ controllerObject NOTIFY controllerChanged)
    Q_PROPERTY(QObject* state READ stateObject CONSTANT)
    // The completion flag as stored.
    Q_PROPERTY(bool completed READ completed NOTIFY controllerChanged)

public:
    explicit OnboardingWorld(QObject* parent = nullptr);
    ~OnboardingWorld() override;

    QObject* controllerObject() const;
    QObject* stateObject() const;
    bool completed() const;

    // A new controller as a start makes it, with every step or this platform's.
    Q_INVOKABLE void start(bool everyStep);
    // Whether the guide would show at the next start.
    Q_INVOKABLE bool showsAtNextStart() const;
    // Texts in the macOS words.
    Q_INVOKABLE void useMacWords();
    Q_INVOKABLE void setRoots(const QStringList& roots);
    // The last probe result: "granted", "denied", "unknown" or "" for none.
    Q_INVOKABLE void setAccess(const QString& status);

Q_SIGNALS:
    void controllerChanged();

private:
    QTemporaryDir dir_;
    UserDefaults defaults_;
    std::unique_ptr<OnboardingController> controller_;
    GuideAppState* state_;
};

}  // namespace velmora::test
