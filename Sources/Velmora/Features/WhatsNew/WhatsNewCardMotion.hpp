// The What's New card's movement against the motion clock, for its QML. A
// page turn follows the page-turn spring (0.4 s, damping 1), or under reduce
// motion a 0.18 s ease-out; opening or closing the full notes is a 0.2 s
// ease-out. The page that comes in fades in from `distance` points on the side
// of the turn (+1 from the right) while the page it replaces fades out towards
// the other side; under reduce motion both only fade. QML's singleton
// `WhatsNewCardMotion`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace velmora {

class WhatsNewCardMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr double reducedTurnSeconds = 0.18;
    static constexpr double notesSeconds = 0.2;

    using QObject::QObject;

    // 0 when the turn starts at `start`, 1 from where it settles on.
    static double turnProgress(double start, bool reduceMotion, double now);
    // 0 when the notes open or close at `start`, 1 after 0.2 s.
    static double notesProgress(double start, double now);
    // A page's sideways offset at a progress of its change: coming in from
    // direction × distance, or leaving towards -direction × distance.
    static double offset(double progress, int direction, double distance, bool leaving, bool reduceMotion);

    Q_INVOKABLE double turnProgressAt(double start, bool reduceMotion, double now) const {
        return turnProgress(start, reduceMotion, now);
    }
    Q_INVOKABLE double notesProgressAt(double start, double now) const { return notesProgress(start, now); }
    Q_INVOKABLE double offsetAt(double progress, int direction, double distance, bool leaving,
                                bool reduceMotion) const {
        return offset(progress, direction, distance, leaving, reduceMotion);
    }
};

}  // namespace velmora
