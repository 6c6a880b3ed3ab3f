// The welcome drawing's ledger bar.
#include "Features/Onboarding/Illustrations/WelcomeLedgerBar.hpp"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "Features/Onboarding/Illustrations/WelcomeScene.hpp"

namespace velmora {

// Paints the scene's ledger segments and asks for a repaint whenever changed is emitted.
WelcomeLedgerBar::WelcomeLedgerBar(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    setImplicitSize(300, 6);
    connect(this, &WelcomeLedgerBar::changed, this, [this] { update(); });
}

void WelcomeLedgerBar::paint(QPainter* painter) {
    const QRectF bar = boundingRect();
    QPainterPath capsule;
    capsule.addRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(capsule, QColor::fromRgbF(1, 1, 1, 0.04F));
    // The clip and not the layout follows fill: at 0.5 a 300-point bar still lays its segments
    // over 300 and shows the first 150.
    const double shown = bar.width() * std::clamp(fill_, 0.0, 1.0);
    if (shown <= 0) return;
    painter->setClipPath(capsule);
    // IntersectClip keeps the capsule; the default would replace it and square off the bar's ends.
    painter->setClipRect(QRectF(0, 0, shown, bar.height()), Qt::IntersectClip);
    for (const auto& segment : WelcomeScene::ledger(bar.width()))
        painter->fillRect(QRectF(segment.x, 0, segment.width, bar.height()), segment.color);
}

}  // namespace velmora
