// The timing helpers of the guide's drawings: a clamped progress window over
// a time (+infinity past every window, NaN before them all), the brand
// curves applied to it and the overshooting ease.
#pragma once

#include <algorithm>
#include <cmath>

#include "Design/Theme/BrandCurve.hpp"

namespace velmora::SceneTiming {

// (t - start) / length clamped to 0...1.
inline double ramp(double t, double start, double length) {
    if (std::isnan(t)) return 0;
    return std::clamp((t - start) / length, 0.0, 1.0);
}

// The same progress over the window [a, b] of t.
inline double over(double t, double a, double b) {
    return ramp(t, a, b - a);
}

inline double out(double progress) {
    return BrandCurve::out().valueForProgress(progress);
}
inline double inOut(double progress) {
    return BrandCurve::inOut().valueForProgress(progress);
}
inline double easeIn(double progress) {
    return BrandCurve::easeIn().valueForProgress(progress);
}

// An ease-out that overshoots: 0 at 0, 1 at 1, peaking near 1.057 at about
// 0.63; 0 below 0 and 1 above 1.
inline double back(double x) {
    if (!(x > 0)) return 0;
    if (x >= 1) return 1;
    const double d = x - 1;
    return 1 + 2.25 * d * d * d + 1.25 * d * d;
}

}  // namespace velmora::SceneTiming
