// A tiny line chart of a series, oldest first: a soft area under the line and
// a dot on the latest value. 26 points high; nothing drawn below two values.
#pragma once

#include <QColor>
#include "Design/Components/PaintedItem.hpp"
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace velmora {

class Sparkline : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList values MEMBER values_ NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER color_ NOTIFY changed)

public:
    explicit Sparkline(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QVariantList values_;
    QColor color_{Qt::white};
};

}  // namespace velmora
