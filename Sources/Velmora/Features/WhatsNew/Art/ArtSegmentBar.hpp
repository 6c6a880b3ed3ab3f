// A thin capsule bar of the What's New drawings, painted: a `track` capsule
// and on it, cut to the same capsule, one rectangle per segment ("x",
// "width", "color"), shown from the leading edge up to `reveal` of the
// width. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QVariantList>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class ArtSegmentBar : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList segments MEMBER segments_ NOTIFY changed)
    Q_PROPERTY(QColor track MEMBER track_ NOTIFY changed)
    Q_PROPERTY(double reveal MEMBER reveal_ NOTIFY changed)

public:
    explicit ArtSegmentBar(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QVariantList segments_;
    QColor track_{Qt::transparent};
    double reveal_ = 1;
};

}  // namespace velmora
