// The rules of a rolling byte figure, for CountUpBytes: where a roll from one
// count to another stands at a time on the motion clock (an ease-out after
// its delay), and the text of any number it passes through, formatted as
// the final figure is: rounded halves away from zero, kept inside the
// signed 64-bit range, and the target itself for a number that is not
// finite. QML's singleton `CountUp`.
#pragma once

#include <cstdint>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora {

class CountUp : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double firstDelay = 0.25;
    static constexpr double firstDuration = 0.9;
    static constexpr double changeDuration = 0.6;

    using QObject::QObject;

    // The number shown `now` of a roll from `from` to `to` that began at
    // `start`, waits `delay` seconds and lasts `duration` (0: at once).
    static double at(double from, double to, double start, double delay, double duration, double now);
    // The whole count a shown number stands for.
    static std::int64_t count(double shown, double target);
    static QString text(double shown, double target);

    Q_INVOKABLE double shownAt(double from, double to, double start, double delay, double duration,
                               double now) const {
        return at(from, to, start, delay, duration, now);
    }
    Q_INVOKABLE QString tickerText(double shown, double target) const { return text(shown, target); }
};

}  // namespace velmora
