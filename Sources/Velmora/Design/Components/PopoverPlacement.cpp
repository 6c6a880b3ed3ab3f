// Popover placement inside the window.
#include "Design/Components/PopoverPlacement.hpp"

#include <algorithm>

#include <QQuickItem>
#include <QQuickWindow>

namespace velmora {

namespace {

// One axis: the item starts at `start` and is `length` long, the popover
// `extent` long would start `wish` after the item's start, the window is
// `room` long. Gives the popover's start relative to the item's.
double placeOnAxis(double start, double length, double wish, double extent, double room) {
    const double low = PopoverPlacement::windowMargin;
    const double high = room - PopoverPlacement::windowMargin;
    const auto shown = [&](double offset) {
        const double from = start + offset;
        return std::max(0.0, std::min(from + extent, high) - std::max(from, low));
    };
    const double mirrored = length - wish - extent;
    double offset = wish;
    if (shown(wish) < extent && shown(mirrored) > shown(wish)) offset = mirrored;
    const double from = std::max(low, std::min(start + offset, high - extent));
    return from - start;
}

}  // namespace

QPointF PopoverPlacement::place(const QRectF& anchor, const QPointF& preferred, const QSizeF& size,
                                const QSizeF& window) {
    return {placeOnAxis(anchor.left(), anchor.width(), preferred.x(), size.width(), window.width()),
            placeOnAxis(anchor.top(), anchor.height(), preferred.y(), size.height(), window.height())};
}

QPointF PopoverPlacement::below(QQuickItem* anchor, double width, double height, double gap) const {
    if (anchor == nullptr) return {0, gap};
    const QPointF wish(0, anchor->height() + gap);
    if (anchor->window() == nullptr) return wish;
    const QRectF inWindow = anchor->mapRectToScene(QRectF(0, 0, anchor->width(), anchor->height()));
    return place(inWindow, wish, QSizeF(width, height), anchor->window()->size());
}

}  // namespace velmora
