// The preview vignette over the welcome map, as a function of the feature
// time τ: a focus ring walks from block 0 to block 2 and settles on grey
// block 8, where a small label with a check mark pops up with its size.
// Canvas coordinates (420 x 232).
#pragma once

#include <array>

#include <QPointF>
#include <QRectF>

namespace velmora::PreviewVignette {

// The blocks the ring visits, in order.
inline constexpr std::array<int, 3> path{0, 2, 8};

struct Frame {
    QRectF ring;              // the stop it is on or between, before its 4-point margin
    double opacity = 0;       // of ring and label alike
    double pop = 0;           // the label's ease; overshoots 1
    double labelScale = 0.6;  // about the label's bottom centre
    double labelOpacity = 0;
    QPointF labelCentre;  // bobbing above the last stop
    double check = 0;     // the check's progress
};

// The frame over the three stops (the blocks of `path` on the canvas).
Frame frame(double tau, const std::array<QRectF, 3>& stops);
// The canvas rectangles of `path`'s blocks.
std::array<QRectF, 3> pathStops();

}  // namespace velmora::PreviewVignette
