// The What's New card's movement.
#include "Features/WhatsNew/WhatsNewCardMotion.hpp"

#include <algorithm>

#include "Design/Theme/EaseOut.hpp"
#include "Design/Theme/Spring.hpp"

namespace velmora {

namespace {

// An ease-out of `length` seconds from `start`: exactly 0 before it and 1 at
// its end, where a page that has gone may be let go.
double eased(double start, double length, double now) {
    const double seconds = now - start;
    if (seconds <= 0) return 0;
    if (seconds >= length - 1e-9) return 1;
    return easeOut(seconds / length);
}

}  // namespace

double WhatsNewCardMotion::turnProgress(double start, bool reduceMotion, double now) {
    if (reduceMotion) return eased(start, reducedTurnSeconds, now);
    if (now <= start) return 0;
    const double seconds = now - start;
    if (seconds >= SpringCurve::settleSeconds(Spring::pageTurnResponse, Spring::pageTurnDamping)) return 1;
    return std::clamp(SpringCurve::position(seconds, Spring::pageTurnResponse, Spring::pageTurnDamping), 0.0,
                      1.0);
}

double WhatsNewCardMotion::notesProgress(double start, double now) {
    return eased(start, notesSeconds, now);
}

double WhatsNewCardMotion::offset(double progress, int direction, double distance, bool leaving,
                                  bool reduceMotion) {
    if (reduceMotion) return 0;
    const double side = direction < 0 ? -1 : 1;
    return leaving ? -side * distance * progress : side * distance * (1 - progress);
}

}  // namespace velmora
