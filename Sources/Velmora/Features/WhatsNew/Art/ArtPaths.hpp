// The outlines the What's New drawings paint, by name, in a rectangle:
// "aiWire" (the AI wire's two legs, stage points), "bubble" (the question
// bubble: radius 4 at the top left, 14 elsewhere), "storageConnector" (the
// storage map's connector, stage points), "glint" (the magnifier's glint, 58
// to 72 % of the way round a circle inset by 6), "cacheFolder" (a folder with
// its tab on the top left), "ellipse", "roundedRect" (of `radius`), the
// reclaim drawing's "undoArrow" and "undoHead" (at `progress` of the arrow
// drawn; stage points), and the support drawing's "supportTrail" (stage
// points), "ticket" and "perforation". An unknown name is an empty path.
#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace velmora::ArtPaths {

QPainterPath path(const QString& name, const QRectF& rect, double radius = 0, double progress = 0);

// A rounded rectangle with its own radius at each corner.
QPainterPath roundedRect(const QRectF& rect, double topLeft, double topRight, double bottomRight,
                         double bottomLeft);
// The tangent arc of `radius` touching the line from the path's current point
// to `corner` and the line from `corner` to `next`, after a straight segment
// to where it begins.
void cornerArc(QPainterPath& path, QPointF corner, QPointF next, double radius);
// The folder outline: a 6-point tab on the top left whose shoulder is centred
// 46 points from the left edge, every corner of radius 6.
QPainterPath cacheFolder(const QRectF& rect);

}  // namespace velmora::ArtPaths
