// The AI drawing as a function of its time t, on the 520 x 240 stage: an
// agent's avatar asks "What is filling my disk?" in a bubble that types
// itself, a dashed wire carries the question through an MCP chip, a dot runs
// along it, and Velmora's answer card pops in with three bars that grow and
// count up; then all of it fades and the 4-second loop starts again.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include "Features/WhatsNew/Art/ArtTiming.hpp"

namespace velmora::AIArtScene {

inline constexpr ArtTiming timing{0, 4.0, 3.0};
// The answer bars' track: the card's 222 less its padding, the name and the value.
inline constexpr double trackWidth = 222 - 2 * 13 - 62 - 8 - 8 - 38;

struct Bar {
    const char* name;
    std::uint32_t hex;
    double gigabytes;
};
const std::array<Bar, 3>& bars();

struct Leg {
    QPointF from, control, to;
};
const std::array<Leg, 2>& legs();

QString question();

// The loop time: t modulo 4, with a negative or non-finite t as 0.
double loopTime(double t);
// The wire: both legs, each a quadratic curve.
QPainterPath wirePath();
// The dot's place for a progress along the wire; none at 0 or less and at 1 or more.
std::optional<QPointF> pulsePoint(double pulse);
// The first floor(n x typed) user-perceived characters of the question.
QString typedText(double typed);

struct BarFrame {
    double grow = 0;
    double width = 4;  // of `trackWidth`, never below a 4-point stub
    int value = 0;     // whole gigabytes counted so far
    QColor color;
};

struct Frame {
    double lt = 0;
    double wire = 0;  // the wire's trim and the chip's opacity
    double pulse = 0;
    std::optional<QPointF> dot;
    double glow = 0;
    double avatarScale = 0.6;
    double avatarOpacity = 0;
    double bubbleScale = 0.85;
    double bubbleOpacity = 0;
    QString text;
    bool caret = false;
    double cardScale = 0.85;
    double cardOpacity = 0;
    std::array<BarFrame, 3> bars;
};

Frame frame(double t);

}  // namespace velmora::AIArtScene
