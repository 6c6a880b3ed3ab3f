// The painted shimmer.
#include "Design/Brand/ShimmerCanvas.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Brand/LedgerTimelines.hpp"
#include "Design/Theme/BrandPalette.hpp"

namespace velmora {

// Paints a rounded block filled with repeated gradient bands whose place follows from the stored
// time. The setters store a value and request a repaint, and paint() asks the timeline for the
// position and the band edges.
ShimmerCanvas::ShimmerCanvas(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

void ShimmerCanvas::setTime(double seconds) {
    if (seconds == time_) return;
    // The time is stored even while motion is reduced, so turning motion back on resumes at the
    // latest clock time.
    time_ = seconds;
    // A still shimmer has nothing new to draw.
    if (reduceMotion_) return;
    Q_EMIT changed();
    update();
}

void ShimmerCanvas::setReduceMotion(bool on) {
    if (on == reduceMotion_) return;
    reduceMotion_ = on;
    Q_EMIT changed();
    update();
}

void ShimmerCanvas::setCornerRadius(double radius) {
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    Q_EMIT changed();
    update();
}

double ShimmerCanvas::position() const {
    return ShimmerTimeline::position(time_, reduceMotion_);
}

void ShimmerCanvas::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    const double width = bounds.width();
    const double band = 2.4 * width;
    if (!(band > 0)) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The radius is capped at half the shorter side: a block 12 high with a radius of 8 gets 6.
    const double r = std::min({cornerRadius_, width / 2, bounds.height() / 2});
    clip.addRoundedRect(bounds, r, r);
    painter->setClipPath(clip);
    const QColor base = BrandPalette::skeletonBase.color();
    const QColor highlight = BrandPalette::skeletonHighlight.color();
    for (const double start : ShimmerTimeline::bandStarts(width, position())) {
        QLinearGradient gradient(start, 0, start + band, 0);
        gradient.setColorAt(0, base);
        gradient.setColorAt(ShimmerTimeline::highlightStop, highlight);
        // A band begins and ends in the base colour, so neighbouring bands join without a seam.
        gradient.setColorAt(0.8, base);
        gradient.setColorAt(1, base);
        painter->fillRect(QRectF(start, 0, band, bounds.height()), gradient);
    }
}

}  // namespace velmora
