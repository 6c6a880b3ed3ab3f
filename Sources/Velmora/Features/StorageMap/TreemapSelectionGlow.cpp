/*
 * Builds a ring path inside the item's margin and has ShadowPainter paint its blurred shadow with
 * no offset; a change to any property repaints it.
 */
#include "Features/StorageMap/TreemapSelectionGlow.hpp"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "Design/Components/ShadowPainter.hpp"

namespace velmora {

TreemapSelectionGlow::TreemapSelectionGlow(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &TreemapSelectionGlow::changed, this, [this] { update(); });
}

void TreemapSelectionGlow::paint(QPainter* painter) {
    const QRectF outer = boundingRect().adjusted(margin_, margin_, -margin_, -margin_);
    if (outer.isEmpty()) return;
    QPainterPath ring;
    // Odd-even filling turns the inner rectangle into a hole.
    ring.setFillRule(Qt::OddEvenFill);
    const double r = std::min({radius_, outer.width() / 2, outer.height() / 2});
    ring.addRoundedRect(outer, r, r);
    const QRectF inner = outer.adjusted(ring_, ring_, -ring_, -ring_);
    if (!inner.isEmpty()) {
        // Keeps the ring evenly thick round the corners: radius 5 less ring 4 leaves 1.
        const double ri = std::max(0.0, r - ring_);
        ring.addRoundedRect(inner, ri, ri);
    }
    ShadowPainter::paint(*painter, ring, color_, blur_, QPointF(0, 0));
}

}  // namespace velmora
