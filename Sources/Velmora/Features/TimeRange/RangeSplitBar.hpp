// The bar of a scan's bytes split into those inside the selected range and
// those outside it. Its outside colour also marks a bar outside the range in
// the chart's tooltip.
#pragma once

#include <QColor>

namespace velmora {

struct RangeSplitBar {
    static QColor outsideColor() { return {58, 58, 68}; }
};

}  // namespace velmora
