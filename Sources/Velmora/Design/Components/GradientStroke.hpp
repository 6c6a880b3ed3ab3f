// A rounded rectangle's outline stroked inside its border with a vertical
// gradient: the primary button's top highlight and the icon's inner border;
// dashed when given its dashes (the Protected tab's drop box).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class GradientStroke : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Colours at the positions (0 = top edge, 1 = bottom edge).
    Q_PROPERTY(QVariantList colors MEMBER colors_ NOTIFY changed)
    Q_PROPERTY(QVariantList positions MEMBER positions_ NOTIFY changed)
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER lineWidth_ NOTIFY changed)
    // Lengths in points, on and off in turn; none draws a solid line.
    Q_PROPERTY(QVariantList dashes MEMBER dashes_ NOTIFY changed)

public:
    explicit GradientStroke(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QVariantList colors_;
    QVariantList positions_;
    double radius_ = 0;
    double lineWidth_ = 1;
    QVariantList dashes_;
};

}  // namespace velmora
