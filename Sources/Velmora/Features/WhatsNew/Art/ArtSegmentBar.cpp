// The drawings' painted segment bar.
#include "Features/WhatsNew/Art/ArtSegmentBar.hpp"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QVariantMap>

namespace velmora {

// Paints a capsule track with coloured segments over it. A property write that changes a value
// emits `changed`, which schedules a repaint, and paint() then reads all the properties afresh.
ArtSegmentBar::ArtSegmentBar(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    connect(this, &ArtSegmentBar::changed, this, [this] { update(); });
}

void ArtSegmentBar::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    const double r = box.height() / 2;
    capsule.addRoundedRect(box, r, r);
    painter->fillPath(capsule, track_);
    const double shown = box.width() * std::clamp(reveal_, 0.0, 1.0);
    // Written this way round so that a NaN `reveal` stops here too, leaving the bare track.
    if (!(shown > 0)) return;
    painter->setClipPath(capsule);
    // Intersecting keeps the capsule's round ends, which a replacing clip would lose. At 160 wide
    // and `reveal` 0.25 the first 40 points show.
    painter->setClipRect(QRectF(box.left(), box.top(), shown, box.height()), Qt::IntersectClip);
    for (const QVariant& item : segments_) {
        const QVariantMap segment = item.toMap();
        const double w = segment.value(QStringLiteral("width")).toDouble();
        if (!(w > 0)) continue;
        painter->fillRect(
            QRectF(box.left() + segment.value(QStringLiteral("x")).toDouble(), box.top(), w, box.height()),
            segment.value(QStringLiteral("color")).value<QColor>());
    }
}

}  // namespace velmora
