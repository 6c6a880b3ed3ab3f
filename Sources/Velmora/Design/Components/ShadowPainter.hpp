// Soft shadows for the software scene graph, which has no shader effects: the
// shape is drawn into an image, its alpha blurred, and the image painted in
// the shadow's colour at its offset.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace velmora::ShadowPainter {

// The blur radius in points spreads the shadow about that far; 0 gives a
// hard copy of the shape.
void paint(QPainter& painter, const QPainterPath& shape, const QColor& color, double blurRadius, QPointF offset);

// Three box blurs of the alpha channel, close to a Gaussian of the radius;
// exposed for the tests.
QImage blurredAlpha(const QImage& source, int radius);

}  // namespace velmora::ShadowPainter
