// Items too small to have a pixel to paint get no scene-graph node.
#include "Design/Components/PaintedItem.hpp"

#include <QSGNode>
#include <QtMath>

namespace velmora {

PaintedItem::PaintedItem(QQuickItem* parent) : QQuickPaintedItem(parent) {}

bool PaintedItem::paintable(double width, double height) {
    return qRound(width) >= 1 && qRound(height) >= 1;
}

QSGNode* PaintedItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) {
    if (!paintable(width(), height())) {
        // As the base class does for an item of no size.
        delete oldNode;
        return nullptr;
    }
    return QQuickPaintedItem::updatePaintNode(oldNode, data);
}

}  // namespace velmora
