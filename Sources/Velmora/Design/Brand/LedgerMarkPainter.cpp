// The mark's drawing.
#include "Design/Brand/LedgerMarkPainter.hpp"

#include <algorithm>

namespace velmora::LedgerMarkPainter {

// Maps the design grid onto an offered rectangle: square() picks the centred square, paint()
// scales it about its centre, and tileRect() places each tile in the result. The mark's scale
// therefore multiplies with the tile's own.
QRectF square(const QRectF& offered) {
    const double side = std::min(offered.width(), offered.height());
    return {offered.center().x() - side / 2, offered.center().y() - side / 2, side, side};
}

QRectF tileRect(const QRectF& square, LedgerTileID tile, const LedgerTileState& state) {
    const double unit = square.width() / Ledger::gridSide;
    const QRectF design = Ledger::tileRect(tile);
    const QPointF centre(square.left() + design.center().x() * unit,
                         square.top() + (design.center().y() + state.offsetY) * unit);
    const double width = design.width() * unit * state.scale;
    const double height = design.height() * unit * state.scale;
    return {centre.x() - width / 2, centre.y() - height / 2, width, height};
}

void paint(QPainter& painter, const QRectF& offered, const LedgerMarkState& state, const LedgerInk& ink) {
    const QRectF base = square(offered);
    if (base.width() <= 0) return;
    const QPointF centre = base.center();
    const QRectF scaled(centre.x() - base.width() * state.scale / 2, centre.y() - base.height() * state.scale / 2,
                        base.width() * state.scale, base.height() * state.scale);
    const double unit = scaled.width() / Ledger::gridSide;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const LedgerTileID tile : Ledger::allTiles) {
        const LedgerTileState& tileState = state.tile(tile);
        if (tileState.opacity <= 0) continue;
        // The radius follows both scales so that a shrinking tile keeps its shape: in a 60-point
        // square at tile scale 0.5 it is 6 * 0.5 * 0.5 = 1.5.
        const double radius = Ledger::tileRadius * unit * tileState.scale;
        // setOpacity() replaces the painter's opacity instead of multiplying it; restore() brings
        // the caller's value back.
        painter.setOpacity(std::clamp(tileState.opacity, 0.0, 1.0));
        painter.setBrush(ink.color(tile, tileState.lit));
        painter.drawRoundedRect(tileRect(scaled, tile, tileState), radius, radius);
    }
    painter.restore();
}

}  // namespace velmora::LedgerMarkPainter
