// Where a popover opens from the item it explains, kept inside the window:
// below the item, its left edge on the item's, unless the window has no
// room there. On each axis a popover that does not fit is mirrored to the
// item's other side (its right edge on the item's, or above the item) when
// that fits, and otherwise shifted in from the edge it crosses; it always
// keeps `margin` from the window's edges, and one longer than the window
// starts at the margin. QML's singleton `PopoverPlacement`.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

class QQuickItem;

namespace velmora {

class PopoverPlacement : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double margin READ margin CONSTANT)

public:
    using QObject::QObject;

    static constexpr double windowMargin = 8;

    // The popover's top-left relative to the item at `anchor` (its rectangle
    // in the window's coordinates), given where it would like to be relative
    // to the item (`preferred`), its size and the window's.
    static QPointF place(const QRectF& anchor, const QPointF& preferred, const QSizeF& size,
                         const QSizeF& window);

    // Below `anchor`, `gap` apart, left edges aligned, placed as above in the
    // anchor's window; relative to the anchor. Without a window, the wish.
    Q_INVOKABLE QPointF below(QQuickItem* anchor, double width, double height, double gap) const;

    double margin() const { return windowMargin; }
};

}  // namespace velmora
