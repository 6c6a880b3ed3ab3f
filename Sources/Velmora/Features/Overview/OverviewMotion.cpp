/*
 * Gives the hover spring's settle time in whole milliseconds, rounded to the nearest.
 */
#include "Features/Overview/OverviewMotion.hpp"

#include <cmath>

namespace velmora {

int OverviewMotion::hoverMs() const {
    return static_cast<int>(std::lround(SpringCurve::settleSeconds(0.3, 0.8) * 1000));
}

}  // namespace velmora
