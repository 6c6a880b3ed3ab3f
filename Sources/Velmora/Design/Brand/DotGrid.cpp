// The stage's dot grid.
#include "Design/Brand/DotGrid.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>

namespace velmora {

// Paints a regular grid of faint dots: centres() lists the positions, and paint() weakens each dot
// by its distance from the middle.
DotGrid::DotGrid(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

std::vector<QPointF> DotGrid::centres(double width, double height) {
    std::vector<QPointF> dots;
    // The bound is strict: a height of 55 gives rows at 11 and 33 only.
    for (double y = 11; y < height; y += 22) {
        for (double x = 11; x < width; x += 22) dots.emplace_back(x, y);
    }
    return dots;
}

void DotGrid::paint(QPainter* painter) {
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const QPointF& dot : centres(w, h)) {
        // The elliptical mask: 1 at the centre, 0 at 0.6 of the unit square stretched over the area.
        const double dx = (dot.x() / w - 0.5), dy = (dot.y() / h - 0.5);
        // A corner of the area lies about 0.707 from the centre, past 0.6, so the raw value is
        // negative there and is clamped to 0.
        const double mask = std::clamp(1 - std::sqrt(dx * dx + dy * dy) / 0.6, 0.0, 1.0);
        if (mask <= 0) continue;
        painter->setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(0.05 * mask)));
        painter->drawEllipse(QRectF(dot.x() - 0.75, dot.y() - 0.75, 1.5, 1.5));
    }
}

}  // namespace velmora
