// The brand's timing curves and keyframe sampling.
#include "Design/Theme/BrandCurve.hpp"

#include <QPointF>

namespace velmora::BrandCurve {

QEasingCurve bezier(double x1, double y1, double x2, double y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // The end point is fixed at (1, 1), so progress 1 yields exactly the segment's end value.
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

// Each named curve is built on its first call and then shared, so the reference stays valid
// between frames.
const QEasingCurve& out() {
    static const QEasingCurve curve = bezier(0.2, 0.8, 0.2, 1);
    return curve;
}

const QEasingCurve& inOut() {
    static const QEasingCurve curve = bezier(0.65, 0, 0.35, 1);
    return curve;
}

const QEasingCurve& easeIn() {
    static const QEasingCurve curve = bezier(0.55, 0, 0.75, 0.2);
    return curve;
}

const QEasingCurve& cssEaseInOut() {
    static const QEasingCurve curve = bezier(0.42, 0, 0.58, 1);
    return curve;
}

const QEasingCurve& loader() {
    static const QEasingCurve curve = bezier(0.4, 0, 0.2, 1);
    return curve;
}

// Finds the segment around t and eases within it; outside the frames the nearest end value holds,
// and no frames give 0.
double keyframes(double t, const std::vector<Keyframe>& frames, const QEasingCurve& curve) {
    if (frames.empty()) {
        return 0;
    }
    if (t <= frames.front().offset) {
        return frames.front().value;
    }
    if (t >= frames.back().offset || frames.size() == 1) {
        return frames.back().value;
    }
    for (std::size_t k = 1; k < frames.size(); ++k) {
        // The first frame at or after t closes the segment, which is why the offsets must ascend.
        // Two frames at one inner offset make a jump: the earlier value holds at that offset, the
        // later one just past it.
        if (frames[k].offset >= t) {
            const double span = frames[k].offset - frames[k - 1].offset;
            if (span <= 0) {
                return frames[k].value;
            }
            const double u = (t - frames[k - 1].offset) / span;
            // With frames (0, 10), (0.4, 20), (1, 50) and t = 0.7, u is 0.5 and the result is 20 +
            // 30 times the curve's value at 0.5.
            return frames[k - 1].value + (frames[k].value - frames[k - 1].value) * curve.valueForProgress(u);
        }
    }
    return frames.back().value;
}

}  // namespace velmora::BrandCurve
