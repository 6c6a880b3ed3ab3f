// A rounded rectangle's outline stroked inside its border with the accent
// gradient (top left to bottom right), glowing in `glow` when it has one: the
// welcome vignettes' focus ring, enclosure and lock badge. The item is laid
// `margin` points beyond the shape on every side so the glow has room.
// Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class AccentRing : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double radius MEMBER radius_ NOTIFY changed)
    Q_PROPERTY(double lineWidth MEMBER lineWidth_ NOTIFY changed)
    // Transparent for none.
    Q_PROPERTY(QColor glow MEMBER glow_ NOTIFY changed)
    Q_PROPERTY(double glowBlur MEMBER glowBlur_ NOTIFY changed)
    Q_PROPERTY(double margin MEMBER margin_ NOTIFY changed)

public:
    explicit AccentRing(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double radius_ = 9;
    double lineWidth_ = 1;
    QColor glow_{Qt::transparent};
    double glowBlur_ = 8;
    double margin_ = 0;
};

}  // namespace velmora
