// The painted meter.
#include "Design/Components/Meter.hpp"

#include <QLinearGradient>
#include <QPainter>

#include "Design/Components/MeterRules.hpp"
#include "Design/Theme/Theme.hpp"

namespace velmora {

Meter::Meter(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    setImplicitHeight(6);
    // A painted item keeps its last image until `update()` asks for a new one, so a new fraction
    // would not show without this connection.
    connect(this, &Meter::changed, this, [this] { update(); });
}

void Meter::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    if (bounds.isEmpty()) return;
    const double r = bounds.height() / 2;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Theme::color("fill"));
    painter->drawRoundedRect(bounds, r, r);
    const double filled = MeterRules::meterFill(fraction_, bounds.width());
    // The neutral track is already drawn by now, so an empty meter still shows its capsule.
    if (filled <= 0) return;
    const QRectF bar(bounds.left(), bounds.top(), filled, bounds.height());
    // The accent gradient runs from the bar's top-leading to its bottom-trailing corner.
    QLinearGradient accent(bar.topLeft(), bar.bottomRight());
    accent.setColorAt(0, Theme::color("accentA"));
    accent.setColorAt(1, Theme::color("accentB"));
    painter->setBrush(accent);
    // A bar narrower than the meter's height can't hold the full corner radius across. At height 6
    // and 2 filled, the radii are 1 across and 3 down, which makes a slim ellipse.
    const double barRadius = std::min(r, filled / 2);
    painter->drawRoundedRect(bar, barRadius, r);
}

}  // namespace velmora
