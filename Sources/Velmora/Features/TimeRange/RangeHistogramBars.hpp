// The range histogram's bars, painted in one item over its model's scale:
// inside the current range the accent gradient (or, stacked, the category
// segments), outside it the dark outside colour. It paints again only when
// the bars, the current range or the stacking change; hovering a bar leaves
// it alone: the chart dims this layer and draws the hovered bar on a second
// one (`onlyBar`) above it.
#pragma once

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class RangeHistogramModel;

class RangeHistogramBars : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    // One bar alone (its index), or every bar (-1).
    Q_PROPERTY(int onlyBar READ onlyBar WRITE setOnlyBar NOTIFY modelChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit RangeHistogramBars(QQuickItem* parent = nullptr);

    QObject* modelObject() const;
    void setModelObject(QObject* model);
    int onlyBar() const { return onlyBar_; }
    void setOnlyBar(int bar);
    int paintCount() const { return paintCount_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();
    void painted();

private:
    QPointer<RangeHistogramModel> model_;
    QMetaObject::Connection connection_;
    int onlyBar_ = -1;
    int paintCount_ = 0;
};

}  // namespace velmora
