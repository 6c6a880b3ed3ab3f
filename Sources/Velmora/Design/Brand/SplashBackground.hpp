// The splash's stage: the page colour, an elliptical vignette centred a
// little above the middle and a faint dot grid that fades towards the edges.
#pragma once

#include <vector>

#include <QPointF>
#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class SplashBackground : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Dot {
        QPointF centre;
        double opacity = 0;
    };

    explicit SplashBackground(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The grid's dots for a canvas size: every 22 pt from 11, inside the fading ellipse.
    static std::vector<Dot> dots(double width, double height);
    Q_INVOKABLE int dotCount(double width, double height) const { return static_cast<int>(dots(width, height).size()); }
};

}  // namespace velmora
