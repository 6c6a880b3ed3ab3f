// The timer ring's outline.
#include "Features/Onboarding/TimerBorder.hpp"

#include <algorithm>

namespace velmora::TimerBorder {

QPainterPath path(const QRectF& rect, double radius) {
    // In a 38 by 38 box a radius of 11 stays 11 and one of 30 becomes 19; a negative radius gives
    // square corners.
    const double r = std::max(0.0, std::min({rect.width() / 2, radius, rect.height() / 2}));
    const QRectF in = rect.adjusted(1, 1, -1, -1);
    const double d = 2 * r;
    QPainterPath outline(QPointF(in.center().x(), in.top()));
    outline.lineTo(in.right() - r, in.top());
    // Qt measures arc angles counterclockwise from three o'clock, so each corner sweeps -90 to run
    // clockwise, starting where the line before it ended.
    outline.arcTo(QRectF(in.right() - d, in.top(), d, d), 90, -90);
    outline.lineTo(in.right(), in.bottom() - r);
    outline.arcTo(QRectF(in.right() - d, in.bottom() - d, d, d), 0, -90);
    outline.lineTo(in.left() + r, in.bottom());
    outline.arcTo(QRectF(in.left(), in.bottom() - d, d, d), 270, -90);
    outline.lineTo(in.left(), in.top() + r);
    outline.arcTo(QRectF(in.left(), in.top(), d, d), 180, -90);
    outline.lineTo(in.center().x(), in.top());
    return outline;
}

}  // namespace velmora::TimerBorder
