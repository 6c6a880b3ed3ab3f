// The empty overview's hover spring (response 0.3 s, damping 0.8) for the
// scan choice cards, as an easing curve: `easing: OverviewMotion.hover` with
// `duration: OverviewMotion.hoverMs`. QML's singleton `OverviewMotion`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QEasingCurve>
#include <QObject>

#include "Design/Theme/Spring.hpp"

namespace velmora {

class OverviewMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QEasingCurve hover READ hover CONSTANT)
    Q_PROPERTY(int hoverMs READ hoverMs CONSTANT)

public:
    using QObject::QObject;

    QEasingCurve hover() const { return SpringCurve::curve<300, 800>(); }
    int hoverMs() const;
};

}  // namespace velmora
