// The disk watch chart's QML side: its inputs (the 30-day series, capacity,
// committed thresholds, editing, the growth alert and the forecast), its view
// state (hover, the running drag, the domain frozen for it, the focused
// handle) and the chart's size, and from them `layout`, everything the chart
// draws (DiskWatchChartGeometry). The drags, arrow keys and accessibility
// actions of the handles run here and report to the host as `dragChanged`
// (a live value, or null once a drag ended) and `committed`.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include "Features/DiskWatch/DiskWatchChartGeometry.hpp"

namespace velmora {

class DiskWatchChartModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // [{dateMs, used}], oldest first.
    Q_PROPERTY(QVariantList points READ points WRITE setPoints NOTIFY changed)
    Q_PROPERTY(double capacity READ capacity WRITE setCapacity NOTIFY changed)
    // Blocks reserved for root, neither used nor free.
    Q_PROPERTY(double reservedBytes READ reservedBytes WRITE setReservedBytes NOTIFY changed)
    Q_PROPERTY(double floorBytes READ floorBytes WRITE setFloorBytes NOTIFY changed)
    Q_PROPERTY(double growthBytes READ growthBytes WRITE setGrowthBytes NOTIFY changed)
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY changed)
    Q_PROPERTY(bool growthAlert READ growthAlert WRITE setGrowthAlert NOTIFY changed)
    // {daysToFull, bytesPerDay, usedBytes, capacityBytes, confidence ("low",
    // "medium", "high"), fullDateMs, asOfMs, basisDays}; null for none.
    Q_PROPERTY(QVariant forecast READ forecast WRITE setForecast NOTIFY changed)
    Q_PROPERTY(bool hovering READ hovering WRITE setHovering NOTIFY changed)
    // "floor", "growth" or "".
    Q_PROPERTY(QString focus READ focus WRITE setFocus NOTIFY changed)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY changed)
    // {threshold, bytes} or null.
    Q_PROPERTY(QVariant drag READ drag NOTIFY changed)
    Q_PROPERTY(bool frozen READ frozen NOTIFY changed)
    Q_PROPERTY(QVariantMap layout READ layout NOTIFY changed)

public:
    explicit DiskWatchChartModel(QObject* parent = nullptr);

    QVariantList points() const { return points_; }
    void setPoints(const QVariantList& points);
    double capacity() const { return static_cast<double>(input_.capacity); }
    void setCapacity(double bytes);
    double reservedBytes() const { return static_cast<double>(input_.reservedBytes); }
    void setReservedBytes(double bytes);
    double floorBytes() const { return static_cast<double>(input_.floorBytes); }
    void setFloorBytes(double bytes);
    double growthBytes() const { return static_cast<double>(input_.growthBytes); }
    void setGrowthBytes(double bytes);
    bool editing() const { return input_.editing; }
    void setEditing(bool on);
    bool growthAlert() const { return input_.growthAlert; }
    void setGrowthAlert(bool on);
    QVariant forecast() const { return forecast_; }
    void setForecast(const QVariant& forecast);
    bool hovering() const { return input_.hovering; }
    void setHovering(bool on);
    QString focus() const;
    void setFocus(const QString& threshold);
    double width() const { return input_.width; }
    void setWidth(double width);
    double height() const { return input_.height; }
    void setHeight(double height);
    QVariant drag() const;
    bool frozen() const { return input_.frozen.has_value(); }
    QVariantMap layout() const { return layout_; }

    const DiskWatchChartGeometry& geometry() const { return geometry_; }

    // A drag of the threshold to the pointer's height in the chart.
    Q_INVOKABLE void dragTo(const QString& threshold, double pointerY);
    // A preview's running drag ({threshold, bytes}), held as if a handle had
    // moved there; nothing is reported.
    Q_INVOKABLE void seedDrag(const QVariant& drag);
    // The drag ends: its value committed, then cleared.
    Q_INVOKABLE void endDrag();
    Q_INVOKABLE void arrowKey(const QString& threshold, bool upArrow);
    Q_INVOKABLE void accessibilityStep(const QString& threshold, bool increment);

Q_SIGNALS:
    void changed();
    void dragChanged(const QVariant& drag);
    void committed(const QVariantMap& drag);

private:
    void rebuild();
    void commitStep(const std::optional<WatchThresholdDrag>& step);

    DiskWatchChartGeometry::Input input_;
    QVariantList points_;
    QVariant forecast_;
    DiskWatchChartGeometry geometry_{{}};
    QVariantMap layout_;
};

}  // namespace velmora
