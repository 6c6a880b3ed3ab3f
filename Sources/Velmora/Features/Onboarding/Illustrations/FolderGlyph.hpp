// A protected folder's icon in the access drawing: the folder outline (a tab
// on the upper left, rounded corners) filled with `color` under a white gloss
// from 16 % at the top to nothing at the centre. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class FolderGlyph : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)

public:
    explicit FolderGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QColor color_;
};

}  // namespace velmora
