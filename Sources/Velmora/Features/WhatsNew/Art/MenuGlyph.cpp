// The menu-bar glyph of the watch drawing.
#include "Features/WhatsNew/Art/MenuGlyph.hpp"

#include <QPainter>
#include <QPainterPath>

#include "Design/Theme/Theme.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"

namespace velmora {

// Paints the glyph's tiles as faint tracks, each filled to its own level in the foreground colour.
// WatchArtScene lays the tiles out from the levels and the item's width, and `changed` schedules
// the repaint.
MenuGlyph::MenuGlyph(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    connect(this, &MenuGlyph::changed, this, [this] { update(); });
}

void MenuGlyph::paint(QPainter* painter) {
    std::array<double, 5> fills{};
    // Bounded by both sizes: levels not given stay 0, and entries past the fifth are ignored.
    for (std::size_t i = 0; i < fills.size() && i < static_cast<std::size_t>(fills_.size()); ++i) {
        fills[i] = fills_[static_cast<qsizetype>(i)].toDouble();
    }
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor fg = Theme::color("fg");
    QColor track = fg;
    track.setAlphaF(0.3F);
    for (const auto& tile : WatchArtScene::glyphTiles(fills, width())) {
        QPainterPath shape;
        shape.addRoundedRect(tile.rect, tile.radius, tile.radius);
        painter->fillPath(shape, track);
        if (tile.filled.height() <= 0) continue;
        QPainterPath filled;
        filled.addRect(tile.filled);
        // Cutting the level's rectangle to the tile's shape keeps the fill within the rounded
        // corners.
        painter->fillPath(shape.intersected(filled), fg);
    }
}

}  // namespace velmora
