// The disk watch settings tab's side in C++: the switches' and fields' values
// from the application's disk watch, its login item and poster, and the tray
// preference, each notifying when those change; the commits of the switches
// and the threshold fields; and each time the tab is shown, the login item's
// status and the notification permission read again. Main thread only.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include "Model/PlatformWords.hpp"

Q_MOC_INCLUDE("Services/Watch/WatchRulesModel.hpp")
Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class DiskWatchController;
class MenuBarPreference;
class VelmoraAppState;
class WatchRulesModel;

class WatchSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // Whether the desktop shows a tray (decided at start); without one the tray row is left out.
    Q_PROPERTY(bool trayAvailable READ trayAvailable WRITE setTrayAvailable NOTIFY changed)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool trayShown READ trayShown NOTIFY changed)
    Q_PROPERTY(bool notificationsOn READ notificationsOn NOTIFY changed)
    Q_PROPERTY(bool notificationsDenied READ notificationsDenied NOTIFY changed)
    // The line under the notifications switch while no service answers; empty: no line.
    Q_PROPERTY(QString serverMissingLine READ serverMissingLine NOTIFY changed)
    Q_PROPERTY(bool backgroundOn READ backgroundOn NOTIFY changed)
    // {text, tone, symbol, help} or null.
    Q_PROPERTY(QVariant backgroundPill READ backgroundPill NOTIFY changed)
    // The approval line's text; empty: no line.
    Q_PROPERTY(QString approvalLine READ approvalLine NOTIFY changed)
    Q_PROPERTY(QString floorText READ floorText NOTIFY changed)
    Q_PROPERTY(QString growthText READ growthText NOTIFY changed)
    // The watch rules model (the rules card's), null without a watch.
    Q_PROPERTY(velmora::WatchRulesModel* rules READ rules NOTIFY changed)
    Q_PROPERTY(QString headerInfo READ headerInfo CONSTANT)
    Q_PROPERTY(QString trayTitle READ trayTitle CONSTANT)
    Q_PROPERTY(QString trayInfo READ trayInfo CONSTANT)
    Q_PROPERTY(QString notificationsInfo READ notificationsInfo CONSTANT)
    Q_PROPERTY(QString backgroundInfo READ backgroundInfo NOTIFY changed)

public:
    explicit WatchSettingsModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    bool trayAvailable() const { return trayAvailable_; }
    void setTrayAvailable(bool available);
    bool shown() const { return shown_; }
    void setShown(bool shown);
    // Tests: another preference, another locale.
    void setPreference(MenuBarPreference& preference);
    void setLocale(const QLocale& locale);

    bool trayShown() const;
    bool notificationsOn() const;
    bool notificationsDenied() const;
    QString serverMissingLine() const;
    bool backgroundOn() const;
    QVariant backgroundPill() const;
    QString approvalLine() const;
    QString floorText() const;
    QString growthText() const;
    WatchRulesModel* rules() const;
    QString headerInfo() const;
    QString trayTitle() const;
    QString trayInfo() const;
    QString notificationsInfo() const;
    QString backgroundInfo() const;

    Q_INVOKABLE void setTrayShown(bool on);
    Q_INVOKABLE void setNotifications(bool on);
    Q_INVOKABLE void setBackground(bool on);
    // The field's text on Return or leaving it.
    Q_INVOKABLE void commitFloor(const QString& text);
    Q_INVOKABLE void commitGrowth(const QString& text);

Q_SIGNALS:
    void changed();
    void shownChanged();

private:
    DiskWatchController* watch() const;
    void follow();
    void appeared();

    QPointer<VelmoraAppState> state_;
    QPointer<MenuBarPreference> preference_;
    std::vector<QMetaObject::Connection> connections_;
    QMetaObject::Connection preferenceConnection_;
    bool trayAvailable_ = false;
    bool shown_ = false;
    QLocale locale_;
};

}  // namespace velmora
