// The timing helpers of the guide's drawings: a clamped progress window over
// a time (+infinity past every window, NaN before them all) and the brand
// curves applied to it.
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

inline double out(double progress) { return BrandCurve::out().valueForProgress(progress); }
inline double inOut(double progress) { return BrandCurve::inOut().valueForProgress(progress); }

}  // namespace velmora::SceneTiming
