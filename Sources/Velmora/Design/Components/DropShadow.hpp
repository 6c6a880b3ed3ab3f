// The soft shadow of a rounded rectangle, painted (the software scene graph
// has no shader effects). The item is laid `margin` points beyond the shape on
// every side, so the blur has room: anchors.fill the shape with
// anchors.margins: -margin.
#pragma once

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class DropShadow : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double blur MEMBER blur_ NOTIFY changed)
    Q_PROPERTY(double offsetX MEMBER offsetX_ NOTIFY changed)
    Q_PROPERTY(double offsetY MEMBER offsetY_ NOTIFY changed)
    Q_PROPERTY(double margin MEMBER margin_ NOTIFY changed)

public:
    explicit DropShadow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor color_{0, 0, 0, 90};
    double radius_ = 0;
    double blur_ = 8;
    double offsetX_ = 0;
    double offsetY_ = 0;
    double margin_ = 24;
};

}  // namespace velmora
