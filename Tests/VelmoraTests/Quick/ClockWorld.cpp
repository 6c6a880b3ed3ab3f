/*
 * Keeps a wall time as a fixed start plus the time a test clock has counted, so one advance moves
 * both the reported time and the delayed calls due.
 */
#include "ClockWorld.hpp"

#include "../DelayedCallClock.hpp"
#include "Features/Settings/UpdateDetailClock.hpp"

namespace velmora::test {

namespace {

const Date start = Date(std::chrono::seconds(1'778'580'000));  // 2026-05-12 10:00:00 UTC

}  // namespace

ClockWorld::ClockWorld(QObject* parent) : QObject(parent), clock_(std::make_unique<TestClock>()) {}

ClockWorld::~ClockWorld() = default;

Date ClockWorld::now() const {
    return start + clock_->now();
}

double ClockWorld::nowMs() const {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now().time_since_epoch()).count());
}

int ClockWorld::pending() const {
    return static_cast<int>(clock_->alive());
}

void ClockWorld::drive(QObject* clock) {
    // The lambda holds this world by pointer, so the world must outlive the clock's use of it.
    // Objects of another type are ignored.
    if (auto* detail = qobject_cast<UpdateDetailClock*>(clock)) detail->drive(clock_->schedule(), [this] { return now(); });
    Q_EMIT changed();
}

void ClockWorld::advance(int milliseconds) {
    clock_->advance(std::chrono::milliseconds(milliseconds));
    Q_EMIT changed();
}

}  // namespace velmora::test
