// The painted shadow item.
#include "Design/Components/DropShadow.hpp"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "Design/Components/ShadowPainter.hpp"

namespace velmora {

// Insets the item's bounds by the margin to find the shape, then hands its rounded path to
// ShadowPainter with the colour, blur and offset. The constructor ties `changed` to a repaint, so
// a new property value shows.
DropShadow::DropShadow(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &DropShadow::changed, this, [this] { update(); });
}

void DropShadow::paint(QPainter* painter) {
    const QRectF shape = boundingRect().adjusted(margin_, margin_, -margin_, -margin_);
    if (shape.isEmpty()) return;
    QPainterPath path;
    // Corners are at most half the shorter side.
    const double r = std::min({radius_, shape.width() / 2, shape.height() / 2});
    path.addRoundedRect(shape, r, r);
    ShadowPainter::paint(*painter, path, color_, blur_, QPointF(offsetX_, offsetY_));
}

}  // namespace velmora
