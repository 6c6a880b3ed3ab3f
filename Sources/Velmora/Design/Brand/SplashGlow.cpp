// The gradient's reach is half the frame's diagonal; its own soft edge stands
// in for the blur (the software scene graph has no blur of its own).
#include "Design/Brand/SplashGlow.hpp"

#include <cmath>

#include <QPainter>
#include <QRadialGradient>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

SplashGlow::SplashGlow(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setImplicitWidth(360);
    setImplicitHeight(360);
}

void SplashGlow::paint(QPainter* painter) {
    const double side = std::min(width(), height());
    const QPointF centre(width() / 2, height() / 2);
    QRadialGradient glow(centre, side / 2 * std::sqrt(2.0));
    glow.setColorAt(0, BrandPalette::glowPurple.color());
    glow.setColorAt(0.4, BrandPalette::glowBlue.color());
    QColor clear = BrandPalette::glowBlue.color();
    clear.setAlphaF(0);
    glow.setColorAt(0.7, clear);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(centre, side / 2, side / 2);
}

}  // namespace velmora
