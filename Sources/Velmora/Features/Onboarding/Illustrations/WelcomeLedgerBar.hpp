// The welcome drawing's ledger bar, painted: one segment per block in the
// map's colours (inked blocks first, then the grey ones), each as wide as
// its share of the map's area less the 1.5-point gap, shown from the
// leading edge up to `fill` of the width, inside a capsule on a faint
// track. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class WelcomeLedgerBar : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fill MEMBER fill_ NOTIFY changed)

public:
    explicit WelcomeLedgerBar(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    double fill_ = 0;
};

}  // namespace velmora
