// The stage's backdrop.
#include "Design/Brand/StageBackdrop.hpp"

#include <QPainter>
#include <QRadialGradient>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

StageBackdrop::StageBackdrop(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
}

// A stage with no area is left unpainted, since scaling by a zero width or height below would give
// a matrix that cannot be inverted.
void StageBackdrop::paint(QPainter* painter) {
    const double w = width(), h = height();
    if (w <= 0 || h <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    {
        // A unit circle scaled to the stage gives the ellipse.
        painter->save();
        painter->translate(0.5 * w, 0.46 * h);
        painter->scale(w, h);
        QRadialGradient stage(QPointF(0, 0), 0.75);
        stage.setColorAt(0, BrandPalette::stageCenter.color());
        stage.setColorAt(0.55, BrandPalette::stageMid.color());
        stage.setColorAt(1, BrandPalette::stageEdge.color());
        // The offsets mirror the translate above: with the origin at (0.5 w, 0.46 h), this unit
        // square lands exactly on 0..w by 0..h. Changing one without the other leaves a strip of
        // the stage bare.
        painter->fillRect(QRectF(-0.5, -0.46, 1, 1), stage);
        painter->restore();
    }
    // Drawn after the restore, in the item's own units, so the glow stays a circle whatever the
    // stage's proportions.
    QRadialGradient glow(QPointF(w / 2, h / 2), 180);
    glow.setColorAt(0, BrandPalette::glowPurple.color());
    glow.setColorAt(0.4, BrandPalette::glowBlue.color());
    glow.setColorAt(0.7, QColor(0, 0, 0, 0));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    painter->setPen(Qt::NoPen);
    painter->setBrush(glow);
    painter->drawEllipse(QPointF(w / 2, h / 2), 180, 180);
}

}  // namespace velmora
