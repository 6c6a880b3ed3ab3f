// The soft purple and blue glow behind the splash's mark: a 360-pt circle of
// a radial gradient that is transparent from 0.7 of its reach outwards.
#pragma once

#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class SplashGlow : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SplashGlow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace velmora
