// The disk watch card's adapter for QML: the card's plain value built from the
// application state's disk watch and volume (rebuilt whenever either
// changes), the watch's threshold edit request, and the card's actions wired
// to the watch. While the card is on screen, each time it comes on screen the
// notification permission is read again and the watch's series reloaded; a
// reload that was asked for by a visit that has ended is not started.
#pragma once

#include <optional>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QVariantMap>

#include "Features/DiskWatch/DiskWatchCard.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class DiskWatchCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY appStateChanged)
    // {subtitle, pillKind ("", "calm", "lowSpace", "growing"), pillText,
    // pillHelp, statusEventId (the growth event, else null), lowFreeEventId
    // (or null), notificationsOn, notificationsDenied, points [{dateMs, used}],
    // capacity, floorBytes, growthBytes, forecast (the chart's form, or null),
    // growthAlert, showsChart}.
    Q_PROPERTY(QVariantMap model READ model NOTIFY modelChanged)
    Q_PROPERTY(int editRequest READ editRequest NOTIFY editRequestChanged)
    // Set by the card: true while it is on screen.
    Q_PROPERTY(bool visibleOnScreen READ visibleOnScreen WRITE setVisibleOnScreen NOTIFY visibleOnScreenChanged)

public:
    explicit DiskWatchCardModel(QObject* parent = nullptr);

    // The card's value in the form the view reads.
    static QVariantMap modelMap(const DiskWatchCard::Model& model);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);
    QVariantMap model() const { return model_; }
    int editRequest() const;
    bool visibleOnScreen() const { return visibleOnScreen_; }
    void setVisibleOnScreen(bool on);

    // The event's page (none: only Time Range), acknowledged by the watch.
    Q_INVOKABLE void openEvent(const QVariant& eventId);
    Q_INVOKABLE void turnOn();
    // {threshold ("floor" or "growth"), bytes}, saved through the settings' rules.
    Q_INVOKABLE void commit(const QVariantMap& drag);

Q_SIGNALS:
    void appStateChanged();
    void modelChanged();
    void editRequestChanged();
    void visibleOnScreenChanged();

private:
    DiskWatchController* watch() const;
    void follow();
    void rebuild();
    void appeared();

    QPointer<VelmoraAppState> appState_;
    std::vector<QMetaObject::Connection> connections_;
    QVariantMap model_;
    bool visibleOnScreen_ = false;
    // Counts the card's visits to the screen; a visit's reload runs only while it lasts.
    unsigned visit_ = 0;
};

}  // namespace velmora
