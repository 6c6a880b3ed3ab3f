// The support drawing's frames.
#include "Features/WhatsNew/Art/SupportArtScene.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Features/Onboarding/Illustrations/SceneTiming.hpp"

namespace velmora::SupportArtScene {

using SceneTiming::back;
using SceneTiming::inOut;
using SceneTiming::out;
using SceneTiming::over;

namespace {

// trailPath() draws this curve and plane() flies along it, so both have to use the same three
// points.
constexpr QPointF trailFrom{263, 162};
constexpr QPointF trailControl{360, 34};
constexpr QPointF trailTo{424, 112};

}  // namespace

// There is no entrance to subtract here: the loop starts at t = 0, and t = 9 gives 1.
double loopTime(double t) {
    if (!std::isfinite(t) || t <= 0) return 0;
    return std::fmod(t, timing.period);
}

QPainterPath trailPath() {
    QPainterPath path(trailFrom);
    path.quadTo(trailControl, trailTo);
    return path;
}

std::optional<Plane> plane(double lt) {
    const double f = inOut(over(lt, 1.20, 1.95));
    // Only between take-off and landing: at 1.2 the plane has not left, and once f reaches 1 it is
    // gone into the tray.
    if (!(f < 1 && lt > 1.2)) return std::nullopt;
    Plane p;
    p.centre = (1 - f) * (1 - f) * trailFrom + 2 * f * (1 - f) * trailControl + f * f * trailTo;
    const QPointF tangent = 2 * (1 - f) * (trailControl - trailFrom) + 2 * f * (trailTo - trailControl);
    // The 45 degrees turn the direction of travel into the glyph's rotation. At take-off the arc
    // points along (97, -128), about -52.8 degrees, which gives about -7.8.
    p.rotation = std::atan2(tangent.y(), tangent.x()) * 180 / std::numbers::pi + 45;
    // Grows from 0.7 to 1 over the first quarter, where both branches meet at 1.
    const double grow = 4 * f < 1 ? 0.7 + 1.2 * f : 1;
    // Shrinks over the last fifth towards 0.6, as if dropping into the tray; f = 0.9 gives 0.8.
    p.scale = (1 - 2 * std::max(f - 0.8, 0.0)) * grow;
    return p;
}

Frame frame(double t) {
    Frame f;
    const double lt = loopTime(t);
    f.lt = lt;
    // Finished at 3.9, before the wrap at 4, so the trail and message lines can jump back to 0
    // while card and trail are invisible.
    const double reset = inOut(over(lt, 3.40, 3.90));
    const double shown = back(over(lt, 0, 0.45)) * (1 - reset);
    f.trail = inOut(over(lt, 1.20, 1.95));
    f.trailOpacity = 1 - reset;
    f.cardScale = 0.92 + 0.08 * shown;
    f.cardOpacity = std::clamp(shown, 0.0, 1.0);
    f.line1 = out(over(lt, 0.35, 0.80));
    f.line2 = out(over(lt, 0.55, 0.95));
    // Down by 1.10 and up again from 1.12 to 1.27; at full press the button is at 0.92.
    const double press = out(over(lt, 1.02, 1.10)) - out(over(lt, 1.12, 1.27));
    f.buttonScale = 1 - 0.08 * press;
    f.sent = out(over(lt, 2.00, 2.30)) * (1 - reset);
    f.plane = plane(lt);
    const double bump = out(over(lt, 1.90, 1.98)) - out(over(lt, 2.00, 2.25));
    // On t, not lt: the tray pops in once and stays, while the card pops in again on each loop.
    const double entrance = back(over(t, 0.10, 0.55));
    f.badge = back(over(lt, 2.05, 2.40)) * (1 - reset);
    f.trayScale = 0.8 + 0.2 * entrance + 0.08 * bump;
    f.trayOpacity = std::clamp(entrance, 0.0, 1.0);
    f.tint = 0.1 * std::clamp(f.badge, 0.0, 1.0);
    return f;
}

}  // namespace velmora::SupportArtScene
