// The longest gap between two turns of the calling thread's event loop while
// it is watched, seen by a 1 ms timer: one that sleeps between turns, as the
// application's loop does (a busy 0 ms timer would take a core from the work
// being measured). Frames are drawn between turns, so a gap over 16 ms is a
// frame missed at 60 Hz.
#pragma once

#include <algorithm>
#include <chrono>

#include <QObject>
#include <QTimer>

namespace velmora::bench {

class EventLoopGaps {
public:
    EventLoopGaps() {
        turns_.setInterval(1);
        turns_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&turns_, &QTimer::timeout, [this] {
            const auto now = Clock::now();
            longestMs_ = std::max(longestMs_, std::chrono::duration<double, std::milli>(now - last_).count());
            last_ = now;
        });
    }

    // Watching starts now; the longest gap so far is kept.
    void start() {
        last_ = Clock::now();
        turns_.start();
    }
    void stop() { turns_.stop(); }
    double longestMs() const { return longestMs_; }

private:
    using Clock = std::chrono::steady_clock;
    QTimer turns_;
    Clock::time_point last_ = Clock::now();
    double longestMs_ = 0;
};

}  // namespace velmora::bench
