// The storage trend card's plot, painted in one item over the model's scale:
// the grid and axis labels, the indexed and reclaimed areas with their
// vertical fades, and their lines. It paints again only when the model's
// points or scale change; hovering leaves it alone (its paint count shows).
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class StorageTrendModel;

class StorageTrendPlot : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit StorageTrendPlot(QQuickItem* parent = nullptr);

    QObject* modelObject() const;
    void setModelObject(QObject* model);
    int paintCount() const { return paintCount_; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();
    void painted();

private:
    QPointer<StorageTrendModel> model_;
    QMetaObject::Connection connection_;
    int paintCount_ = 0;
};

}  // namespace velmora
