// The check glyph's stroke.
#include "Design/Brand/CheckGlyphMark.hpp"

#include <QPainter>
#include <QPen>

#include "Design/Brand/PathTrim.hpp"

namespace velmora {

// Strokes a check mark whose visible part follows progress: path() scales and trims the line,
// paint() strokes it, and a property change emits changed(), which the constructor ties to a
// repaint.
CheckGlyphMark::CheckGlyphMark(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setImplicitSize(13, 13);
    connect(this, &CheckGlyphMark::changed, this, [this] { update(); });
}

QPainterPath CheckGlyphMark::path(const QSizeF& size, double progress) {
    // The axes scale apart: a 26 by 13 box starts the check at (7.2, 6.8).
    const double sx = size.width() / 13, sy = size.height() / 13;
    QPainterPath check(QPointF(3.6 * sx, 6.8 * sy));
    check.lineTo(5.6 * sx, 8.8 * sy);
    check.lineTo(9.4 * sx, 4.6 * sy);
    return PathTrim::trimmed(check, progress);
}

void CheckGlyphMark::paint(QPainter* painter) {
    const QPainterPath check = path(size(), progress_);
    if (check.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->strokePath(check, QPen(color_, lineWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace velmora
