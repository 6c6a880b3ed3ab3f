// Mode changes.
#include "Design/Components/ModeChange.hpp"

#include <algorithm>

#include <QEasingCurve>
#include <QPointF>

#include "Design/Theme/Spring.hpp"

namespace velmora {

namespace {

constexpr double response = 0.6;
constexpr double damping = 0.86;
constexpr double reducedSeconds = 0.25;

double easeInOut(double progress) {
    // Built on the first call and reused, as this runs for every frame of a change.
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

}  // namespace

double ModeChange::duration(bool reduceMotion) {
    return reduceMotion ? reducedSeconds : SpringCurve::settleSeconds(response, damping);
}

double ModeChange::progress(double start, bool reduceMotion, double now) {
    const double elapsed = now - start;
    // Also covers a clock reading earlier than the start.
    if (elapsed <= 0) return 0;
    // Ends on exactly 1, whatever value the curve has reached by then.
    if (elapsed >= duration(reduceMotion)) return 1;
    // The ease takes a share of the time: 0.125 s of 0.25 s is 0.5, and the symmetric curve gives
    // about 0.5 there.
    if (reduceMotion) return easeInOut(elapsed / reducedSeconds);
    return SpringCurve::position(elapsed, response, damping);
}

}  // namespace velmora
