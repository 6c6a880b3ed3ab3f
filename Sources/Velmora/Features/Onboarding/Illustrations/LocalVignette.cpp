// The local vignette's frames.
#include "Features/Onboarding/Illustrations/LocalVignette.hpp"

#include <algorithm>
#include <limits>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::LocalVignette {

using SceneTiming::back;
using SceneTiming::easeIn;
using SceneTiming::out;
using SceneTiming::ramp;

// Computes the boundary's and the dots' values straight from tau and keeps no state between calls,
// so frames may be asked for in any order. visitorFrame takes a dot's start and direction from
// this table, finds its wall point through boundaryHit and lays its timed windows over that line.
// A dot's place in the table also sets when it leaves.
const std::array<Visitor, 5>& visitors() {
    static const std::array<Visitor, 5> all{{
        {{112, 74}, {-1, -0.25}, 0},
        {{310, 43}, {0.2, -1}, 4},
        {{336, 86}, {1, 0.1}, 3},
        {{112, 160}, {-0.3, 1}, 1},
        {{212, 164}, {0.25, 1}, 2},
    }};
    return all;
}

// Scales direction by the smallest factor that reaches a wall: from (112, 74) along (-1, -0.25)
// the left wall at 52 gives 60 and the top wall at 16 gives 232, so the hit is (52, 59).
QPointF boundaryHit(QPointF start, QPointF direction, const QRectF& enclosure) {
    const QRectF walls = enclosure.adjusted(4, 4, -4, -4);
    double factor = std::numeric_limits<double>::infinity();
    const auto take = [&](double from, double d, double low, double high) {
        if (d > 0) factor = std::min(factor, (high - from) / d);
        if (d < 0) factor = std::min(factor, (low - from) / d);
    };
    take(start.x(), direction.x(), walls.left(), walls.right());
    take(start.y(), direction.y(), walls.top(), walls.bottom());
    if (factor == std::numeric_limits<double>::infinity()) factor = 0;
    return start + direction * factor;
}

Boundary boundary(double tau) {
    Boundary b;
    b.opacity = out(ramp(tau, 0.05, 0.4)) * (1 - out(ramp(tau, 3.0, 0.4)));
    b.scale = 1.04 - 0.04 * b.opacity;
    b.lockScale = std::max(0.0, back(ramp(tau, 0.2, 0.4)));
    return b;
}

VisitorFrame visitorFrame(int visitor, double tau) {
    const Visitor& v = visitors().at(static_cast<std::size_t>(visitor));
    // Departures are 0.38 apart, from 0.45 for dot 0 to 1.97 for dot 4; at() above throws for an
    // index outside 0 to 4.
    const double d = 0.45 + 0.38 * visitor;
    const double appear = out(ramp(tau, d - 0.1, 0.15));
    const double travel = easeIn(ramp(tau, d, 0.5));
    const double ring = out(ramp(tau, d + 0.5, 0.45));
    const double bounce = out(ramp(tau, d + 0.5, 0.6));
    const double gone = out(ramp(tau, d + 0.9, 0.3));
    VisitorFrame f;
    f.hit = boundaryHit(v.start, v.direction);
    // The window of travel ends at d + 0.5, just as that of bounce opens, so the dot first reaches
    // the hit and then falls back to 0.55 of the way.
    f.dot = v.start + (f.hit - v.start) * (travel - 0.45 * bounce);
    f.dotOpacity = appear * (1 - gone);
    f.ringSize = 4 + 20 * ring;
    f.ringOpacity = ring > 0 && ring < 1 ? 0.9 * (1 - ring) : 0;
    return f;
}

}  // namespace velmora::LocalVignette
