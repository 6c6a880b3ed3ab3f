// The shared animation clock.
#include "Design/Theme/Motion.hpp"

#include <QDateTime>

#include "Platform/AnimationSetting.hpp"

namespace velmora {

namespace {

// 2001-01-01 00:00:00 UTC in Unix seconds.
constexpr double referenceEpoch = 978307200.0;

}  // namespace

Motion::Motion(QObject* parent) : Motion(AnimationSetting::system(), parent) {}

Motion::Motion(AnimationSetting& setting, QObject* parent)
    : QObject(parent), now_(wallClock()), reduceMotion_(reduceMotionFor(setting)) {
    connect(&setting, &AnimationSetting::changed, this,
            [this, &setting] { setReduceMotion(reduceMotionFor(setting)); });
    // About sixty frames a second while something animates from the clock.
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &Motion::tick);
}

double Motion::now() const {
    // Still, the clock is the wall clock; ticking, every view of one frame
    // reads the same time.
    return frozen_ || timer_.isActive() ? now_ : wallClock();
}

void Motion::setReduceMotion(bool on) {
    if (on == reduceMotion_) {
        return;
    }
    reduceMotion_ = on;
    Q_EMIT reduceMotionChanged();
}

void Motion::freeze(double seconds) {
    frozen_ = true;
    updateTimer();
    now_ = seconds;
    Q_EMIT nowChanged();
}

void Motion::advance(double seconds) {
    now_ += seconds;
    Q_EMIT nowChanged();
}

void Motion::resume() {
    frozen_ = false;
    updateTimer();
    tick();
}

void Motion::hold(const QObject* holder) {
    if (holder == nullptr || holders_.contains(holder)) return;
    holders_.insert(holder);
    updateTimer();
}

void Motion::release(const QObject* holder) {
    if (!holders_.remove(holder)) return;
    updateTimer();
}

void Motion::updateTimer() {
    const bool wanted = !frozen_ && !holders_.isEmpty();
    if (wanted && !timer_.isActive()) {
        // From the time it starts: the views read the wall clock until now,
        // and the first tick comes a frame later (not inside the binding
        // that asked for the clock).
        now_ = wallClock();
        timer_.start();
    } else if (!wanted && timer_.isActive()) {
        // Still again, `now` reads the wall clock; the views keep their last frame.
        timer_.stop();
    }
    Q_EMIT tickingChanged();
}

bool Motion::reduceMotionFor(const AnimationSetting& setting) {
    const QString overridden = qEnvironmentVariable("VELMORA_REDUCE_MOTION");
    if (overridden == QStringLiteral("1")) return true;
    if (overridden == QStringLiteral("0")) return false;
    return !setting.animationsEnabled().value_or(true);
}

double Motion::wallClock() {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - referenceEpoch;
}

void Motion::tick() {
    if (frozen_) {
        return;
    }
    now_ = wallClock();
    Q_EMIT nowChanged();
}

}  // namespace velmora
