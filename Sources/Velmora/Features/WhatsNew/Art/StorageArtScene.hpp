// The storage drawing as a function of its time t, on the 520 x 240 stage: a
// map of seven blocks builds up once with a usage bar under it and a
// magnifier fades in (the entrance, 1.3 s); then, every 3.6 s, the lens
// travels onto the build-cache block, a ring and a dashed connector open an
// Explain card beside the map, and all of it closes again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::StorageArtScene {

inline constexpr ArtTiming timing{1.3, 3.6, 1.9};

struct Tile {
    QRectF rect;  // relative to the map's top left
    std::uint32_t hex;
    bool light;
    const char* name;  // none when null
    const char* size;  // none when null
};
const std::array<Tile, 7>& tiles();

inline constexpr QPointF mapOrigin{62, 30};
// The build-cache block on the stage, and the point the lens, connector and card meet at.
inline constexpr QRectF focusRect{178, 30, 80, 72};
inline constexpr QPointF focusPoint{218, 83};
inline constexpr QPointF lensStart{120, 96};
inline constexpr double lensDiameter = 35;
inline constexpr double lensZoom = 1.45;

// The seven blocks' areas added up (35,928 square points).
double totalArea();
// The loop time: (t - 1.3) modulo 3.6, 0 before the loop and for a t that is not a number.
double loopTime(double t);

struct Block {
    QRectF rect;      // on the stage, before its scale
    double show = 0;  // opacity
    double scale = 0.55;
    double lit = 0;  // the ink's lighting and the caption's opacity
    QColor color;
};
// Block i at t (+infinity: the finished map).
Block block(int index, double t);

struct Segment {
    double x = 0;
    double width = 0;
    QColor color;
};
// The usage bar's segments for a bar `width` wide: one per block, as wide as
// its share of the area less the 1.5-point gap.
std::vector<Segment> ledger(double width);

struct Frame {
    double u = 0;
    std::array<Block, 7> blocks;
    double reveal = 0;  // of the usage bar, from the left
    double appear = 0;  // the magnifier's and the lens's opacity
    QPointF lens = lensStart;
    double ring = 0;
    double line = 0;  // the connector's trim
    double card = 0;  // may overshoot 1
    double cardScale = 0.7;
    double cardOpacity = 0;
};

Frame frame(double t);

}  // namespace velmora::StorageArtScene
