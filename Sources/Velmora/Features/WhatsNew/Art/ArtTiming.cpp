// The What's New drawings' clock rule.
#include "Features/WhatsNew/Art/ArtTiming.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

double ArtTiming::stop() const {
    if (!(period > 0)) return rest();
    return rest() + period * std::max(0.0, std::ceil((20 - rest()) / period));
}

double ArtTiming::shown(std::optional<double> pinned, bool reduceMotion, bool running, double start,
                        double now) const {
    if (pinned) return std::isfinite(*pinned) ? *pinned : rest();
    if (reduceMotion) return rest();
    if (!running) return stop();
    const double elapsed = now - start;
    // Before the start, or a clock not yet started (NaN), shows 0.
    if (!(elapsed > 0)) return 0;
    return std::min(elapsed, stop());
}

}  // namespace velmora
