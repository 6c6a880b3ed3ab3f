/*
 * Compares each press with the one stored before it, so the caller must pass times from a single
 * clock. The limits start from the desktop's style hints, and changing them leaves a running
 * series in place.
 */
#include "Features/StorageMap/ClickCounter.hpp"

#include <cmath>

#include <QGuiApplication>
#include <QStyleHints>

namespace velmora {

ClickCounter::ClickCounter(QObject* parent)
    : QObject(parent),
      interval_(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
      distance_(QGuiApplication::styleHints()->mouseDoubleClickDistance()) {}

void ClickCounter::setInterval(int milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    Q_EMIT settingsChanged();
}

void ClickCounter::setDistance(double points) {
    if (points == distance_) return;
    distance_ = points;
    Q_EMIT settingsChanged();
}

int ClickCounter::press(double x, double y, double seconds) {
    const QPointF point(x, y);
    // Both limits are inclusive, and a time earlier than the last press breaks the series. With an
    // interval of 400, presses at 1.0 and 1.3 seconds are 300 ms apart and continue.
    const bool continues = last_ && seconds >= last_->seconds &&
                           (seconds - last_->seconds) * 1000 <= interval_ &&
                           std::hypot(x - last_->point.x(), y - last_->point.y()) <= distance_;
    count_ = continues ? count_ + 1 : 1;
    last_ = Press{point, seconds};
    return count_;
}

void ClickCounter::reset() {
    last_.reset();
    count_ = 0;
}

}  // namespace velmora
