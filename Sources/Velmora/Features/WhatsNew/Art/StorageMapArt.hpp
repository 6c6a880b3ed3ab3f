// The storage drawing's map of seven blocks at `time`, painted over the
// 520 x 240 stage: each block a glossy tile in its ink with its caption,
// scaled about its centre and faded in. With a `zoom` above 1 it is the
// lens: the map scaled by `zoom` about `lens` and cut to a circle of
// `lensDiameter` there. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointF>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class StorageMapArt : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double time MEMBER time_ NOTIFY changed)
    Q_PROPERTY(double zoom MEMBER zoom_ NOTIFY changed)
    Q_PROPERTY(QPointF lens MEMBER lens_ NOTIFY changed)
    Q_PROPERTY(double lensDiameter MEMBER lensDiameter_ NOTIFY changed)

public:
    explicit StorageMapArt(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double time_ = 0;
    double zoom_ = 1;
    QPointF lens_;
    double lensDiameter_ = 35;
};

}  // namespace velmora
