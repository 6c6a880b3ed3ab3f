// The welcome guide's movement against the motion clock, for its QML: the
// backdrop and card come and go over a 0.3 s ease-out (0.15 s under reduce
// motion), the card scaling from 0.98 unless motion is reduced; a new page
// follows the step spring (a 0.12 s ease-out fade under reduce motion) and
// slides in from 36 pt on the side it comes from, while the page it replaces
// fades out over 0.08 s (0.12 s under reduce motion). QML's singleton
// `OnboardingMotion`.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class OnboardingMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double pageShift = 36;

    using QObject::QObject;

    // 0 hidden, 1 shown; `start` is when it began to show or to hide.
    static double presence(double start, bool showing, bool reduceMotion, double now);
    static double cardScale(double presence, bool reduceMotion);
    // 0 at the step change, 1 where it settles (the spring may pass 1).
    static double stepProgress(double start, bool reduceMotion, double now);
    static bool stepSettled(double start, bool reduceMotion, double now);
    // The new page's horizontal offset and the old page's opacity.
    static double pageOffset(double progress, bool forward, bool reduceMotion);
    static double leavingOpacity(double start, bool reduceMotion, double now);

    Q_INVOKABLE double presenceAt(double start, bool showing, bool reduceMotion, double now) const {
        return presence(start, showing, reduceMotion, now);
    }
    Q_INVOKABLE double cardScaleAt(double presence, bool reduceMotion) const {
        return cardScale(presence, reduceMotion);
    }
    Q_INVOKABLE double stepProgressAt(double start, bool reduceMotion, double now) const {
        return stepProgress(start, reduceMotion, now);
    }
    Q_INVOKABLE bool stepSettledAt(double start, bool reduceMotion, double now) const {
        return stepSettled(start, reduceMotion, now);
    }
    Q_INVOKABLE double pageOffsetAt(double progress, bool forward, bool reduceMotion) const {
        return pageOffset(progress, forward, reduceMotion);
    }
    Q_INVOKABLE double leavingOpacityAt(double start, bool reduceMotion, double now) const {
        return leavingOpacity(start, reduceMotion, now);
    }
};

}  // namespace velmora
