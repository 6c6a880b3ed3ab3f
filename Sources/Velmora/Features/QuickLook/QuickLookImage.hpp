// A decoded image drawn whole inside the item, centred, scaled down to fit
// (never up) with its aspect kept.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QVariant>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class QuickLookImage : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A QImage, carried as a variant: QML has no type of its own for one.
    Q_PROPERTY(QVariant image READ imageValue WRITE setImageValue NOTIFY imageChanged)

public:
    explicit QuickLookImage(QQuickItem* parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    QVariant imageValue() const { return QVariant::fromValue(image_); }
    void setImageValue(const QVariant& value) { setImage(value.value<QImage>()); }
    void paint(QPainter* painter) override;

    // The image's rectangle inside a box: centred, scaled down to fit.
    static QRectF fitted(QSizeF image, QSizeF box);

Q_SIGNALS:
    void imageChanged();

private:
    QImage image_;
};

}  // namespace velmora
