// The played time of a page.
#include "State/PageClock.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velmora {

PageClock::PageClock(double length, DelayedCall::Schedule schedule, Now now)
    : length_(length), schedule_(std::move(schedule)), now_(std::move(now)) {}

double PageClock::played(double at) const {
    const double elapsed = resumedAt_ ? std::max(0.0, at - *resumedAt_) : 0;
    return std::min(length_, banked_ + elapsed);
}

void PageClock::resume() {
    resumedAt_ = now_();
    scheduleEnd();
}

void PageClock::setBanked(double seconds) {
    banked_ = std::clamp(seconds, 0.0, length_);
    if (running()) scheduleEnd();
}

void PageClock::scheduleEnd() {
    drop();
    const double left = std::max(0.0, length_ - played(now_()));
    const auto delay = std::chrono::milliseconds(std::llround(left * 1000));
    pending_ = schedule_(delay, [this] {
        // A timer is not destroyed inside its own call: the spent handle is
        // kept until the next one fires (or the clock goes).
        spent_ = std::move(pending_);
        if (onEnd_) onEnd_();
    });
}

void PageClock::pause() {
    drop();
    if (!resumedAt_) return;
    banked_ = played(now_());
    resumedAt_.reset();
}

void PageClock::restart() {
    banked_ = 0;
    resume();
}

void PageClock::reset() {
    drop();
    banked_ = 0;
    resumedAt_.reset();
}

void PageClock::hold() {
    drop();
    banked_ = length_;
    resumedAt_.reset();
}

}  // namespace velmora
