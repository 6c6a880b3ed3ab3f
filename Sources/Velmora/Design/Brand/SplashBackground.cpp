// The vignette is a unit radial gradient scaled to radii 0.7 w and 0.9 h.
#include "Design/Brand/SplashBackground.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QRadialGradient>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

// Paints three layers in order: the page colour, the vignette and the dots. The dot grid is
// computed by a static function of the size alone, so counting dots gives the same grid that
// paint() draws.
SplashBackground::SplashBackground(QQuickItem* parent) : PaintedItem(parent) {
    setOpaquePainting(true);
    setAntialiasing(true);
}

std::vector<SplashBackground::Dot> SplashBackground::dots(double width, double height) {
    std::vector<Dot> all;
    if (!(height > 11) || !(width > 11)) return all;
    for (double y = 11; y < height; y += 22) {
        for (double x = 11; x < width; x += 22) {
            const double dx = (x - 0.5 * width) / std::max(1.0, 0.6 * width);
            const double dy = (y - 0.5 * height) / std::max(1.0, 0.6 * height);
            // The strength falls from 1 at the centre to 0 on an ellipse with radii of 0.6 of each
            // side. A corner lies at about 1.18, so no dot is drawn there.
            const double d = 1 - std::sqrt(dx * dx + dy * dy);
            if (d > 0) all.push_back({QPointF(x, y), 0.035 * d});
        }
    }
    return all;
}

void SplashBackground::paint(QPainter* painter) {
    const double w = width();
    const double h = height();
    painter->setClipRect(QRectF(0, 0, w, h));
    painter->fillRect(QRectF(0, 0, w, h), BrandPalette::page.color());
    painter->save();
    painter->translate(0.5 * w, 0.46 * h);
    // The lower limit of 1 keeps the scale from collapsing to zero on an empty item.
    painter->scale(std::max(1.0, 0.7 * w), std::max(1.0, 0.9 * h));
    QRadialGradient vignette(QPointF(0, 0), 1);
    vignette.setColorAt(0, BrandPalette::stageCenter.color());
    vignette.setColorAt(0.55, BrandPalette::stageMid.color());
    vignette.setColorAt(1, BrandPalette::stageEdge.color());
    // In scaled units the canvas reaches at most about 0.71 from the centre, so this square covers
    // it.
    painter->fillRect(QRectF(-2, -2, 4, 4), vignette);
    painter->restore();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    for (const Dot& dot : dots(w, h)) {
        painter->setBrush(QColor::fromRgbF(1, 1, 1, static_cast<float>(dot.opacity)));
        painter->drawEllipse(QRectF(dot.centre.x() - 1, dot.centre.y() - 1, 2, 2));
    }
}

}  // namespace velmora
