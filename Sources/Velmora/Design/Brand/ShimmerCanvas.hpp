// The skeleton placeholder's surface: a rounded block whose soft highlight
// sweeps across it every 1.6 s from the shared clock; still with reduce motion.
#pragma once

#include "Design/Components/PaintedItem.hpp"
#include <QtQml/qqmlregistration.h>

namespace velmora {

class ShimmerCanvas : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double time READ time WRITE setTime NOTIFY changed)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY changed)
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY changed)
    Q_PROPERTY(double position READ position NOTIFY changed)

public:
    explicit ShimmerCanvas(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    double time() const { return time_; }
    void setTime(double seconds);
    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    double position() const;

Q_SIGNALS:
    void changed();

private:
    double time_ = 0;
    bool reduceMotion_ = false;
    double cornerRadius_ = 4;
};

}  // namespace velmora
