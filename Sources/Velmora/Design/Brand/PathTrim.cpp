// Trimming a path by length.
#include "Design/Brand/PathTrim.hpp"

#include <algorithm>

#include <QLineF>
#include <QPolygonF>

namespace velmora::PathTrim {

// Measures the flattened path over all its subpaths, then copies segments until the requested
// share of that length is used up. Subpaths are consumed in order, so a later one appears only
// after the earlier ones are complete.
QPainterPath trimmed(const QPainterPath& path, double fraction) {
    if (!(fraction > 0)) return {};
    // Lengths are measured on the flattened form, so a full trim is the whole path.
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    double total = 0;
    for (const QPolygonF& polygon : polygons)
        for (qsizetype i = 1; i < polygon.size(); ++i) total += QLineF(polygon[i - 1], polygon[i]).length();
    if (!(total > 0)) return {};
    double left = total * std::min(fraction, 1.0);
    QPainterPath part;
    for (const QPolygonF& polygon : polygons) {
        if (polygon.isEmpty() || left <= 0) break;
        part.moveTo(polygon.front());
        for (qsizetype i = 1; i < polygon.size() && left > 0; ++i) {
            const QLineF segment(polygon[i - 1], polygon[i]);
            const double length = segment.length();
            if (length <= left) {
                part.lineTo(polygon[i]);
            } else {
                // The last segment is cut in proportion: with 15 left and a segment of 20, it ends
                // at 0.75 of the way.
                part.lineTo(segment.pointAt(left / length));
            }
            left -= length;
        }
    }
    return part;
}

}  // namespace velmora::PathTrim
