// What rounds a card's corners over its content: the scene graph clips only
// to rectangles, so the corners outside the rounded outline are painted in
// the backdrop colour, and the border is stroked inside the outline on top.
#pragma once

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class CornerCover : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor backdrop MEMBER backdrop_ NOTIFY changed)
    Q_PROPERTY(QColor border MEMBER border_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER lineWidth_ NOTIFY changed)

public:
    explicit CornerCover(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor backdrop_;
    QColor border_;
    double radius_ = 14;
    double lineWidth_ = 1;
};

}  // namespace velmora
