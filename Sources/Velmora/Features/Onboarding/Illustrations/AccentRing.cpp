// The accent ring.
#include "Features/Onboarding/Illustrations/AccentRing.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Components/ShadowPainter.hpp"
#include "Design/Theme/Theme.hpp"

namespace velmora {

// Fills the area between two rounded rectangles instead of stroking a pen, so the line lies wholly
// inside the shape. Each property writes its member directly and emits changed, which is tied to
// update() here, so paint() works from the current values after any change.
AccentRing::AccentRing(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    connect(this, &AccentRing::changed, this, [this] { update(); });
}

void AccentRing::paint(QPainter* painter) {
    const QRectF shape = boundingRect().adjusted(margin_, margin_, -margin_, -margin_);
    // Both sides of the line need room with a gap between them: at a line width of 1, a shape 2
    // wide draws nothing.
    if (shape.width() <= 2 * lineWidth_ || shape.height() <= 2 * lineWidth_) return;
    const auto rounded = [](const QRectF& rect, double radius) {
        QPainterPath path;
        // The inner radius is the outer one less the line width, 9 - 1 = 8 by default, which keeps
        // the line even round the corners. It turns negative when the line is wider than the
        // radius; the clamp then gives square inner corners.
        const double r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
        path.addRoundedRect(rect, r, r);
        return path;
    };
    const QPainterPath outer = rounded(shape, radius_);
    const QRectF inner = shape.adjusted(lineWidth_, lineWidth_, -lineWidth_, -lineWidth_);
    const QPainterPath ring = outer.subtracted(rounded(inner, radius_ - lineWidth_));
    painter->setRenderHint(QPainter::Antialiasing);
    // Painted before the gradient, so the ring covers the glow where they overlap.
    if (glow_.alpha() > 0) ShadowPainter::paint(*painter, ring, glow_, glowBlur_, QPointF());
    QLinearGradient accent(shape.topLeft(), shape.bottomRight());
    accent.setColorAt(0, Theme::color("accentA"));
    accent.setColorAt(1, Theme::color("accentB"));
    painter->fillPath(ring, accent);
}

}  // namespace velmora
