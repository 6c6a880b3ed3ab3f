// A soft colour glow: a radial gradient from `color` at `strength` opacity in
// its centre to clear at `reach`, centred on one point of the item (a
// corner of a tile, say) and cut to the item's rounded outline.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointF>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class RadialGlow : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ WRITE setColor NOTIFY changed)
    Q_PROPERTY(double strength MEMBER strength_ WRITE setStrength NOTIFY changed)
    Q_PROPERTY(double reach MEMBER reach_ WRITE setReach NOTIFY changed)
    // The centre in item coordinates.
    Q_PROPERTY(QPointF centre MEMBER centre_ WRITE setCentre NOTIFY changed)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius_ WRITE setCornerRadius NOTIFY changed)

public:
    explicit RadialGlow(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    void setColor(const QColor& color);
    void setStrength(double strength);
    void setReach(double reach);
    void setCentre(const QPointF& centre);
    void setCornerRadius(double radius);

Q_SIGNALS:
    void changed();

private:
    QColor color_ = Qt::white;
    double strength_ = 1;
    double reach_ = 100;
    QPointF centre_;
    double cornerRadius_ = 0;
};

}  // namespace velmora
