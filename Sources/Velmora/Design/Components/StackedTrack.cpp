// The painted stacked track.
#include "Design/Components/StackedTrack.hpp"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>

#include "Design/Components/GradientFill.hpp"
#include "Design/Components/MeterRules.hpp"

namespace velmora {

// Paints a row of coloured segments over a track, repainting whenever a property changes.
// segmentRects computes the layout from the current properties and size, and paint uses the same
// rectangles, so QML callers see what is drawn.
StackedTrack::StackedTrack(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &StackedTrack::changed, this, [this] { update(); });
}

QVariantList StackedTrack::segmentRects() const {
    QVariantList rects;
    double x = 0;
    for (const QVariant& segment : segments_) {
        const double w = MeterRules::segmentWidth(segment.toMap().value(QStringLiteral("value")).toDouble(), scale_,
                                                  width());
        rects.append(QRectF(x, 0, w, height()));
        // The gap follows even a segment of zero width: widths 30 and 20 with gap 2 start at 0 and
        // 32.
        x += w + gap_;
    }
    return rects;
}

void StackedTrack::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    if (bounds.isEmpty()) return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // Half the shorter side caps the radius: a bar 6 high with radius 5 gets 3.
    const double r = std::min({cornerRadius_, bounds.width() / 2, bounds.height() / 2});
    clip.addRoundedRect(bounds, r, r);
    painter->setClipPath(clip);
    painter->fillRect(bounds, trackColor_);
    const QVariantList rects = segmentRects();
    // segmentRects gives one rectangle per segment in the same order, so one index serves both
    // lists.
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        const QVariantMap segment = segments_[i].toMap();
        QColor color = segment.value(QStringLiteral("color")).value<QColor>();
        if (brighten_) color = GradientFill::lifted(color, 0.08);
        // Opacity multiplies the colour's own alpha: 0.5 and 0.5 give 0.25.
        color.setAlphaF(static_cast<float>(color.alphaF() * segment.value(QStringLiteral("opacity"), 1.0).toDouble()));
        painter->fillRect(rects[i].toRectF(), color);
    }
}

}  // namespace velmora
