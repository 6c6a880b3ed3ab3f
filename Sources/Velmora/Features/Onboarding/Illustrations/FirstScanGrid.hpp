// The first-scan drawing's grid, painted in one item: the cells, or the
// regions with their free patches cut out and outlined, at `time` (seconds,
// +infinity for the settled frame), `scanning` or not. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class FirstScanGrid : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(bool scanning READ scanning WRITE setScanning NOTIFY changed)
    // The beam's x and opacity at this time, for the beam drawn over the grid.
    Q_PROPERTY(bool beamShown READ beamShown NOTIFY changed)
    Q_PROPERTY(double beamX READ beamX NOTIFY changed)
    Q_PROPERTY(double beamOpacity READ beamOpacity NOTIFY changed)

public:
    explicit FirstScanGrid(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    double time() const { return time_; }
    void setTime(double time);
    bool scanning() const { return scanning_; }
    void setScanning(bool scanning);
    bool beamShown() const;
    double beamX() const;
    double beamOpacity() const;

Q_SIGNALS:
    void changed();

private:
    double time_ = 0;
    bool scanning_ = false;
};

}  // namespace velmora
