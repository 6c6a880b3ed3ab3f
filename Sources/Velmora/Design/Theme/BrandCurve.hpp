// The named timing curves of every scripted animation and the keyframe
// sampler that shapes each segment between two keyframes with one curve.
#pragma once

#include <vector>

#include <QEasingCurve>

namespace velmora {

struct Keyframe {
    double offset = 0;
    double value = 0;
};

namespace BrandCurve {

// Cubic Béziers from (0,0) to (1,1) with control points (x1,y1), (x2,y2).
QEasingCurve bezier(double x1, double y1, double x2, double y2);

const QEasingCurve& out();
const QEasingCurve& inOut();
const QEasingCurve& easeIn();
const QEasingCurve& cssEaseInOut();
const QEasingCurve& loader();

// The value at time t over keyframes in ascending order of offset.
double keyframes(double t, const std::vector<Keyframe>& frames, const QEasingCurve& curve);

}  // namespace BrandCurve

}  // namespace velmora
