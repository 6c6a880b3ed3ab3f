// The watch drawing's line and the area under it, painted in stage points
// (the item is the 520 x 240 stage) and shown left of `maskWidth` only: the
// area in the accent colour from 28 % at its top to nothing at the plot's
// bottom, at `areaOpacity`, and over it the line in the accent gradient, 2
// wide with round caps and joins. Nothing at all while the mask ends at or
// before the plot's left edge. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class WatchChartLine : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double maskWidth MEMBER maskWidth_ NOTIFY changed)
    Q_PROPERTY(double areaOpacity MEMBER areaOpacity_ NOTIFY changed)

public:
    explicit WatchChartLine(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double maskWidth_ = 0;
    double areaOpacity_ = 0;
};

}  // namespace velmora
