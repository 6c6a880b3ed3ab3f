// The preview vignette's frames.
#include "Features/Onboarding/Illustrations/PreviewVignette.hpp"

#include <algorithm>
#include <cmath>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"
#include "Features/Onboarding/Illustrations/WelcomeScene.hpp"

namespace velmora::PreviewVignette {

using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::ramp;

namespace {

// Moves a focus ring over three given rectangles and times the label and its check after it, all
// from tau alone. pathStops supplies the rectangles from the map's blocks, and frame blends
// position and size between them through this helper.
QRectF between(const QRectF& a, const QRectF& b, double u) {
    return {a.x() + (b.x() - a.x()) * u, a.y() + (b.y() - a.y()) * u, a.width() + (b.width() - a.width()) * u,
            a.height() + (b.height() - a.height()) * u};
}

}  // namespace

std::array<QRectF, 3> pathStops() {
    return {WelcomeScene::canvasRect(path[0]), WelcomeScene::canvasRect(path[1]),
            WelcomeScene::canvasRect(path[2])};
}

Frame frame(double tau, const std::array<QRectF, 3>& stops) {
    Frame f;
    const double appear = out(ramp(tau, 0.05, 0.25)), leave = out(ramp(tau, 2.95, 0.4));
    f.opacity = appear * (1 - leave);
    const double m1 = inOut(ramp(tau, 0.3, 0.5)), m2 = inOut(ramp(tau, 1.0, 0.5));
    // Nesting the blends needs no branch per leg: the first runs from 0.3 to 0.8, the ring rests
    // on stops[1], and the second runs from 1.0 to 1.5.
    f.ring = between(between(stops[0], stops[1], m1), stops[2], m2);

    const double x = ramp(tau, 1.55, 0.4);
    f.pop = SceneTiming::back(x);
    f.labelScale = 0.6 + 0.4 * f.pop;
    f.labelOpacity = f.opacity * std::clamp(f.pop, 0.0, 1.0);
    // An infinite tau gets no bob because its sine would be NaN; max holds the bob at 0 until 1.9,
    // so it starts without a jump.
    const double bob = std::isfinite(tau) ? 1.5 * std::sin(3.2 * std::max(0.0, tau - 1.9)) : 0;
    f.labelCentre = QPointF(stops[2].center().x(), stops[2].top() - 18 + bob);
    f.check = out(ramp(tau, 1.8, 0.3));
    return f;
}

}  // namespace velmora::PreviewVignette
