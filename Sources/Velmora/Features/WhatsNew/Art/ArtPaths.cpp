// The drawings' outlines.
#include "Features/WhatsNew/Art/ArtPaths.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Features/WhatsNew/Art/AIArtScene.hpp"
#include "Features/WhatsNew/Art/ReclaimArtScene.hpp"
#include "Features/WhatsNew/Art/SupportArtScene.hpp"

namespace velmora::ArtPaths {

namespace {

// Gives out the drawings' outlines by name. path() is the entry: it passes some names on to the
// scene that holds the geometry and builds the others here. The rounded shapes start on the left
// edge and run clockwise, and each cornerArc call takes up from the point where the step before it
// left the path, so the calls must keep their order.
double length(QPointF v) {
    return std::hypot(v.x(), v.y());
}

}  // namespace

// Works from the angle between the two sides: at a right angle tan(between / 2) is 1, so the arc
// begins and ends exactly `radius` from the corner, with handles of about 0.552 x radius. The path
// needs a current point beforehand, and an arc leaves it on the side toward `next`.
void cornerArc(QPainterPath& path, QPointF corner, QPointF next, double radius) {
    const QPointF from = path.currentPosition();
    const QPointF a = from - corner;
    const QPointF b = next - corner;
    const double la = length(a), lb = length(b);
    // A side of no length has no direction and would divide by zero below; radius 0 asks for a
    // sharp corner.
    if (la <= 0 || lb <= 0 || radius <= 0) {
        path.lineTo(corner);
        return;
    }
    const QPointF ua = a / la, ub = b / lb;
    // Rounding can carry the product of two unit vectors just past 1, where acos gives NaN.
    const double cosine = std::clamp(ua.x() * ub.x() + ua.y() * ub.y(), -1.0, 1.0);
    const double between = std::acos(cosine);  // the angle at the corner
    // Sides folded onto each other would push the arc's ends out without limit, and sides in one
    // straight line leave nothing to round.
    if (between <= 1e-9 || between >= std::numbers::pi - 1e-9) {
        path.lineTo(corner);
        return;
    }
    // The arc turns by pi - between; its ends lie `reach` from the corner.
    const double turn = std::numbers::pi - between;
    const double reach = radius / std::tan(between / 2);
    const QPointF start = corner + ua * reach;
    const QPointF end = corner + ub * reach;
    // A cubic per arc: handles of 4/3 tan(turn / 4) x radius along the tangents.
    const double handle = 4.0 / 3.0 * std::tan(turn / 4) * radius;
    path.lineTo(start);
    path.cubicTo(start - ua * handle, end - ub * handle, end);
}

QPainterPath roundedRect(const QRectF& r, double topLeft, double topRight, double bottomRight,
                         double bottomLeft) {
    QPainterPath path(QPointF(r.left(), r.top() + topLeft));
    cornerArc(path, r.topLeft(), r.topRight(), topLeft);
    cornerArc(path, r.topRight(), r.bottomRight(), topRight);
    cornerArc(path, r.bottomRight(), r.bottomLeft(), bottomRight);
    cornerArc(path, r.bottomLeft(), r.topLeft(), bottomLeft);
    path.closeSubpath();
    return path;
}

QPainterPath cacheFolder(const QRectF& r) {
    const double minX = r.left(), maxX = r.right(), minY = r.top(), maxY = r.bottom();
    QPainterPath path(QPointF(minX, maxY - 6));
    cornerArc(path, QPointF(minX, minY), QPointF(minX + 6, minY), 6);
    path.lineTo(minX + 40, minY);
    // The tab's shoulder: both handles sit halfway, at minX + 46, so the curve leaves and arrives
    // level while it drops 6 points.
    path.cubicTo(QPointF(minX + 46, minY), QPointF(minX + 46, minY + 6), QPointF(minX + 52, minY + 6));
    cornerArc(path, QPointF(maxX, minY + 6), QPointF(maxX, maxY), 6);
    cornerArc(path, QPointF(maxX, maxY), QPointF(minX, maxY), 6);
    cornerArc(path, QPointF(minX, maxY), QPointF(minX, minY), 6);
    path.closeSubpath();
    return path;
}

QPainterPath path(const QString& name, const QRectF& rect, double radius, double progress) {
    if (name == QLatin1String("aiWire")) return AIArtScene::wirePath();
    if (name == QLatin1String("bubble")) return roundedRect(rect, 4, 14, 14, 14);
    if (name == QLatin1String("storageConnector")) {
        QPainterPath line(QPointF(314, 83));
        line.lineTo(336, 83);
        return line;
    }
    if (name == QLatin1String("glint")) {
        // Qt's angles run counter-clockwise from the rightmost point; the
        // drawing direction here is clockwise on screen (y down).
        QPainterPath arc;
        const QRectF circle = rect.adjusted(6, 6, -6, -6);
        // Starts at -208.8 degrees and sweeps -50.4, which lands on the upper left. Without the
        // move first, arcTo would draw a line in from the origin.
        arc.arcMoveTo(circle, -0.58 * 360);
        arc.arcTo(circle, -0.58 * 360, -0.14 * 360);
        return arc;
    }
    if (name == QLatin1String("cacheFolder")) return cacheFolder(rect);
    if (name == QLatin1String("roundedRect")) return roundedRect(rect, radius, radius, radius, radius);
    if (name == QLatin1String("undoArrow")) return ReclaimArtScene::arrowPath();
    if (name == QLatin1String("undoHead")) return ReclaimArtScene::arrowHead(progress);
    if (name == QLatin1String("supportTrail")) return SupportArtScene::trailPath();
    if (name == QLatin1String("ticket")) return SupportArtScene::ticket.path(rect);
    if (name == QLatin1String("perforation")) {
        // Across the ticket 14 points in from either side, at its notches.
        const double y = rect.top() + SupportArtScene::ticket.notchAt * rect.height();
        QPainterPath line(QPointF(rect.left() + 14, y));
        line.lineTo(rect.right() - 14, y);
        return line;
    }
    if (name == QLatin1String("ellipse")) {
        QPainterPath ellipse;
        ellipse.addEllipse(rect);
        return ellipse;
    }
    return {};
}

}  // namespace velmora::ArtPaths
