// How the mark's tiles are coloured: one colour for every tile (mono), the
// brand ramp on a dark background, or the ramp with light grey tiles for a
// mark drawn on an accent-coloured background.
#pragma once

#include <QColor>
#include <QString>

#include "Design/Brand/LedgerMarkState.hpp"

namespace velmora {

class LedgerInk {
public:
    enum class Kind { mono, brand, brandOnAccent };

    static LedgerInk brand() { return LedgerInk(Kind::brand, {}); }
    static LedgerInk brandOnAccent() { return LedgerInk(Kind::brandOnAccent, {}); }
    static LedgerInk mono(const QColor& color) { return LedgerInk(Kind::mono, color); }
    // From QML's names "brand", "brandOnAccent" and "mono"; anything else is brand.
    static LedgerInk named(const QString& name, const QColor& monoColor);

    Kind kind() const { return kind_; }

    // The colour of a tile at a lit value.
    QColor color(LedgerTileID tile, double lit) const;

    bool operator==(const LedgerInk& other) const {
        return kind_ == other.kind_ && (kind_ != Kind::mono || monoColor_ == other.monoColor_);
    }

private:
    LedgerInk(Kind kind, QColor monoColor) : kind_(kind), monoColor_(monoColor) {}

    Kind kind_;
    QColor monoColor_;
};

}  // namespace velmora
