// The illustration stage's dots: one painted item with a dot of 1.5 points
// in white at 5 % every 22 points, the first at (11, 11), fading out towards
// the edges (opaque at the centre, clear at 0.6 of the stage's half-size).
#pragma once

#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QPointF>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class DotGrid : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DotGrid(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The dots' centres for an area.
    static std::vector<QPointF> centres(double width, double height);
};

}  // namespace velmora
