// The outside of the rounded outline in the backdrop colour, then the border.
#include "Design/Components/CornerCover.hpp"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

CornerCover::CornerCover(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // The properties are written straight to their members, so this signal is the one place where
    // a change of colour, radius or line width leads to a repaint.
    connect(this, &CornerCover::changed, this, [this] { update(); });
}

void CornerCover::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    QPainterPath outside;
    // Under the odd-even rule the area inside both shapes counts as outside, which leaves the
    // card's content uncovered and fills just the corners.
    outside.setFillRule(Qt::OddEvenFill);
    outside.addRect(box);
    outside.addRoundedRect(box, radius_, radius_);
    painter->fillPath(outside, backdrop_);
    if (lineWidth_ > 0 && border_.alpha() > 0) {
        // A pen straddles its path, so the path moves in by half the line width. With radius 14
        // and width 1 it runs at 0.5 with radius 13.5, and the stroke's outer edge follows the
        // outline.
        const double half = lineWidth_ / 2;
        painter->setPen(QPen(border_, lineWidth_));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(box.adjusted(half, half, -half, -half), radius_ - half, radius_ - half);
    }
}

}  // namespace velmora
