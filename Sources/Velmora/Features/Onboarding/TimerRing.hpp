// A tour item's timer ring, painted: the outline of TimerBorder as a track
// in `track`, 2 points wide, and over it the same outline from its start up
// to `progress` (clamped to 0...1) in the accent gradient with round caps.
// Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class TimerRing : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(QColor track MEMBER track_ NOTIFY changed)

public:
    explicit TimerRing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double progress_ = 0;
    double radius_ = 11;
    QColor track_{255, 255, 255, 20};
};

}  // namespace velmora
