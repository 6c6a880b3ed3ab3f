// The disk watch card view's texts for QML: the header line and the legend's
// two keys from the model's subtitle and thresholds and the threshold being
// dragged (null for none), and the card's help.
#pragma once

#include <optional>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "Features/DiskWatch/DiskWatchCard.hpp"

namespace velmora {

class DiskWatchCardTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY changed)
    Q_PROPERTY(double floorBytes READ floorBytes WRITE setFloorBytes NOTIFY changed)
    Q_PROPERTY(double growthBytes READ growthBytes WRITE setGrowthBytes NOTIFY changed)
    // {threshold, bytes} or null.
    Q_PROPERTY(QVariant dragging READ dragging WRITE setDragging NOTIFY changed)
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY changed)
    Q_PROPERTY(QString floorKey READ floorKey NOTIFY changed)
    Q_PROPERTY(QString growthKey READ growthKey NOTIFY changed)
    Q_PROPERTY(QString info READ info CONSTANT)

public:
    explicit DiskWatchCardTexts(QObject* parent = nullptr);

    QString subtitle() const { return QString::fromStdString(model_.subtitle); }
    void setSubtitle(const QString& text);
    double floorBytes() const { return static_cast<double>(model_.floorBytes); }
    void setFloorBytes(double bytes);
    double growthBytes() const { return static_cast<double>(model_.growthBytes); }
    void setGrowthBytes(double bytes);
    QVariant dragging() const { return dragging_; }
    void setDragging(const QVariant& drag);
    QString headerLine() const;
    QString floorKey() const;
    QString growthKey() const;
    QString info() const;

Q_SIGNALS:
    void changed();

private:
    DiskWatchCard::Model model_;
    QVariant dragging_;
    std::optional<WatchThresholdDrag> drag_;
};

}  // namespace velmora
