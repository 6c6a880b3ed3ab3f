// The worktree glyph.
#include "Features/WhatsNew/Art/WorktreeGlyph.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "Design/Theme/Theme.hpp"
#include "Design/Theme/ColorOpacity.hpp"

namespace velmora {

namespace {

// The trunk and the branch in a box of `size` (the dots lie on their ends).
QPainterPath branches(QSizeF size) {
    const double w = size.width(), h = size.height();
    const double x = 0.36 * w, x2 = 0.68 * w;
    QPainterPath path(QPointF(x, 0.2 * h));
    path.lineTo(x, 0.8 * h);
    // Starts a second subpath on the trunk, so the branch grows out of it at 0.66 of the height.
    path.moveTo(x, 0.66 * h);
    // Each control point shares its end's x, so the branch leaves the trunk and reaches its tip
    // vertically.
    path.cubicTo(QPointF(x, 0.48 * h), QPointF(x2, 0.56 * h), QPointF(x2, 0.36 * h));
    return path;
}

}  // namespace

WorktreeGlyph::WorktreeGlyph(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

// Paints from back to front: shaded tile, gloss, lines, then dots over the line ends. The lines
// and dots scale with the box from the origin, while corner radius, line width and dot sizes are
// fixed in points.
void WorktreeGlyph::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    if (box.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(box, 7, 7);
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, withOpacity(Theme::color("worktreeBuild"), 0.9));
    shade.setColorAt(1, withOpacity(Theme::color("worktreeSource"), 0.9));
    painter->fillPath(tile, shade);
    // The gloss ends at the box's middle; below that the gradient keeps its last, transparent
    // colour, so filling the whole tile lightens only the upper half.
    QLinearGradient gloss(0, box.top(), 0, box.center().y());
    gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.14F));
    gloss.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillPath(tile, gloss);

    const QColor white = QColor::fromRgbF(1, 1, 1, 0.95F);
    painter->strokePath(branches(box.size()), QPen(white, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    const double w = box.width(), h = box.height();
    painter->setPen(Qt::NoPen);
    painter->setBrush(white);
    // The centres repeat the fractions in branches(), so a change to one needs the same change in
    // the other.
    painter->drawEllipse(QPointF(0.36 * w, 0.2 * h), 2.2, 2.2);
    painter->drawEllipse(QPointF(0.36 * w, 0.8 * h), 2.2, 2.2);
    painter->drawEllipse(QPointF(0.68 * w, 0.36 * h), 3, 3);
}

}  // namespace velmora
