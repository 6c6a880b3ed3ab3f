// The trash vignette's frames.
#include "Features/Onboarding/Illustrations/TrashVignette.hpp"

#include <algorithm>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::TrashVignette {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

namespace {

// Times a block's lift, fall and return, and the Trash, badge, trail and slot outline around it,
// each from tau alone. Only matching windows tie them together: the return in trip and the trail
// in glyph both start at 2.0 and last 0.8, so retiming one means retiming the other. This helper
// runs on beyond b when u passes 1.
QPointF quadratic(QPointF a, QPointF c, QPointF b, double u) {
    const double v = 1 - u;
    return a * (v * v) + c * (2 * v * u) + b * (u * u);
}

}  // namespace

std::optional<Trip> trip(double tau, QPointF from) {
    const double lift = out(ramp(tau, 0.2, 0.35));
    const double fall = inOut(ramp(tau, 0.6, 0.6));
    const double ret = back(ramp(tau, 2.0, 0.8));
    if (lift <= 0) return std::nullopt;
    const double x = from.x(), y = from.y();
    Trip result;
    // The latest phase is tested first because fall stays above 0 during the return. The scales
    // join up: the lift ends at 1.06, where the fall starts, and the fall ends at 0.3, where the
    // return starts.
    if (ret > 0) {
        const QPointF control((trash.x() + x) / 2 + 6, std::min(trash.y(), y) - 64);
        result.point = quadratic(trash, control, from, ret);
        result.scale = 0.3 + 0.7 * ret;
        result.opacity = std::min(1.0, 4 * ret);
        // ret overshoots to about 1.057, which would otherwise make the shadow negative.
        result.shadow = std::max(0.0, 1 - ret);
    } else if (fall > 0) {
        const QPointF lifted(x, y - 8);
        const QPointF control((x + trash.x()) / 2, std::min(trash.y(), y - 8) - 34);
        result.point = quadratic(lifted, control, trash, fall);
        result.scale = 1.06 - 0.76 * fall;
        result.opacity = 1 - out(ramp(tau, 1.0, 0.2));
        result.shadow = 1 - fall;
    } else {
        result.point = QPointF(x, y - 8 * lift);
        result.scale = 1 + 0.06 * lift;
        result.opacity = 1;
        result.shadow = lift;
    }
    return result;
}

double slotOpacity(double tau) {
    const double a = out(ramp(tau, 0.6, 0.25)), g = out(ramp(tau, 2.55, 0.25));
    return a * (1 - g) * 0.55;
}

Glyph glyph(double tau) {
    Glyph g;
    g.visible = out(ramp(tau, 0.1, 0.3)) * (1 - out(ramp(tau, 3.0, 0.35)));
    const double bump = out(ramp(tau, 1.15, 0.12)) - out(ramp(tau, 1.27, 0.25));
    g.scale = 0.8 + 0.2 * g.visible + 0.12 * bump;
    g.badge = back(ramp(tau, 1.65, 0.35)) * (1 - out(ramp(tau, 2.75, 0.3)));
    g.trail = std::clamp(back(ramp(tau, 2.0, 0.8)), 0.0, 1.0);
    g.trailOpacity = 0.6 * (1 - out(ramp(tau, 2.8, 0.4)));
    return g;
}

QPainterPath trailPath() {
    QPainterPath path(trash);
    // This control point is the one trip's return works out for a block at the slot's centre: (394
    // + 284) / 2 + 6 = 345 and 174 - 64 = 110.
    path.quadTo(QPointF(345, 110), slot.center());
    return path;
}

}  // namespace velmora::TrashVignette
