// Tile colours of the three inks.
#include "Design/Brand/LedgerInk.hpp"

#include <algorithm>

#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

namespace {

// Resolves a tile and its lit value to a colour for the chosen ink. Coloured tiles blend from the
// unlit tone to their ramp colour, or in mono gain opacity, while the grey tiles take a fixed tone
// that ignores lit.
const BrandRGB& tileColor(LedgerTileID tile) {
    switch (tile) {
    case LedgerTileID::a: return BrandPalette::tileA;
    case LedgerTileID::b: return BrandPalette::tileB;
    case LedgerTileID::e: return BrandPalette::tileE;
    case LedgerTileID::c: return BrandPalette::tileC;
    case LedgerTileID::d: return BrandPalette::tileD;
    case LedgerTileID::f:
    case LedgerTileID::g: break;
    }
    return BrandPalette::velTone;
}

QColor withOpacity(QColor color, double opacity) {
    // Scales the alpha already there: a colour at 0.5 with an opacity of 0.3 ends at 0.15.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

}  // namespace

LedgerInk LedgerInk::named(const QString& name, const QColor& monoColor) {
    if (name == QStringLiteral("mono")) return mono(monoColor);
    if (name == QStringLiteral("brandOnAccent")) return brandOnAccent();
    return brand();
}

QColor LedgerInk::color(LedgerTileID tile, double lit) const {
    if (Ledger::isColoured(tile)) {
        if (kind_ == Kind::mono) {
            // Lit 0 gives 0.3, the same as mono's grey tiles, and 0.5 gives 0.65; negative values
            // count as 0.
            return lit >= 1 ? monoColor_ : withOpacity(monoColor_, 0.3 + 0.7 * std::max(lit, 0.0));
        }
        return BrandRGB::mix(BrandPalette::velTone, tileColor(tile), lit).color();
    }
    switch (kind_) {
    case Kind::brand: return BrandPalette::velTone.color();
    case Kind::brandOnAccent: return withOpacity(QColor(Qt::white), 0.35);
    case Kind::mono: return withOpacity(monoColor_, 0.3);
    }
    return BrandPalette::velTone.color();
}

}  // namespace velmora
