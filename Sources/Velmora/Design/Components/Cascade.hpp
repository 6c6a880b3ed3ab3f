// The rules of a card's entrance in the Overview's cascade, for CascadeIn:
// each card waits 0.18 s plus 0.05 s per place before it (0.03 s per place
// under reduce motion), then comes in on a spring of 0.55 s response and
// 0.82 damping (a 0.25 s ease-out fade under reduce motion). QML's
// singleton `Cascade`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora {

class Cascade : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static double delay(int index, bool reduceMotion);
    // 0 hidden, 1 in place (a spring may pass 1 before it settles).
    static double progress(double start, int index, bool reduceMotion, double now);

    Q_INVOKABLE double delayOf(int index, bool reduceMotion) const { return delay(index, reduceMotion); }
    Q_INVOKABLE double progressAt(double start, int index, bool reduceMotion, double now) const {
        return progress(start, index, reduceMotion, now);
    }
};

}  // namespace velmora
