// The trash vignette's return trail, painted over the 420 x 232 canvas: the
// route from the Trash back to block 10's slot, drawn from its start up to
// `trim` and dashed from the start, so the dashes stay put while it grows.
// Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class TrashTrail : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double trim MEMBER trim_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)

public:
    explicit TrashTrail(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double trim_ = 0;
    QColor color_{Qt::white};
};

}  // namespace velmora
