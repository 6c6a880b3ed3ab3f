// The trash vignette over the welcome map, as a function of the feature time
// τ: grey block 10 lifts out of its slot, falls along a curve into a Trash
// beside the map, the lid jumps, an undo badge pops up and the block flies
// back along a dashed trail. Canvas coordinates (420 x 232).
#pragma once

#include <optional>

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace velmora::TrashVignette {

inline constexpr int tripBlock = 10;
inline const QRectF slot{260, 160, 48, 32};  // 48 x 32 centred at (284, 176)
inline const QPointF trash{394, 174};

// Block 10's trip from its current place `from`; none before it lifts (τ ≤ 0.2).
struct Trip {
    QPointF point;
    double scale = 1;
    double opacity = 1;
    double shadow = 0;
};
std::optional<Trip> trip(double tau, QPointF from);

// The slot's dashed outline's opacity.
double slotOpacity(double tau);

struct Glyph {
    double visible = 0;  // the Trash's presence
    double scale = 0.8;  // the Trash's scale, with the lid's jump
    double badge = 0;    // the undo badge's ease; may overshoot 1
    double trail = 0;    // the return trail's trim, 0 to 1
    double trailOpacity = 0;
};
Glyph glyph(double tau);

// The returning block's route from the Trash to the slot's centre.
QPainterPath trailPath();

}  // namespace velmora::TrashVignette
