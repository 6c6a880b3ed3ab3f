// The drawings' painted outlines.
#include "Features/WhatsNew/Art/ArtShape.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "Design/Brand/PathTrim.hpp"
#include "Design/Components/ShadowPainter.hpp"
#include "Features/WhatsNew/Art/ArtPaths.hpp"

namespace velmora {

// Paints one named outline in layers, from shadow through fill and gloss to stroke, so that each
// lies over the one before. Property changes meet in one signal that schedules a repaint, and
// paint() fetches the outline from ArtPaths anew each time.
ArtShape::ArtShape(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    connect(this, &ArtShape::changed, this, [this] { update(); });
}

QPainterPath ArtShape::trimmedStroke(const QPainterPath& outline, double trim) {
    if (trim >= 1) return outline;
    return PathTrim::trimmed(outline, trim);
}

void ArtShape::paint(QPainter* painter) {
    QRectF box = boundingRect().adjusted(margin_, margin_, -margin_, -margin_);
    if (box.isEmpty()) return;
    const bool stroked = stroke_.alpha() > 0 && lineWidth_ > 0;
    // The smaller box shapes the shadow and fill as well as the stroke; outlines given in stage
    // points ignore it.
    if (inside_ && stroked) box.adjust(lineWidth_ / 2, lineWidth_ / 2, -lineWidth_ / 2, -lineWidth_ / 2);
    const QPainterPath outline = ArtPaths::path(shape_, box, radius_, progress_);
    if (outline.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (shadowColor_.alpha() > 0) {
        ShadowPainter::paint(*painter, outline, shadowColor_, shadowBlur_, QPointF(0, shadowOffsetY_));
    }
    if (fill_.alpha() > 0) painter->fillPath(outline, fill_);
    if (gloss_) {
        // Past the centre the gradient holds its last, transparent stop, so the lower half keeps
        // the plain fill.
        QLinearGradient gloss(0, box.top(), 0, box.center().y());
        gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.16F));
        gloss.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        painter->fillPath(outline, gloss);
    }
    if (!stroked) return;
    const QPainterPath line = trimmedStroke(outline, trim_);
    if (line.isEmpty()) return;
    QPen pen(stroke_, lineWidth_, Qt::SolidLine, roundCaps_ ? Qt::RoundCap : Qt::FlatCap,
             roundJoins_ ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (!dashes_.isEmpty()) {
        // Qt's dash lengths are in line widths.
        QList<qreal> pattern;
        // Dashes of 6 and 3 points on a 1.5-point line become 4 and 2. The width is above 0 here,
        // since an outline without a stroke has already returned.
        for (const QVariant& dash : dashes_) pattern.push_back(dash.toDouble() / lineWidth_);
        // Qt wants an even number of entries, so the last one is repeated: a lone 5 becomes 5 on,
        // 5 off.
        if (pattern.size() % 2 == 1) pattern.push_back(pattern.back());
        pen.setDashPattern(pattern);
    }
    painter->strokePath(line, pen);
}

}  // namespace velmora
