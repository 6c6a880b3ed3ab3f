// The application's update controller. Linux builds carry no update feed
// (distribution packages update the application): the controller is made
// unavailable, start() does nothing and no check ever runs, so the phase
// stays idle. The views still read it, so that a build with a feed needs no
// other view. Main thread only; the phase notifies only on a real change.
#pragma once

#include <optional>
#include <string>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "Update/AppUpdatePhase.hpp"

class QJSEngine;
class QQmlEngine;

namespace velmora {

class UpdaterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isAvailable READ isAvailable CONSTANT)
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY phaseChanged)
    Q_PROPERTY(QString bannerAction READ bannerAction NOTIFY phaseChanged)

public:
    // `available`: the build has an update feed and a signing key.
    explicit UpdaterController(bool available, QObject* parent = nullptr);
    static UpdaterController& shared();
    // The QML singleton is the shared controller.
    static UpdaterController* create(QQmlEngine*, QJSEngine*);

    bool isAvailable() const { return available_; }
    const AppUpdatePhase& phase() const { return phase_; }
    void setPhase(AppUpdatePhase value);

    // Starts the update framework; there is none on Linux.
    void start() { started_ = true; }
    bool started() const { return started_; }

    // Asks for a check in the background unless the framework is not running
    // or a check is already under way; the outcome arrives as a new phase.
    Q_INVOKABLE void checkInBackground();
    // The banner's action (install or restart); nothing without a framework.
    Q_INVOKABLE void performBannerAction() {}

    // The phase's case as the views name it: "available", "downloading",
    // "ready", "failed", "idle", "checking", "upToDate".
    static QString kindName(AppUpdatePhase::Kind kind);
    static std::optional<AppUpdatePhase::Kind> kind(const QString& name);
    QString phaseName() const { return kindName(phase_.kind); }
    // The short banner's title and action; empty when the phase has none.
    QString bannerTitle() const;
    QString bannerAction() const;

Q_SIGNALS:
    void phaseChanged();

private:
    // Whether the update framework runs and whether it is busy with an update
    // cycle: never on Linux.
    bool frameworkRunning() const { return false; }

    bool available_ = false;
    bool started_ = false;
    AppUpdatePhase phase_;
};

}  // namespace velmora
