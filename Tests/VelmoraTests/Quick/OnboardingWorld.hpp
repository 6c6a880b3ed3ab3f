// The welcome guide for the views: a controller over a temporary defaults
// file and no environment, with every step or this platform's, the stand-in
// application state, what the defaults file holds, and the access page's
// poller on a scripted probe and a test clock, and a welcome tour on a test
// clock of its own. Registered as "OnboardingWorld".
#pragma once

#include <memory>

#include <QObject>
#include <QTemporaryDir>
#include <QThreadPool>

#include "Platform/UserDefaults.hpp"

Q_MOC_INCLUDE("Features/Onboarding/WelcomeTourState.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {
class FullDiskAccessPoller;
class OnboardingController;
class VelmoraAppState;
class WelcomeTourState;
}

namespace velmora::test {

class GuideAppState;
class TestClock;

class OnboardingWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* controller READ controllerObject NOTIFY controllerChanged)
    Q_PROPERTY(velmora::VelmoraAppState* state READ stateObject CONSTANT)
    // The completion flag as stored.
    Q_PROPERTY(bool completed READ completed NOTIFY controllerChanged)
    Q_PROPERTY(velmora::WelcomeTourState* tour READ tour CONSTANT)

public:
    explicit OnboardingWorld(QObject* parent = nullptr);
    ~OnboardingWorld() override;

    QObject* controllerObject() const;
    VelmoraAppState* stateObject() const;
    bool completed() const;
    WelcomeTourState* tour() const { return tour_.get(); }

    // A new controller as a start makes it, with every step or this platform's.
    Q_INVOKABLE void start(bool everyStep);
    // Whether the guide would show at the next start.
    Q_INVOKABLE bool showsAtNextStart() const;
    // Texts in the macOS words.
    Q_INVOKABLE void useMacWords();
    Q_INVOKABLE void setRoots(const QStringList& roots);
    // The last probe result: "granted", "denied", "unknown" or "" for none.
    Q_INVOKABLE void setAccess(const QString& status);
    // Polls the access while the page shows, on a probe answering `answers`
    // in turn (the last one repeats) and on a clock moved by `advance`.
    Q_INVOKABLE void probeWith(const QStringList& answers);
    Q_INVOKABLE void advance(int milliseconds);
    // How many probes ran.
    Q_INVOKABLE int probes() const { return probes_; }
    // Moves the tour's clock on; the seconds it reads now.
    Q_INVOKABLE void advanceTour(int milliseconds);
    Q_INVOKABLE double tourSeconds() const;

Q_SIGNALS:
    void controllerChanged();

private:
    QTemporaryDir dir_;
    UserDefaults defaults_;
    std::unique_ptr<OnboardingController> controller_;
    QThreadPool pool_;
    std::unique_ptr<GuideAppState> state_;
    std::unique_ptr<TestClock> clock_;
    QStringList answers_;
    int probes_ = 0;
    std::unique_ptr<FullDiskAccessPoller> poller_;
    std::unique_ptr<TestClock> tourClock_;
    std::unique_ptr<WelcomeTourState> tour_;
};

}  // namespace velmora::test
