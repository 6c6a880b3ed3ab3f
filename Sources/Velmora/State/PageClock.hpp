// The played time of one page of a paged show (a feature of the welcome
// tour, a highlight of the What's New card): the seconds banked before the
// current run plus those since it resumed, capped at the page's length. A
// running page holds one delayed call for the time it has left, so nothing
// polls; every pause, resume, restart and reset drops the pending call
// first, so at most one is ever pending. Time is read from an injected
// wall clock in seconds.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "State/DelayedCall.hpp"

namespace velmora {

class PageClock {
public:
    using Now = std::function<double()>;

    PageClock(double length, DelayedCall::Schedule schedule, Now now);

    // Called once the page has played its whole length.
    void setOnEnd(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

    double length() const { return length_; }
    double banked() const { return banked_; }
    // When the current run began; none while paused or held.
    std::optional<double> resumedAt() const { return resumedAt_; }
    bool running() const { return resumedAt_.has_value(); }
    bool pending() const { return pending_ != nullptr; }

    // The played time at a moment: a moment before `resumedAt` counts nothing.
    double played(double at) const;
    double played() const { return played(now_()); }

    // Starts a run from the banked time, with one call for the rest (at
    // once when nothing is left).
    void resume();
    // Replaces the banked time; a running page keeps its `resumedAt` and
    // its call is scheduled anew for what is now left.
    void setBanked(double seconds);
    // Banks the time played so far and stops the run.
    void pause();
    // Plays the page again from 0.
    void restart();
    // Back to 0, not running.
    void reset();
    // Full and not running: the page waits at its end.
    void hold();

private:
    void drop() { pending_.reset(); }
    void scheduleEnd();

    double length_;
    DelayedCall::Schedule schedule_;
    Now now_;
    std::function<void()> onEnd_;
    double banked_ = 0;
    std::optional<double> resumedAt_;
    std::unique_ptr<DelayedCall> pending_;
    std::unique_ptr<DelayedCall> spent_;
};

}  // namespace velmora
