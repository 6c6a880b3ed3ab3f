// The watch drawing's grid and floor line.
#include "Features/WhatsNew/Art/WatchChartGrid.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "Design/Theme/Theme.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"

namespace velmora {

using WatchArtScene::floorY;
using WatchArtScene::plot;

// Paints the fixed background of the chart from the scene's plot and floorY, so it lines up with
// the line drawn over the same stage. Nothing here depends on the animation's time.
WatchChartGrid::WatchChartGrid(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
}

void WatchChartGrid::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath grid;
    for (int k = 0; k < 4; ++k) {
        // Three equal gaps give four lines, at y 74, 112.67, 151.33 and 190, so the first and last
        // lie on the plot's edges.
        const double y = plot.top() + k * plot.height() / 3;
        grid.moveTo(plot.left(), y);
        grid.lineTo(plot.right(), y);
    }
    painter->strokePath(grid, QPen(QColor::fromRgbF(1, 1, 1, 0.05F), 1));

    QColor warn = Theme::color("warn");
    warn.setAlphaF(0.8F);
    // Flat caps keep the dashes at their set length; other caps would lengthen each one and eat
    // into the gaps.
    QPen dashed(warn, 1.3, Qt::CustomDashLine, Qt::FlatCap);
    // Qt's dash lengths are in line widths: 4 points on, 3 off.
    dashed.setDashPattern({4 / 1.3, 3 / 1.3});
    QPainterPath floor(QPointF(plot.left(), floorY));
    floor.lineTo(plot.right(), floorY);
    painter->strokePath(floor, dashed);
}

}  // namespace velmora
