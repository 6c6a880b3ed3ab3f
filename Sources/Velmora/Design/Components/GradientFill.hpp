// A rounded rectangle filled with a linear gradient between two unit points of
// its bounds (diagonal ones too, which the software scene graph's Rectangle
// cannot draw), with the brightness lift that buttons show under the pointer.
#pragma once

#include <QColor>
#include <QPointF>
#include "Design/Components/PaintedItem.hpp"
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class GradientFill : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Colours evenly spaced from `start` to `end`.
    Q_PROPERTY(QVariantList colors MEMBER colors_ NOTIFY changed)
    Q_PROPERTY(QPointF start MEMBER start_ NOTIFY changed)
    Q_PROPERTY(QPointF end MEMBER end_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    // Added to every colour channel (0.06 = +6 %), as a brightness change.
    Q_PROPERTY(double brightness MEMBER brightness_ NOTIFY changed)

public:
    explicit GradientFill(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // A colour with `amount` added to its red, green and blue, kept in 0...1.
    static QColor lifted(const QColor& color, double amount);

Q_SIGNALS:
    void changed();

private:
    QVariantList colors_;
    QPointF start_{0, 0};
    QPointF end_{1, 1};
    double radius_ = 0;
    double brightness_ = 0;
};

}  // namespace velmora
