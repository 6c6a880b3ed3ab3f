// The mark's geometry and preset states.
#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora {

namespace {

// Builds the preset states from one tile state for the coloured tiles and one for the grey ones,
// and holds the tiles' fixed layout in the design grid.
LedgerMarkState preset(LedgerTileState coloured, LedgerTileState grey) {
    LedgerMarkState state;
    for (const LedgerTileID id : Ledger::allTiles) {
        state.tile(id) = Ledger::isColoured(id) ? coloured : grey;
    }
    return state;
}

}  // namespace

LedgerMarkState LedgerMarkState::full() {
    return preset({1, 1, 1, 0}, {1, 1, 1, 0});
}

LedgerMarkState LedgerMarkState::final() {
    // The grey tiles are hidden by opacity 0, which makes the painter skip them.
    return preset({1, 1, 1, 0}, {0, 0, 1, 0});
}

LedgerMarkState LedgerMarkState::allGrey() {
    return preset({0, 1, 1, 0}, {0, 1, 1, 0});
}

namespace Ledger {

// Neighbouring tiles keep a gap of 4 units: a spans x 14 to 44 and e starts at 48; a ends at y 70
// and b starts at 74.
QRectF tileRect(LedgerTileID id) {
    switch (id) {
    case LedgerTileID::a: return {14, 14, 30, 56};
    case LedgerTileID::b: return {14, 74, 30, 32};
    case LedgerTileID::e: return {48, 50, 24, 20};
    case LedgerTileID::c: return {76, 14, 30, 34};
    case LedgerTileID::d: return {76, 52, 30, 54};
    case LedgerTileID::f: return {48, 14, 24, 32};
    case LedgerTileID::g: return {48, 74, 24, 32};
    }
    return {};
}

}  // namespace Ledger

}  // namespace velmora
