// The welcome guide's movement.
#include "Features/Onboarding/OnboardingMotion.hpp"

#include <algorithm>

#include "Design/Theme/EaseOut.hpp"
#include "Design/Theme/Spring.hpp"

namespace velmora {

namespace {

// The elapsed share of the run is passed on unclamped: 0.15 s into a 0.3 s run gives `easeOut`
// 0.5, a moment before `start` a negative number, one past the end more than 1.
double eased(double start, double duration, double now) {
    return easeOut((now - start) / duration);
}

}  // namespace

double OnboardingMotion::presence(double start, bool showing, bool reduceMotion, double now) {
    const double shown = eased(start, reduceMotion ? 0.15 : 0.3, now);
    // Hiding runs the same curve down from 1, so `start` must be reset when `showing` flips.
    return showing ? shown : 1 - shown;
}

double OnboardingMotion::cardScale(double presence, bool reduceMotion) {
    return reduceMotion ? 1 : 0.98 + 0.02 * std::clamp(presence, 0.0, 1.0);
}

double OnboardingMotion::stepProgress(double start, bool reduceMotion, double now) {
    if (reduceMotion) return eased(start, 0.12, now);
    if (now <= start) return 0;
    // Once settled the result is exactly 1, so the page rests at offset 0 and not at the spring's
    // last value.
    if (stepSettled(start, reduceMotion, now)) return 1;
    return SpringCurve::position(now - start, Spring::stepResponse, Spring::stepDamping);
}

bool OnboardingMotion::stepSettled(double start, bool reduceMotion, double now) {
    const double length = reduceMotion ? 0.12 : SpringCurve::settleSeconds(Spring::stepResponse, Spring::stepDamping);
    return now - start >= length;
}

double OnboardingMotion::pageOffset(double progress, bool forward, bool reduceMotion) {
    if (reduceMotion) return 0;
    // At progress 0.25 the page is 27 pt off, to the right going forward and to the left going
    // back; a spring value past 1 carries it slightly over to the other side.
    return (forward ? pageShift : -pageShift) * (1 - progress);
}

double OnboardingMotion::leavingOpacity(double start, bool reduceMotion, double now) {
    return 1 - eased(start, reduceMotion ? 0.12 : 0.08, now);
}

}  // namespace velmora
