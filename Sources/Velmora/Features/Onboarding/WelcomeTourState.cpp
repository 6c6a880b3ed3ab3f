// The welcome tour's course.
#include "Features/Onboarding/WelcomeTourState.hpp"

#include <chrono>
#include <limits>

#include "Design/Theme/Motion.hpp"
#include "Features/Onboarding/Illustrations/WelcomeFeature.hpp"

namespace velmora {

namespace {

// The same 2.8 s as `startDelay`, in the unit the schedule takes; change both together.
constexpr auto startDelayMs = std::chrono::milliseconds(2800);

}  // namespace

WelcomeTourState::WelcomeTourState(QObject* parent)
    : WelcomeTourState(
          {}, [] { return Motion::wallClock(); }, parent) {}

// An empty `schedule` falls back to timers on this object. `clock_` is built from `schedule_`,
// since the parameter may have been moved from; this needs `schedule_` declared before `clock_`.
WelcomeTourState::WelcomeTourState(DelayedCall::Schedule schedule, PageClock::Now now, QObject* parent)
    : QObject(parent),
      schedule_(schedule ? std::move(schedule)
                         : DelayedCall::Schedule(
                               [this](std::chrono::milliseconds delay, std::function<void()> call) {
                                   return DelayedCall::timer(this, delay, std::move(call));
                               })),
      clock_(featureLength, schedule_, std::move(now)) {
    clock_.setOnEnd([this] { featureEnded(); });
}

void WelcomeTourState::setReduceMotion(bool on) {
    if (reduceMotion_ == on) return;
    reduceMotion_ = on;
    Q_EMIT changed();
}

// Showing again before the start drops the waiting call and begins the delay anew; after the start
// it changes nothing.
void WelcomeTourState::show() {
    start_.reset();
    if (reduceMotion_ || started_) return;
    start_ = schedule_(startDelayMs, [this] {
        started_ = true;
        // If the pointer is already over the items, the tour counts as started but the clock waits
        // for `hover(false)`.
        if (!hovering_) clock_.resume();
        Q_EMIT changed();
    });
}

void WelcomeTourState::select(int feature) {
    if (!WelcomeFeatures::fromRaw(feature)) return;
    active_ = feature;
    // Cleared even before the start, so the chosen feature later begins from 0.
    clock_.setBanked(0);
    if (started_ && !reduceMotion_) {
        // Set when the click came from under the pointer, which keeps a repeated `hover(true)`
        // from pausing the feature.
        playingClick_ = hovering_;
        clock_.restart();
    }
    Q_EMIT changed();
}

void WelcomeTourState::hover(bool isHovering) {
    hovering_ = isHovering;
    if (started_ && !reduceMotion_) {
        if (!isHovering) {
            playingClick_ = false;
            // The feature played out while the pointer held it, so leaving moves on to the next
            // one; `advance` sends the signal itself.
            if (clock_.banked() >= featureLength) {
                advance();
                return;
            }
            // A feature started by a click may still be running here and needs no resume.
            if (!clock_.running()) clock_.resume();
        } else if (!playingClick_ && clock_.running()) {
            clock_.pause();
        }
    }
    Q_EMIT changed();
}

void WelcomeTourState::advance() {
    // Wraps after the third feature: 0, 1, 2, then 0.
    active_ = (active_ + 1) % 3;
    playingClick_ = false;
    clock_.restart();
    Q_EMIT changed();
}

// Under the pointer the finished feature is held instead of replaced; `hover(false)` then does the
// advance.
void WelcomeTourState::featureEnded() {
    if (hovering_) {
        clock_.hold();
        Q_EMIT changed();
    } else {
        advance();
    }
}

double WelcomeTourState::progress(double at) const {
    // 1.75 s played of 3.5 gives 0.5.
    return reduceMotion_ ? 1 : clock_.played(at) / featureLength;
}

double WelcomeTourState::featureTime(double at) const {
    if (reduceMotion_ || !started_) return std::numeric_limits<double>::quiet_NaN();
    return clock_.played(at);
}

}  // namespace velmora
