// The reclaim drawing as a function of its time t, on the 520 x 240 stage:
// three items in a list; two are lifted out one after the other and thrown
// into a Trash tile whose counter adds their sizes up; an undo badge pops on
// the tile, a dashed undo arrow draws itself back towards the list and the
// two items fly back into their places. After a 0.5-second entrance the story
// loops every 4 seconds.
#pragma once

#include <array>
#include <cstdint>

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::ReclaimArtScene {

inline constexpr ArtTiming timing{0.5, 4.0, 2.4};
inline constexpr QPointF binCentre{414, 116};  // where a thrown item lands
inline constexpr double chipX = 168;

struct Item {
    const char* name;
    const char* size;
    double gigabytes;
    int ink;  // into the illustrations' ramp
    const char* symbol;
};
const std::array<Item, 3>& items();
inline constexpr std::array<double, 3> rows{76, 120, 164};
// The items that go to the Trash, in the order they go.
inline constexpr std::array<int, 2> trashed{0, 2};

// (t - 0.5) modulo 4, 0 during the entrance and for a t that is not a number.
double loopTime(double t);
// The gigabytes in the Trash at loop time lt.
double held(double lt);
// "%.1f GB" of the held size, never below 0.
QString counterText(double held);

struct Chip {
    QPointF centre;
    double scale = 1;
    double opacity = 0;
    double shadow = 0.3;
    double z = 2;  // 0.5 while inside the Trash, behind the tile
};
Chip chip(int index, double t);

struct Bin {
    double held = 0;
    double fill = 0;  // the tint and the filled glyph
    double bump = 0;
    double entrance = 0;
    double badge = 0;  // may overshoot 1
    double scale = 0.8;
    double opacity = 0;
    double counterOpacity = 0;
};
Bin bin(double t);

// The stroke opacity of the dashed empty place of the trashed item at `position` in `trashed`.
double slotOpacity(int position, double lt);

struct Arrow {
    double draw = 0;  // the line's trim
    double opacity = 1;
    QPointF tip;
    double angle = 0;  // of the direction of travel at the tip, radians
    double headOpacity = 0;
};
Arrow arrow(double lt);
// The undo arrow's line (stage points) and its head at a drawn fraction.
QPainterPath arrowPath();
QPainterPath arrowHead(double draw);

struct Frame {
    double lt = 0;
    std::array<Chip, 3> chips;
    Bin bin;
    std::array<double, 2> slots{};
    Arrow arrow;
};
Frame frame(double t);

}  // namespace velmora::ReclaimArtScene
