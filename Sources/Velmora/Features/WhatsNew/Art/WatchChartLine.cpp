// The watch drawing's line and area.
#include "Features/WhatsNew/Art/WatchChartLine.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "Design/Theme/Theme.hpp"
#include "Features/WhatsNew/Art/WatchArtScene.hpp"
#include "Design/Theme/ColorOpacity.hpp"

namespace velmora {

using WatchArtScene::plot;

// Paints the whole curve and its area each time and lets a clip rectangle reveal them from the
// left. Both properties share the changed signal, which is connected to update(), so setting a new
// mask or opacity from QML schedules a repaint.
WatchChartLine::WatchChartLine(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    connect(this, &WatchChartLine::changed, this, [this] { update(); });
}

void WatchChartLine::paint(QPainter* painter) {
    if (!(maskWidth_ > plot.left())) return;
    // The paths come from constants, so they are built once and shared by every instance.
    static const QPainterPath line = WatchArtScene::curve();
    static const QPainterPath below = WatchArtScene::area();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipRect(QRectF(0, 0, maskWidth_, height()));

    const QColor accent = Theme::color("accent");
    const QRectF bounds = below.boundingRect();
    // The gradient spans the full area, not the clipped part, so the colours stay put while the
    // mask widens.
    QLinearGradient fade(0, bounds.top(), 0, bounds.bottom());
    fade.setColorAt(0, withOpacity(accent, 0.28));
    fade.setColorAt(1, withOpacity(accent, 0));
    painter->setOpacity(std::clamp(areaOpacity_, 0.0, 1.0));
    painter->fillPath(below, fade);
    // The area's opacity must not carry over to the line, which is drawn at full strength.
    painter->setOpacity(1);

    QLinearGradient stroke(plot.left(), 0, plot.right(), 0);
    stroke.setColorAt(0, Theme::color("accentA"));
    stroke.setColorAt(1, Theme::color("accentB"));
    painter->strokePath(line, QPen(QBrush(stroke), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

}  // namespace velmora
