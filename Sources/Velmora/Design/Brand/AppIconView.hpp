// The application icon: the resting mark on a dark rounded plate with a
// purple glow, an inner border and two shadows. Its 1024-point render is the
// window icon.
#pragma once

#include <QImage>
#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class AppIconView : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit AppIconView(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The plate's side, corner radius and the mark's side for an icon size.
    struct Geometry {
        double plateSide;
        double cornerRadius;
        double markSide;
    };
    static Geometry geometry(double size);

    // Draws the icon into the square of `size` points at `origin`.
    static void paintIcon(QPainter& painter, QPointF origin, double size);

    // The icon as a transparent image of size × size pixels; null when it
    // cannot be made.
    static QImage render(int size);
};

}  // namespace velmora
