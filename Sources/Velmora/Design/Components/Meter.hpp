// A capsule filled to a fraction with the accent gradient over the neutral
// fill (for example the used share of a disk).
#pragma once

#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class Meter : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fraction MEMBER fraction_ NOTIFY changed)

public:
    explicit Meter(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double fraction_ = 0;
};

}  // namespace velmora
