// The timer ring.
#include "Features/Onboarding/TimerRing.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPen>

#include "Design/Brand/PathTrim.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Onboarding/TimerBorder.hpp"

namespace velmora {

TimerRing::TimerRing(QQuickItem* parent) : PaintedItem(parent) {
    // With no accepted buttons, mouse presses go on to the items beneath the ring.
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    setImplicitSize(38, 38);
    // The three properties are plain members without setters, so their shared signal is the one
    // place that asks for a repaint.
    connect(this, &TimerRing::changed, this, [this] { update(); });
}

void TimerRing::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    const QPainterPath outline = TimerBorder::path(box, radius_);
    painter->setRenderHint(QPainter::Antialiasing);
    QPen track(track_, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    track.setMiterLimit(10);
    painter->strokePath(outline, track);
    const QPainterPath run = PathTrim::trimmed(outline, progress_);
    // With nothing to draw yet the track stands alone.
    if (run.isEmpty()) return;
    // The gradient spans the whole box and not the run, so each point of the ring keeps its colour
    // while the fill grows past it.
    QLinearGradient accent(box.topLeft(), box.bottomRight());
    accent.setColorAt(0, Theme::color("accentA"));
    accent.setColorAt(1, Theme::color("accentB"));
    QPen pen(QBrush(accent), 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->strokePath(run, pen);
}

}  // namespace velmora
