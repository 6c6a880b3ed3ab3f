// The illustration stage's backdrop, painted: an elliptical gradient from the
// stage centre colour (at 50 % of the width, 46 % of the height) through the
// middle tone at 0.55 to the edge at 0.75 of the unit square stretched over
// the stage, and a 360-point glow in the centre (purple at 0.28 to blue at 0.12
// by 0.4 to clear by 0.7 of its 180-point radius). It takes no pointer input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class StageBackdrop : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StageBackdrop(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace velmora
