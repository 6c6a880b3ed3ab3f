// The unused-items drawing as a function of its time t, on the 520 x 240
// stage: a panel titled "Unused" lists an application, a folder and a stale
// git worktree; in turn each row gets a "not opened" and a "not changed"
// check and is then highlighted; near the end of each 4-second loop the
// checks and highlights fade back. The loop starts after a 0.8-second
// entrance.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QPointF>

#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::UnusedArtScene {

inline constexpr ArtTiming timing{0.8, 4.0, 2.5};
inline constexpr QPointF panelCentre{260, 121};

struct Item {
    const char* symbol;
    std::optional<std::uint32_t> hex;  // none: the row shows the worktree glyph
    const char* name;
    const char* age;
    const char* size;
    bool mono;  // the name in the code face
};
const std::array<Item, 3>& items();

// (t - 0.8) modulo 4: 0 during the entrance and for a t that is not a number.
double loopTime(double t);

// A check pill for its check's progress (0 unchecked, 1 checked, a little
// above 1 while the check pops in).
struct Pill {
    double checked = 0;
    double k = 0;            // checked within 0...1: the checked look's strength
    double scale = 1;        // the pill's, swelling while the check overshoots
    double markScale = 0.4;  // the checkmark's
};
Pill pill(double checked);

struct Row {
    double opacity = 0;         // the row's entrance
    double offsetX = 14;        // slides in from the right
    std::array<Pill, 2> pills;  // "not opened", "not changed"
    double flag = 0;            // the highlight
};
Row row(int index, double t);

struct Frame {
    double lt = 0;
    double panelOpacity = 0;
    double panelScale = 0.97;
    std::array<Row, 3> rows;
};
Frame frame(double t);

}  // namespace velmora::UnusedArtScene
