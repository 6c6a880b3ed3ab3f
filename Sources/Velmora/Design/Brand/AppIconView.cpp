// The painted application icon.
#include "Design/Brand/AppIconView.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "Design/Brand/LedgerMarkPainter.hpp"
#include "Design/Components/ShadowPainter.hpp"
#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

namespace {

// Paints the icon in back-to-front layers: shadows, plate gradient, purple glow, inner border and
// then the mark. The item's paint() and the off-screen render() both go through paintIcon(), so
// they share one drawing. All sizes come from a 1024-unit design scaled to the requested side.
QColor white(double opacity) {
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
}

}  // namespace

AppIconView::AppIconView(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setImplicitSize(128, 128);
}

// At 1024 the mark's side is 0.57 * 824 = 469.68; at 128 the scale is 0.125, which gives a plate
// of 103.
AppIconView::Geometry AppIconView::geometry(double size) {
    const double s = size / 1024;
    const double plate = 824 * s;
    return {plate, 185.4 * s, 0.57 * plate};
}

void AppIconView::paintIcon(QPainter& painter, QPointF origin, double size) {
    if (size <= 0) return;
    const double s = size / 1024;
    const Geometry g = geometry(size);
    // Centring leaves (1024 - 824) / 2 = 100 design units on each side, the margin into which the
    // shadows spread.
    const QRectF plate(origin.x() + (size - g.plateSide) / 2, origin.y() + (size - g.plateSide) / 2, g.plateSide,
                       g.plateSide);
    QPainterPath shape;
    shape.addRoundedRect(plate, g.cornerRadius, g.cornerRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    // The two shadows under the plate.
    QColor glow = BrandPalette::accentA.color();
    glow.setAlphaF(0.28f);
    ShadowPainter::paint(painter, shape, glow, 36 * s, QPointF(0, 22 * s));
    ShadowPainter::paint(painter, shape, QColor::fromRgbF(0, 0, 0, 0.35f), 10 * s, QPointF(0, 8 * s));

    // The plate's gradient, from unit point (0.281, -0.102) to (0.719, 1.102).
    const auto unit = [&](double x, double y) {
        return QPointF(plate.left() + x * plate.width(), plate.top() + y * plate.height());
    };
    QLinearGradient fill(unit(0.281, -0.102), unit(0.719, 1.102));
    fill.setColorAt(0, BrandPalette::iconTop.color());
    // The last stop sits at three quarters of the line; past it the gradient pads, so the rest
    // stays in this one colour.
    fill.setColorAt(0.75, BrandPalette::iconBottom.color());
    painter.fillPath(shape, fill);

    // The purple glow, centred a little above the middle.
    QRadialGradient purple(unit(0.5, 0.4), 0.7 * g.plateSide);
    // QColor takes an integer alpha here: 0.22 * 255 + 0.5 = 56.6, cut to 56.
    purple.setColorAt(0, QColor(134, 86, 255, static_cast<int>(0.22 * 255 + 0.5)));
    purple.setColorAt(0.7, QColor(134, 86, 255, 0));
    purple.setColorAt(1, QColor(134, 86, 255, 0));
    painter.fillPath(shape, purple);

    // The inner border.
    const double line = 6 * s;
    QLinearGradient border(plate.topLeft(), plate.bottomLeft());
    border.setColorAt(0, white(0.21));
    border.setColorAt(0.06, white(0.09));
    border.setColorAt(1, white(0.09));
    QPen pen(QBrush(border), line, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the rectangle moves in by half the line to put the stroke's
    // outer edge on the plate's edge. The radius shrinks by the same amount to keep the corners
    // concentric.
    const double half = line / 2;
    painter.drawRoundedRect(plate.adjusted(half, half, -half, -half), g.cornerRadius - half, g.cornerRadius - half);

    // The resting mark.
    const QRectF mark(plate.center().x() - g.markSide / 2, plate.center().y() - g.markSide / 2, g.markSide,
                      g.markSide);
    LedgerMarkPainter::paint(painter, mark, LedgerMarkState::final(), LedgerInk::brand());
    painter.restore();
}

void AppIconView::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    const double size = std::min(bounds.width(), bounds.height());
    paintIcon(*painter, QPointF((bounds.width() - size) / 2, (bounds.height() - size) / 2), size);
}

QImage AppIconView::render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    // A new QImage has uninitialised pixels, so without the fill the area around the plate would
    // hold garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintIcon(painter, QPointF(0, 0), size);
    painter.end();
    return image;
}

}  // namespace velmora
