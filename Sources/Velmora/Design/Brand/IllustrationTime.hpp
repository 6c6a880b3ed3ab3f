// The illustrations' time rule, for IllustrationClock.qml: a pinned time wins,
// then reduce motion (the settled end, +infinity), then the run: a stopped
// run is settled, a looping one wraps around its duration, a one-shot one
// counts up from its start. QML's singleton `IllustrationTime`, which also
// holds the pin (unset, NaN, unless the gallery or a test sets it).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <limits>

#include <QObject>

namespace velmora {

class IllustrationTime : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The pinned time in seconds; NaN while unset.
    Q_PROPERTY(double pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)

public:
    using QObject::QObject;

    static double time(double pinned, bool reduceMotion, bool running, double start, double now,
                       double duration, bool loop);

    double pinned() const { return pinned_; }
    void setPinned(double seconds);
    Q_INVOKABLE void unpin();
    Q_INVOKABLE double timeAt(double pinned, bool reduceMotion, bool running, double start, double now,
                              double duration, bool loop) const {
        return time(pinned, reduceMotion, running, start, now, duration, loop);
    }

Q_SIGNALS:
    void pinnedChanged();

private:
    double pinned_ = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace velmora
