// The watch drawing's plot behind its line, painted in stage points (the item
// is the 520 x 240 stage): four faint grid lines across the plot and the
// dashed floor line in the warning colour, dashed from its left end. Takes no
// input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class WatchChartGrid : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WatchChartGrid(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace velmora
