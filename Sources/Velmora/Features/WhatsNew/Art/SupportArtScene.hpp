// The support drawing as a function of its time t, on the 520 x 240 stage: a
// ticket-shaped problem report pops up and its message lines type
// themselves in; its Send button is pressed, a paper plane flies along a
// dashed arc into an inbox tray, the tray gets a check badge and the button
// turns into a "Sent" pill; then the card fades and the 4-second loop starts
// again.
#pragma once

#include <optional>

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include "Features/WhatsNew/Art/ArtTiming.hpp"
#include "Features/WhatsNew/Art/TicketShape.hpp"

namespace velmora::SupportArtScene {

inline constexpr ArtTiming timing{0, 4.0, 2.9};
inline constexpr QRectF cardRect{86, 50, 220, 140};
inline constexpr TicketShape ticket{0.6, 12, 7};
inline constexpr QPointF trayCentre{426, 120};

// t modulo 4, with a negative t or one that is not a number as 0.
double loopTime(double t);
// The dashed arc from the Send button to the tray (stage points).
QPainterPath trailPath();

struct Plane {
    QPointF centre;
    double rotation = 0;  // degrees, the glyph's nose along the arc
    double scale = 1;
};
// The plane at a flight progress: none when not flying.
std::optional<Plane> plane(double lt);

struct Frame {
    double lt = 0;
    double trail = 0;  // trim
    double trailOpacity = 1;
    double cardScale = 0.92;  // may overshoot 1
    double cardOpacity = 0;
    double line1 = 0;  // of its 168 points
    double line2 = 0;  // of its 120 points
    double buttonScale = 1;
    double sent = 0;  // the "Sent" pill over "Send"
    std::optional<Plane> plane;
    double trayScale = 0.8;
    double trayOpacity = 0;
    double badge = 0;  // may overshoot 1
    double tint = 0;
};
Frame frame(double t);

}  // namespace velmora::SupportArtScene
