// The watch drawing as a function of its time t, on the 520 x 240 stage:
// left, a "Free space" chart draws its line from left to right, falling
// toward a dashed floor; near the end its head turns to the warning colour
// and sends out rings. Right, a miniature menu bar's icon (five tiles of the
// mark) fills tile by tile, then a small panel drops down warning "Near the
// floor". The loop repeats every 4 seconds from t = 0.
#pragma once

#include <array>
#include <optional>

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "Design/Brand/LedgerMarkState.hpp"
#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::WatchArtScene {

inline constexpr ArtTiming timing{0, 4.0, 2.9};
// The plot in stage points and the floor line across it (20 % of its height).
inline constexpr QRectF plot{58, 74, 240, 116};
inline constexpr double floorY = 190 - 0.2 * 116;
// The free-space curve: each sample's height above the plot's bottom as a
// fraction of the plot's height, left to right.
inline constexpr std::array<double, 16> samples{0.88, 0.86, 0.87, 0.8,  0.82, 0.75, 0.73, 0.66,
                                                0.68, 0.58, 0.55, 0.47, 0.44, 0.36, 0.32, 0.27};

// t modulo 4, with a negative t or one that is not a number as 0.
double loopTime(double t);

// Sample i in stage points; an index outside 0...15 stands for the nearest end.
QPointF point(int i);
// The smooth line through every sample (a Catmull-Rom spline).
QPainterPath curve();
// The line closed down to the plot's bottom edge: the area under it.
QPainterPath area();
// The head at a reveal value: on the straight segment between two samples.
QPointF head(double reveal);

struct Ring {
    double diameter = 8;
    double opacity = 0.8;
};
// The warning ring around the head, only while 1.9 < lt < 3.7; a new one every 0.9 s.
std::optional<Ring> ring(double lt);

// A tile of the menu-bar glyph in a glyph `side` points wide: its rounded
// rectangle and the part filled from the bottom, in the glyph's points.
struct GlyphTile {
    LedgerTileID id;
    QRectF rect;
    QRectF filled;
    double radius = 1.1;
};
// The glyph's unit (side / 92, the mark spanning 92 of its design units) and corner radius.
double glyphUnit(double side);
double glyphRadius(double side);
// The five tiles in drawing order (a, b, e, c, d); `fills` go in filling order
// (a, d, c, b, e), each drawn within 0...1.
std::array<GlyphTile, 5> glyphTiles(const std::array<double, 5>& fills, double side);

struct Frame {
    double lt = 0;
    double intro = 0;  // the chart card's and the menu bar's opacity
    double reveal = 0;
    double alive = 1;
    std::array<double, 5> fills{};
    double open = 0;         // the panel's state; overshoots a little
    double warnIn = 0;       // how far the head has turned to the warning colour
    double lineOpacity = 0;  // the line layer's: intro x alive
    double areaOpacity = 0;
    double maskWidth = 58;  // from the stage's left edge
    QPointF head;
    double headOpacity = 0;
    bool warnGlow = false;  // the head's glow in the warning colour (else the accent's)
    std::optional<Ring> ring;
    double highlight = 0;     // the glyph's highlight opacity
    double panelScale = 0.9;  // about the panel's top edge
    double panelOpacity = 0;
};
Frame frame(double t);

}  // namespace velmora::WatchArtScene
