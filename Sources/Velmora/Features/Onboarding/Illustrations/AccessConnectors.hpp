// The access drawing's connectors, painted in one item (600 x 196): three
// curves from the settings window to the folders, each a dashed grey base
// with the accent run over it from its start up to `flow`, and the dot at
// their origin, blue once the toggle is more on than off. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class AccessConnectors : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double flow MEMBER flow_ NOTIFY changed)
    Q_PROPERTY(double on MEMBER on_ NOTIFY changed)

public:
    explicit AccessConnectors(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double flow_ = 0;
    double on_ = 0;
};

}  // namespace velmora
