// The Overview's result cards for QML: the hero, the distribution and the two
// bar cards worked out again whenever a figure they read of the state changes
// (the shown volume, the scan's rollups and caches, the protected list, the
// unused run, the workflow), and the cards' actions on the state.
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "Features/Overview/BarCardsContent.hpp"
#include "Features/Overview/DistributionContent.hpp"
#include "Features/Overview/OverviewHeroContent.hpp"

Q_MOC_INCLUDE("State/VelmoraAppState.hpp")

namespace velmora {

class VelmoraAppState;

class OverviewCardsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(velmora::VelmoraAppState* appState READ appState WRITE setAppState NOTIFY changed)
    // {volumeName, driveSymbol, freeSpaceInfo, hasVolume, usedFraction,
    // usedText, freeText, capacityText, noVolumeText, banner, safeBytes,
    // safeInfo, safeShortText, safeShortHelp, unusedText}
    Q_PROPERTY(QVariantMap hero READ hero NOTIFY changed)
    // {rows: [{category, name, color, shareText, barFraction, countText,
    // bytesText, tooltip}], segments: [{category, color, tooltip, accessible}],
    // showsSkeleton, showsEmpty}
    Q_PROPERTY(QVariantMap distribution READ distribution NOTIFY changed)
    // {bars: [{id, name, seed, segments, valueText, tooltip}], scale,
    // showsSkeleton, showsEmpty, legend: [{label, color}]}
    Q_PROPERTY(QVariantMap topApps READ topApps NOTIFY changed)
    Q_PROPERTY(QVariantMap devCaches READ devCaches NOTIFY changed)
    // The shown scan stopped before it finished.
    Q_PROPERTY(bool incomplete READ incomplete NOTIFY changed)

public:
    explicit OverviewCardsModel(QObject* parent = nullptr);

    VelmoraAppState* appState() const;
    void setAppState(VelmoraAppState* state);

    QVariantMap hero() const { return hero_; }
    QVariantMap distribution() const { return distribution_; }
    QVariantMap topApps() const { return topApps_; }
    QVariantMap devCaches() const { return devCaches_; }
    bool incomplete() const { return incomplete_; }

    // The stacked bar's segment widths in a bar of that width.
    Q_INVOKABLE QVariantList segmentWidths(double barWidth) const;
    Q_INVOKABLE double rowBarWidth(double fraction, double trackWidth) const;

    // "Review & reclaim": a plan of every auto-tier cache, to review.
    Q_INVOKABLE void reviewAndReclaim();
    Q_INVOKABLE void openUnused();
    Q_INVOKABLE void openCategory(const QString& category);
    // The app of a top-apps bar (its id).
    Q_INVOKABLE void openApp(const QString& id);
    Q_INVOKABLE void openApps();
    Q_INVOKABLE void openDevCaches();
    // A new Quick Scan, whatever the incomplete scan covered.
    Q_INVOKABLE void quickScan();

Q_SIGNALS:
    void changed();

private:
    void connectSources();
    void update();
    bool loading() const;

    QPointer<VelmoraAppState> state_;
    std::vector<QMetaObject::Connection> connections_;
    DistributionContent distributionContent_;
    QVariantMap hero_;
    QVariantMap distribution_;
    QVariantMap topApps_;
    QVariantMap devCaches_;
    bool incomplete_ = false;
};

}  // namespace velmora
