// The illustrations' time.
#include "Design/Brand/IllustrationTime.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

// Picks the time an illustration shows by a fixed precedence, and stores the pin, with NaN meaning
// none.
double IllustrationTime::time(double pinned, bool reduceMotion, bool running, double start, double now,
                              double duration, bool loop) {
    constexpr double settled = std::numeric_limits<double>::infinity();
    if (!std::isnan(pinned)) return pinned;
    if (reduceMotion || !running) return settled;
    const double elapsed = std::max(0.0, now - start);
    // With a duration of 4, 9 elapsed seconds give 1; a zero duration would make fmod return NaN.
    if (loop && duration > 0) return std::fmod(elapsed, duration);
    return elapsed;
}

void IllustrationTime::setPinned(double seconds) {
    // NaN never equals itself, so without the second test a repeated unpin() would emit the signal
    // again.
    if (pinned_ == seconds || (std::isnan(pinned_) && std::isnan(seconds))) return;
    pinned_ = seconds;
    Q_EMIT pinnedChanged();
}

void IllustrationTime::unpin() {
    setPinned(std::numeric_limits<double>::quiet_NaN());
}

}  // namespace velmora
