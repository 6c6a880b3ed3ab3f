/*
 * Keeps one image and paints it into the item's current size: setting an image asks for a repaint,
 * and painting takes its target rectangle from the fitting step.
 */
#include "Features/QuickLook/QuickLookImage.hpp"

#include <algorithm>

#include <QPainter>

namespace velmora {

QuickLookImage::QuickLookImage(QQuickItem* parent) : PaintedItem(parent) {}

void QuickLookImage::setImage(const QImage& image) {
    image_ = image;
    Q_EMIT imageChanged();
    update();
}

QRectF QuickLookImage::fitted(QSizeF image, QSizeF box) {
    if (image.isEmpty() || box.isEmpty()) return {};
    // The 1.0 caps enlargement. A 400x200 image in a 200x200 box gets scale 0.5 and lands at (0,
    // 50), 200x100.
    const double scale = std::min({1.0, box.width() / image.width(), box.height() / image.height()});
    const QSizeF size = image * scale;
    return {(box.width() - size.width()) / 2, (box.height() - size.height()) / 2, size.width(),
            size.height()};
}

void QuickLookImage::paint(QPainter* painter) {
    if (image_.isNull()) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(fitted(image_.size(), size()), image_);
}

}  // namespace velmora
