// The drawing layers of the disk watch chart, painted from its model's
// geometry, bottom to top: the floor band, the capacity line, the used area
// and the used line (stroked with the horizontal accent gradient), the
// latest point's dot, the dashed forecast with its ring at capacity, the
// dashed floor line and the growth marker. Takes no pointer input.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include "Design/Components/PaintedItem.hpp"
#include "Features/DiskWatch/DiskWatchChartModel.hpp"

namespace velmora {

class DiskWatchChartDrawing : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ modelObject WRITE setModelObject NOTIFY modelChanged)

public:
    explicit DiskWatchChartDrawing(QQuickItem* parent = nullptr);
    QObject* modelObject() const { return model_.data(); }
    void setModelObject(QObject* model);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void modelChanged();

private:
    QPointer<DiskWatchChartModel> model_;
};

}  // namespace velmora
