// The glow is painted (the software scene graph has no radial gradients).
#include "Design/Components/RadialGlow.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace velmora {

RadialGlow::RadialGlow(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    // Every setter below reports through `changed`, so this one connection repaints the glow for
    // any of them.
    connect(this, &RadialGlow::changed, this, [this] { update(); });
}

void RadialGlow::setColor(const QColor& color) {
    // An equal value returns early, here and in the other setters, which spares a repaint and
    // keeps bindings from being notified for nothing.
    if (color == color_) return;
    color_ = color;
    Q_EMIT changed();
}

void RadialGlow::setStrength(double strength) {
    if (strength == strength_) return;
    strength_ = strength;
    Q_EMIT changed();
}

void RadialGlow::setReach(double reach) {
    if (reach == reach_) return;
    reach_ = reach;
    Q_EMIT changed();
}

void RadialGlow::setCentre(const QPointF& centre) {
    if (centre == centre_) return;
    centre_ = centre;
    Q_EMIT changed();
}

void RadialGlow::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    Q_EMIT changed();
}

void RadialGlow::paint(QPainter* painter) {
    // A glow without reach has no gradient to draw.
    if (reach_ <= 0) return;
    QRadialGradient glow(centre_, reach_);
    QColor inner = color_;
    // Strength scales the colour's own opacity: 0.5 on a colour of alpha 0.8 gives 0.4 at the
    // centre.
    inner.setAlphaF(std::clamp(strength_, 0.0, 1.0) * color_.alphaF());
    QColor clear = color_;
    clear.setAlphaF(0);
    glow.setColorAt(0, inner);
    // The gradient's default spread carries its last stop outwards, so the part of the item beyond
    // `reach` stays clear.
    glow.setColorAt(1, clear);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(0, 0, width(), height()), cornerRadius_, cornerRadius_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawPath(outline);
}

}  // namespace velmora
