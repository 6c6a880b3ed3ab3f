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
    // About sixty frames a second while anything may draw from the clock.
    timer_.setInterval(16);
    connect(&timer_, &QTimer::timeout, this, &Motion::tick);
    timer_.start();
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
    timer_.stop();
    now_ = seconds;
    Q_EMIT nowChanged();
}

void Motion::advance(double seconds) {
    now_ += seconds;
    Q_EMIT nowChanged();
}

void Motion::resume() {
    frozen_ = false;
    timer_.start();
    tick();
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
