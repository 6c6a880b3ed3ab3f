// The views' ease-out curve: a cubic Bézier through (0, 0), (0.58, 1), (1, 1).
#pragma once

#include <algorithm>

#include <QEasingCurve>
#include <QPointF>

namespace velmora {

inline double easeOut(double progress) {
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
        return c;
    }();
    return curve.valueForProgress(std::clamp(progress, 0.0, 1.0));
}

}  // namespace velmora
