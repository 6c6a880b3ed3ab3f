// The local vignette over the welcome map, as a function of the feature
// time τ: a glowing boundary with a lock encloses the map and the ledger
// bar, and five dots leave their blocks toward the boundary, bounce off it
// and fade. Canvas coordinates (420 x 232).
#pragma once

#include <array>

#include <QPointF>
#include <QRectF>

namespace velmora::LocalVignette {

inline const QRectF enclosure{48, 12, 324, 213};

struct Visitor {
    QPointF start;      // the centre of a block
    QPointF direction;  // not normalised
    int ink;            // into the illustration ramp
};

const std::array<Visitor, 5>& visitors();

// Where a dot leaving `start` along `direction` meets the walls (the
// enclosure less 4 points on every side); `start` itself for no direction.
QPointF boundaryHit(QPointF start, QPointF direction, const QRectF& enclosure = LocalVignette::enclosure);

struct Boundary {
    double opacity = 0;
    double scale = 1.04;   // about the enclosure's centre
    double lockScale = 0;  // may overshoot 1
};
Boundary boundary(double tau);

struct VisitorFrame {
    QPointF dot;
    double dotOpacity = 0;
    QPointF hit;
    double ringSize = 4;
    double ringOpacity = 0;  // 0 unless the ring is growing
};
VisitorFrame visitorFrame(int visitor, double tau);

}  // namespace velmora::LocalVignette
