// The ticket outline.
#include "Features/WhatsNew/Art/TicketShape.hpp"

#include "Features/WhatsNew/Art/ArtPaths.hpp"

namespace velmora {

QPainterPath TicketShape::path(const QRectF& rect) const {
    const double minX = rect.left(), maxX = rect.right(), minY = rect.top(), maxY = rect.bottom();
    const double y = minY + notchAt * rect.height();
    const double n = notch;
    QPainterPath p(QPointF(minX + radius, minY));
    ArtPaths::cornerArc(p, QPointF(maxX, minY), QPointF(maxX, maxY), radius);
    p.lineTo(maxX, y - n);
    // Qt's angles run counter-clockwise from 3 o'clock: from the top of the
    // notch round through its innermost point to its bottom.
    p.arcTo(QRectF(maxX - n, y - n, 2 * n, 2 * n), 90, 180);
    ArtPaths::cornerArc(p, QPointF(maxX, maxY), QPointF(minX, maxY), radius);
    ArtPaths::cornerArc(p, QPointF(minX, maxY), QPointF(minX, minY), radius);
    p.lineTo(minX, y + n);
    p.arcTo(QRectF(minX - n, y - n, 2 * n, 2 * n), 270, 180);
    ArtPaths::cornerArc(p, QPointF(minX, minY), QPointF(maxX, minY), radius);
    p.closeSubpath();
    return p;
}

}  // namespace velmora
