// Painting the tray's glyph.
#include "Shell/TrayPanel/MenuBarGlyph.hpp"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora::MenuBarGlyph {

namespace {

// The H spans 92 design units (14 to 106) and is drawn 15 units high.
constexpr double designScale = 15.0 / 92.0;
constexpr double tileCorner = 1.1;
// Alpha of a tile's ground while a scan runs; the pulse adds at most 0.3 to it.
constexpr double baseAlpha = 0.3;
// The drawing's own units. The width sets the scale: 22 pixels give 22 / 18, about 1.22 pixels per
// unit.
constexpr double glyphWidth = 18;
constexpr double glyphHeight = 16;

// The tile's place among the levels.
std::size_t levelIndex(LedgerTileID tile) {
    const auto& order = Ledger::progressLightOrder;
    // A tile missing from the order would give the list's size, which is no valid level, so
    // image() relies on the order naming each mark tile.
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), tile) - order.begin());
}

}  // namespace

QRectF tileRect(std::size_t index) {
    const QRectF design = Ledger::tileRect(Ledger::markTiles[index]);
    // Moves the design's corner (14, 14) to (1.5, 0.5). The far edge at 106 lands on 92 × 15 / 92
    // + 1.5 = 16.5, which leaves 1.5 units free on both sides of the 18.
    return {(design.x() - 14) * designScale + 1.5, (design.y() - 14) * designScale + 0.5,
            design.width() * designScale, design.height() * designScale};
}

QImage image(const Fills& fills, double pulse, int side, const QColor& ink) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double scale = side / glyphWidth;
    // Centres the height in the square. Set before the scale, so it counts in pixels: at 22 the
    // drawing is about 19.6 high and starts about 1.2 down.
    painter.translate(0, (side - glyphHeight * scale) / 2);
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    // The first tile in fill order that is not full.
    std::optional<std::size_t> active;
    if (fills) {
        for (std::size_t i = 0; i < fills->size(); ++i) {
            // Negated so that a NaN level counts as not full; a plain "< 1" would pass over it.
            if (!((*fills)[i] >= 1)) {
                active = i;
                break;
            }
        }
    }
    QColor solid = ink;
    solid.setAlphaF(1);
    for (std::size_t index = 0; index < Ledger::markTiles.size(); ++index) {
        const QRectF rect = tileRect(index);
        QPainterPath path;
        path.addRoundedRect(rect, tileCorner, tileCorner);
        if (!fills) {
            painter.fillPath(path, solid);
            continue;
        }
        // Tiles are drawn in markTiles order, but the fills and the active tile are counted in
        // fill order.
        const std::size_t level = levelIndex(Ledger::markTiles[index]);
        QColor base = ink;
        // With all levels full, active is empty and equals no level, so nothing pulses. A negative
        // pulse also leaves the base alpha; a pulse of 0.5 gives 0.45.
        base.setAlphaF(active == level && pulse >= 0 ? baseAlpha + 0.3 * std::min(pulse, 1.0) : baseAlpha);
        painter.fillPath(path, base);
        double filled = (*fills)[level];
        // NaN has its own test because it is not <= 0 and would reach the rectangle below.
        if (std::isnan(filled) || filled <= 0) continue;
        filled = std::min(filled, 1.0);
        painter.save();
        // Keeps the fill inside the rounded corners; restore() lifts the clip again for the next
        // tile.
        painter.setClipPath(path);
        // y grows downward, so the fill starts above the bottom edge: a tile 4 units high at level
        // 0.25 paints its lowest unit.
        painter.fillRect(
            QRectF(rect.x(), rect.bottom() - rect.height() * filled, rect.width(), rect.height() * filled),
            solid);
        painter.restore();
    }
    return image;
}

QColor inkFor(const QString& chosen, const QString& desktops, std::optional<ColorSchemeSetting::Scheme> scheme) {
    if (chosen == QStringLiteral("dark")) return Qt::black;
    if (chosen == QStringLiteral("light")) return Qt::white;
    bool darkBar = false;
    for (const auto& desktop : desktops.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const auto name = desktop.trimmed();
        const auto is = [&](const char* other) {
            return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
        };
        // GNOME Flashback names GNOME too, but its panel follows the theme.
        if (is("GNOME-Flashback")) return scheme == ColorSchemeSetting::Scheme::light ? Qt::black : Qt::white;
        // Only noted, not returned, so that a GNOME-Flashback later in the list still decides.
        if (is("GNOME") || is("Unity")) darkBar = true;
    }
    if (darkBar) return Qt::white;
    return scheme == ColorSchemeSetting::Scheme::light ? QColor(Qt::black) : QColor(Qt::white);
}

QColor systemInk() {
    return inkFor(qEnvironmentVariable("VELMORA_TRAY_INK"), qEnvironmentVariable("XDG_CURRENT_DESKTOP"),
                  ColorSchemeSetting::system().scheme());
}

QIcon icon(const Fills& fills, double pulse) {
    QIcon icon;
    for (const int side : {22, 44})
        icon.addPixmap(QPixmap::fromImage(image(fills, pulse, side, systemInk())));
    return icon;
}

}  // namespace velmora::MenuBarGlyph
