// The seven tiles of the brand mark: their place in the 120-unit design grid,
// how lit, opaque, large and moved each one is, the preset states and the
// tile orders the animations follow.
#pragma once

#include <array>

#include <QRectF>

namespace velmora {

enum class LedgerTileID { a = 0, b = 1, e = 2, c = 3, d = 4, f = 5, g = 6 };

struct LedgerTileState {
    double lit = 0;
    double opacity = 1;
    double scale = 1;
    double offsetY = 0;

    bool operator==(const LedgerTileState&) const = default;
};

struct LedgerMarkState {
    // Indexed by the tile's raw value: always seven.
    std::array<LedgerTileState, 7> tiles{};
    double scale = 1;

    bool operator==(const LedgerMarkState&) const = default;

    LedgerTileState& tile(LedgerTileID id) { return tiles[static_cast<std::size_t>(id)]; }
    const LedgerTileState& tile(LedgerTileID id) const { return tiles[static_cast<std::size_t>(id)]; }

    // All seven tiles lit; the loader's start.
    static LedgerMarkState full();
    // The resting mark: the five coloured tiles alone.
    static LedgerMarkState final();
    // Every tile unlit; the progress mark's start.
    static LedgerMarkState allGrey();
};

namespace Ledger {

inline constexpr std::array<LedgerTileID, 7> allTiles{LedgerTileID::a, LedgerTileID::b, LedgerTileID::e,
                                                      LedgerTileID::c, LedgerTileID::d, LedgerTileID::f,
                                                      LedgerTileID::g};
inline constexpr std::array<LedgerTileID, 7> buildOrder{LedgerTileID::a, LedgerTileID::d, LedgerTileID::c,
                                                        LedgerTileID::b, LedgerTileID::f, LedgerTileID::g,
                                                        LedgerTileID::e};
inline constexpr std::array<LedgerTileID, 5> markTiles{LedgerTileID::a, LedgerTileID::b, LedgerTileID::e,
                                                       LedgerTileID::c, LedgerTileID::d};
inline constexpr std::array<LedgerTileID, 5> splashLightOrder = markTiles;
inline constexpr std::array<LedgerTileID, 5> progressLightOrder{LedgerTileID::a, LedgerTileID::d, LedgerTileID::c,
                                                                LedgerTileID::b, LedgerTileID::e};

// Side of the design grid and the tiles' corner radius, in design units.
inline constexpr double gridSide = 120;
inline constexpr double tileRadius = 6;

// The tile's rectangle in the design grid (origin top-left, y down).
QRectF tileRect(LedgerTileID id);

// a, b, e, c and d carry the brand ramp; f and g are grey.
constexpr bool isColoured(LedgerTileID id) {
    return id != LedgerTileID::f && id != LedgerTileID::g;
}

}  // namespace Ledger

}  // namespace velmora
