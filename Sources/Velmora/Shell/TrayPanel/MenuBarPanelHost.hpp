// The tray panel's one link to the rest of the application: it condenses the
// state, the disk watch, the watch rules and the updater into the panel's
// value, rebuilt whenever one of them changes (and when a just-finished scan
// turns two minutes old), and turns the panel's buttons into actions.
// Main thread only.
#pragma once

#include <functional>
#include <memory>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariant>

#include "Model/Date.hpp"
#include "Shell/TrayPanel/MenuBarPanelActions.hpp"
#include "Shell/TrayPanel/MenuBarPanelData.hpp"

Q_MOC_INCLUDE("State/LiveScanProgress.hpp")

namespace velmora {

class DelayedCall;
class LiveScanProgress;

class MenuBarPanelHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tray panel's host is the application's.")
    Q_PROPERTY(QVariant data READ dataValue NOTIFY dataChanged)
    // The running scan's progress (the state's live scan).
    Q_PROPERTY(velmora::LiveScanProgress* live READ live CONSTANT)

public:
    MenuBarPanelHost(VelmoraAppState& state, DiskWatchController& watch,
                     MenuBarPanelActions::Services services, QObject* parent = nullptr);
    ~MenuBarPanelHost() override;

    const MenuBarPanelData& data() const { return data_; }
    QVariant dataValue() const { return QVariant::fromValue(data_); }
    LiveScanProgress* live() const;
    const MenuBarPanelActions& actions() const { return actions_; }

    // The panel came on screen or its window became active: the volume's
    // figures are read again and the disk watch reloads its series and events.
    Q_INVOKABLE void refresh();

    Q_INVOKABLE void quickScan() { actions_.quickScan(); }
    Q_INVOKABLE void openApp() { actions_.openApp(); }
    Q_INVOKABLE void reviewReclaim() { actions_.reviewReclaim(); }
    Q_INVOKABLE void openUnused() { actions_.openUnused(); }
    Q_INVOKABLE void adjustFloor() { actions_.adjustFloor(); }
    // An undefined or null id opens the Time Range without an event.
    Q_INVOKABLE void openEvent(const QVariant& eventId);
    Q_INVOKABLE void reviewRule(const QString& source) { actions_.reviewRule(source.toStdString()); }
    Q_INVOKABLE void openSettings() { actions_.openSettings(); }
    Q_INVOKABLE void stopWatching() { actions_.stopWatching(); }
    Q_INVOKABLE void checkForUpdates() { actions_.checkForUpdates(); }
    Q_INVOKABLE void installUpdate() { actions_.installUpdate(); }
    Q_INVOKABLE void quit() { actions_.quit(); }

Q_SIGNALS:
    void dataChanged();

private:
    void rebuild();

    VelmoraAppState& state_;
    DiskWatchController& watch_;
    UpdaterController& updater_;
    MenuBarPanelActions actions_;
    MenuBarPanelData data_;
    // The rebuild when a just-finished scan stops being just finished.
    std::unique_ptr<DelayedCall> expiry_;
};

}  // namespace velmora
