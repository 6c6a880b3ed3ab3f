// The curve of a page's change from one mode to the next, for the Overview's
// mode cross-fade and the scan card's glide: a spring of 0.6 s response and
// 0.86 damping, or a 0.25 s ease-in-out under reduce motion. QML's singleton
// `ModeChange`, read against the motion clock.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora {

class ModeChange : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // 0 at the change, 1 where it settles (a spring may pass 1 on the way).
    static double progress(double start, bool reduceMotion, double now);
    // How long the change lasts.
    static double duration(bool reduceMotion);

    Q_INVOKABLE double progressAt(double start, bool reduceMotion, double now) const {
        return progress(start, reduceMotion, now);
    }
    Q_INVOKABLE bool settledAt(double start, bool reduceMotion, double now) const {
        return now - start >= duration(reduceMotion);
    }
};

}  // namespace velmora
