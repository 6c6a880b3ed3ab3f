// The painted sparkline.
#include "Design/Components/Sparkline.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Components/MeterRules.hpp"

namespace velmora {

// Draws a list of values as a small filled line chart. A property change emits changed, which
// schedules a repaint through update(). Each paint converts the values afresh, lets MeterRules
// place them within the item's size, then draws area, line and dot in that order, so later shapes
// cover earlier ones.
Sparkline::Sparkline(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(26);
    connect(this, &Sparkline::changed, this, [this] { update(); });
}

void Sparkline::paint(QPainter* painter) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(values_.size()));
    for (const QVariant& value : values_) values.push_back(value.toDouble());
    const QSizeF size = boundingRect().size();
    const auto points = MeterRules::sparklinePoints(values, size);
    if (points.size() < 2) return;
    painter->setRenderHint(QPainter::Antialiasing);

    QPainterPath line(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) line.lineTo(points[i]);
    // The outline starts and ends on the bottom edge, so closing it runs along the base.
    QPainterPath area(QPointF(points.front().x(), size.height()));
    for (const QPointF& p : points) area.lineTo(p);
    area.lineTo(points.back().x(), size.height());
    area.closeSubpath();
    QLinearGradient fade(0, 0, 0, size.height());
    QColor top = color_;
    // This replaces the colour's own alpha, so a translucent colour also starts at 0.35.
    top.setAlphaF(0.35f);
    QColor bottom = color_;
    bottom.setAlphaF(0);
    fade.setColorAt(0, top);
    fade.setColorAt(1, bottom);
    painter->fillPath(area, fade);

    QPen pen(color_, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setMiterLimit(10);
    painter->strokePath(line, pen);

    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    // Centred 2 left of the last point, the dot of radius 2.4 reaches only 0.4 past it.
    painter->drawEllipse(QPointF(points.back().x() - 2, points.back().y()), 2.4, 2.4);
}

}  // namespace velmora
