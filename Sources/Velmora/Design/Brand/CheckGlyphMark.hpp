// The check of CheckGlyph, painted: the stroke (3.6, 6.8) → (5.6, 8.8) →
// (9.4, 4.6) of a 13-point box, scaled to the item and drawn from its start
// up to `progress`, with round caps and joins. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPainterPath>
#include <QSizeF>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class CheckGlyphMark : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double progress MEMBER progress_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER lineWidth_ NOTIFY changed)

public:
    explicit CheckGlyphMark(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The check in a box of `size`, trimmed to `progress` of its length.
    static QPainterPath path(const QSizeF& size, double progress);

Q_SIGNALS:
    void changed();

private:
    double progress_ = 1;
    QColor color_{Qt::white};
    double lineWidth_ = 1.6;
};

}  // namespace velmora
