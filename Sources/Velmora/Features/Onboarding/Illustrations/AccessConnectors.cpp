// The access drawing's connectors.
#include "Features/Onboarding/Illustrations/AccessConnectors.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

#include "Design/Brand/PathTrim.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Onboarding/Illustrations/FullDiskAccessScene.hpp"

namespace velmora {

// Draws the connectors from the scene's geometry, so they share their origin and end points with
// the rest of the access drawing. The two properties write their members directly, and the changed
// signal connected here asks for a repaint. paint() lays down base and accent curve by curve, then
// the dot last, over the place where the three meet.
AccessConnectors::AccessConnectors(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setImplicitSize(600, 196);
    connect(this, &AccessConnectors::changed, this, [this] { update(); });
}

void AccessConnectors::paint(QPainter* painter) {
    using namespace FullDiskAccessScene;
    painter->setRenderHint(QPainter::Antialiasing);
    QColor grey = Theme::color("fg3");
    grey.setAlphaF(0.5F);
    QPen dashed(grey, 1, Qt::CustomDashLine, Qt::RoundCap);
    // Counted in pen widths, here 1. The round caps add half a width to both ends of a dash, so 2
    // on and 4 off looks like 3 and 3.
    dashed.setDashPattern({2, 4});
    // Runs horizontally from x 322 to 442, where the curves start and end, so they have the same
    // colour at the same x.
    QLinearGradient accent(connectorOrigin.x(), 0, 442, 0);
    accent.setColorAt(0, Theme::color("accentA"));
    accent.setColorAt(1, Theme::color("accentB"));
    const QPen run(QBrush(accent), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const double flow = std::clamp(flow_, 0.0, 1.0);
    for (int i = 0; i < 3; ++i) {
        const QPainterPath path = connector(i);
        painter->strokePath(path, dashed);
        if (flow > 0) painter->strokePath(PathTrim::trimmed(path, flow), run);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::color(on_ > 0.5 ? "accentB" : "fg3"));
    painter->drawEllipse(connectorOrigin, 3, 3);
}

}  // namespace velmora
