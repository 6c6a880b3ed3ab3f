// A real update controller for the update views, over a test framework:
// configured for updates or not, with the framework's last check and its
// automatic-install setting (which can refuse a change), phases set as the
// framework's events would set them, an update staged for install whose
// install only records, and what the views asked of the controller. Changing
// `available` or `lastCheck`, or reset(), makes a new controller (the first
// is read when the controller starts); the phase carries over, except on
// reset(). Registered as "UpdaterWorld".
#pragma once

#include <memory>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

Q_MOC_INCLUDE("Services/Update/UpdaterController.hpp")

namespace velmora {
class UpdaterController;
}

namespace velmora::test {

class FakeUpdateFramework;

class UpdaterWorld : public QObject {
    Q_OBJECT
    Q_PROPERTY(velmora::UpdaterController* updater READ updater NOTIFY updaterChanged)
    Q_PROPERTY(bool available READ available WRITE setAvailable NOTIFY updaterChanged)
    // Invalid for none.
    Q_PROPERTY(QDateTime lastCheck READ lastCheck WRITE setLastCheck NOTIFY updaterChanged)
    Q_PROPERTY(bool refusesChanges READ refusesChanges WRITE setRefusesChanges NOTIFY refusesChangesChanged)
    // Oldest first: "check" (a silent check), "interactive" (a check in the
    // framework's own windows) and "install" (the staged update's install).
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)

public:
    explicit UpdaterWorld(QObject* parent = nullptr);
    ~UpdaterWorld() override;

    UpdaterController* updater() const { return updater_; }
    bool available() const;
    void setAvailable(bool available);
    QDateTime lastCheck() const;
    void setLastCheck(const QDateTime& value);
    bool refusesChanges() const;
    void setRefusesChanges(bool refuses);
    QStringList calls() const { return calls_; }

    // The phase by its name ("idle", "checking", "available", …), with the
    // version of an update and the message of a failure.
    Q_INVOKABLE void setPhase(const QString& name, const QString& version = {}, const QString& message = {});
    // The framework staged an update of `version` to install: the phase is ready at once.
    Q_INVOKABLE void stageUpdate(const QString& version);
    // A new idle controller, automatic installs on, and no calls.
    Q_INVOKABLE void reset();

Q_SIGNALS:
    void updaterChanged();
    void refusesChangesChanged();
    void callsChanged();

private:
    void rebuild(bool keepPhase);
    void record(const QString& call);

    std::shared_ptr<FakeUpdateFramework> framework_;
    UpdaterController* updater_ = nullptr;
    QStringList calls_;
};

}  // namespace velmora::test
