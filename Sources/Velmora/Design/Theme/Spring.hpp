// Damped springs (response in seconds, damping fraction) as easing curves
// that last until the spring settles. QEasingCurve takes a plain function
// pointer, so each pair gets its own function through a template.
#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace velmora {

namespace SpringCurve {

// The spring's position at a time (0 at rest before, 1 where it settles).
double position(double seconds, double response, double damping);
// When the spring stays within 0.1 % of its target.
double settleSeconds(double response, double damping);

template <int ResponseMs, int DampingPermille>
qreal eased(qreal progress) {
    constexpr double response = ResponseMs / 1000.0;
    constexpr double damping = DampingPermille / 1000.0;
    if (progress >= 1) return 1;
    return position(progress * settleSeconds(response, damping), response, damping);
}

template <int ResponseMs, int DampingPermille>
QEasingCurve curve() {
    QEasingCurve c;
    c.setCustomType(&eased<ResponseMs, DampingPermille>);
    return c;
}

}  // namespace SpringCurve

// The springs the views use, for QML: `easing: Spring.header` with
// `duration: Spring.headerMs`.
class Spring : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The headers' fetch line: response 0.25 s, damping 0.85.
    Q_PROPERTY(QEasingCurve header READ header CONSTANT)
    Q_PROPERTY(int headerMs READ headerMs CONSTANT)
    // Progress texts: response 0.3 s, damping 0.85.
    Q_PROPERTY(QEasingCurve progress READ progress CONSTANT)
    Q_PROPERTY(int progressMs READ progressMs CONSTANT)
    // The toolbar's pills and scan button: response 0.42 s, damping 0.82.
    Q_PROPERTY(QEasingCurve pill READ pill CONSTANT)
    Q_PROPERTY(int pillMs READ pillMs CONSTANT)
    // The welcome guide's step change: response 0.42 s, damping 0.9.
    Q_PROPERTY(QEasingCurve step READ step CONSTANT)
    Q_PROPERTY(int stepMs READ stepMs CONSTANT)
    // The What's New card's page turn: response 0.4 s, damping 1.
    Q_PROPERTY(QEasingCurve pageTurn READ pageTurn CONSTANT)
    Q_PROPERTY(int pageTurnMs READ pageTurnMs CONSTANT)

public:
    static constexpr double stepResponse = 0.42;
    static constexpr double stepDamping = 0.9;
    static constexpr double pageTurnResponse = 0.4;
    static constexpr double pageTurnDamping = 1.0;

    explicit Spring(QObject* parent = nullptr);

    QEasingCurve header() const { return SpringCurve::curve<250, 850>(); }
    int headerMs() const;
    QEasingCurve progress() const { return SpringCurve::curve<300, 850>(); }
    int progressMs() const;
    QEasingCurve pill() const { return SpringCurve::curve<420, 820>(); }
    int pillMs() const;
    QEasingCurve step() const { return SpringCurve::curve<420, 900>(); }
    int stepMs() const;
    QEasingCurve pageTurn() const { return SpringCurve::curve<400, 1000>(); }
    int pageTurnMs() const;
};

}  // namespace velmora
