// The base of every item that paints itself with QPainter. Qt paints into an
// image of the item's size rounded to whole pixels, so an item narrower or
// lower than half a pixel (a bar at the first percent of a scan, a plate while
// its width springs open from nothing) would get an empty image and a burst of
// painter warnings. Such an item draws nothing until it is a pixel wide again.
// A subclass names it in full (velmora::PaintedItem): Qt's type registration
// takes a base class by the name written, and QML tools lose the item's
// properties (anchors, width...) under a bare name.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

namespace velmora {

class PaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedItem(QQuickItem* parent = nullptr);

    // Whether a size rounds to at least one whole pixel each way.
    static bool paintable(double width, double height);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
};

}  // namespace velmora
