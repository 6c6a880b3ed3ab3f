// A bar cut into coloured segments whose widths follow their values (space by
// category, say), over a track colour, clipped to a rounded rectangle.
#pragma once

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class StackedTrack : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Each segment a map of id, value, color and opacity (default 1).
    Q_PROPERTY(QVariantList segments MEMBER segments_ NOTIFY changed)
    Q_PROPERTY(double scale MEMBER scale_ NOTIFY changed)
    Q_PROPERTY(double cornerRadius MEMBER cornerRadius_ NOTIFY changed)
    Q_PROPERTY(double gap MEMBER gap_ NOTIFY changed)
    Q_PROPERTY(QColor trackColor MEMBER trackColor_ NOTIFY changed)
    // Segments drawn 0.08 brighter.
    Q_PROPERTY(bool brighten MEMBER brighten_ NOTIFY changed)

public:
    explicit StackedTrack(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The segments' rectangles in a track of that width and height.
    Q_INVOKABLE QVariantList segmentRects() const;

Q_SIGNALS:
    void changed();

private:
    QVariantList segments_;
    double scale_ = 1;
    double cornerRadius_ = 3;
    double gap_ = 0;
    QColor trackColor_{Qt::transparent};
    bool brighten_ = false;
};

}  // namespace velmora
