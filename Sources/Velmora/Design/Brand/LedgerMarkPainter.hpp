// Draws the mark with QPainter: the largest centred square that fits the
// offered size, scaled about its centre, each tile scaled about its own
// centre, moved and faded by its state.
#pragma once

#include <QPainter>
#include <QRectF>

#include "Design/Brand/LedgerInk.hpp"
#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora::LedgerMarkPainter {

// The mark's square in an offered rectangle, before the mark's own scale.
QRectF square(const QRectF& offered);

// Where a tile is drawn inside a square, after its scale and move.
QRectF tileRect(const QRectF& square, LedgerTileID tile, const LedgerTileState& state);

void paint(QPainter& painter, const QRectF& offered, const LedgerMarkState& state, const LedgerInk& ink);

}  // namespace velmora::LedgerMarkPainter
