// The watch drawing's menu-bar icon: five tiles of the mark (a, b, e, c, d),
// each a rounded track in the foreground colour at 30 % filled from its
// bottom to its `fills` value (in filling order a, d, c, b, e; drawn within
// 0...1), in the item's width (the mark's 92 design units). Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class MenuGlyph : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList fills MEMBER fills_ NOTIFY changed)

public:
    explicit MenuGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QVariantList fills_;
};

}  // namespace velmora
