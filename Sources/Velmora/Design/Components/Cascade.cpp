// Card entrances.
#include "Design/Components/Cascade.hpp"

#include "Design/Theme/EaseOut.hpp"
#include "Design/Theme/Spring.hpp"

namespace velmora {

double Cascade::delay(int index, bool reduceMotion) {
    // The card at index 2 waits 0.18 + 0.10 = 0.28 s, or 0.06 s under reduce motion.
    return reduceMotion ? 0.03 * index : 0.18 + 0.05 * index;
}

double Cascade::progress(double start, int index, bool reduceMotion, double now) {
    const double elapsed = now - start - delay(index, reduceMotion);
    // Elapsed time is negative while the card is still waiting, so it is held hidden until its
    // delay has passed.
    if (elapsed <= 0) return 0;
    if (reduceMotion) return easeOut(elapsed / 0.25);
    return SpringCurve::position(elapsed, 0.55, 0.82);
}

}  // namespace velmora
