/*
 * Keeps a stored time fresh while the clock runs. Starting it reads the time at once and arms one
 * delayed call, whose callback reads again and arms the next, so a single chain carries the
 * refreshes. Listeners hear nowChanged only when a reading differs from the stored one, and a
 * stopped clock goes on answering its last reading.
 */
#include "Features/Settings/UpdateDetailClock.hpp"

namespace velmora {

UpdateDetailClock::UpdateDetailClock(QObject* parent)
    : QObject(parent),
      now_(std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now())),
      schedule_([this](std::chrono::milliseconds delay, std::function<void()> call) {
          return DelayedCall::timer(this, delay, std::move(call));
      }),
      clock_([] { return std::chrono::time_point_cast<Date::duration>(std::chrono::system_clock::now()); }) {}

UpdateDetailClock::~UpdateDetailClock() = default;

QDateTime UpdateDetailClock::nowTime() const {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now_.time_since_epoch()).count();
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::UTC);
}

void UpdateDetailClock::setRunning(bool running) {
    if (running == running_) return;
    running_ = running;
    next_.reset();
    if (running_) {
        read();
        scheduleNext();
    }
    Q_EMIT runningChanged();
}

void UpdateDetailClock::drive(DelayedCall::Schedule schedule, std::function<Date()> clock) {
    // The waiting call belongs to the old schedule, so it is dropped before that schedule is
    // replaced.
    next_.reset();
    schedule_ = std::move(schedule);
    clock_ = std::move(clock);
    if (!running_) return;
    read();
    scheduleNext();
}

void UpdateDetailClock::read() {
    const Date now = clock_();
    if (now == now_) return;
    now_ = now;
    Q_EMIT nowChanged();
}

void UpdateDetailClock::scheduleNext() {
    next_ = schedule_(interval, [this] {
        // The handle that runs this call is kept until the next one runs.
        spent_ = std::move(next_);
        read();
        scheduleNext();
    });
}

}  // namespace velmora
