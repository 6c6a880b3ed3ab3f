// The glow around the selection frame: the blurred shadow of the frame's
// 4-point ring only, so the selected tile itself is not tinted. Laid `margin`
// points beyond the frame on every side, like DropShadow.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class TreemapSelectionGlow : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double ring MEMBER ring_ NOTIFY changed)
    Q_PROPERTY(double blur MEMBER blur_ NOTIFY changed)
    Q_PROPERTY(double margin MEMBER margin_ NOTIFY changed)

public:
    explicit TreemapSelectionGlow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor color_;
    double radius_ = 5;
    double ring_ = 4;
    double blur_ = 6;
    double margin_ = 16;
};

}  // namespace velmora
