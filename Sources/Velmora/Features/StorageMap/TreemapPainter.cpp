/*
 * Carries out the treemap's drawing calls on a QPainter held by reference, with fills, strokes and
 * clips built from one path helper. Text leaves its font and pen set on that painter, while the
 * other calls leave its state as they found it.
 */
#include "Features/StorageMap/TreemapPainter.hpp"

#include <QPainter>
#include <QPainterPath>

namespace velmora {

namespace {

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    if (radius > 0) {
        path.addRoundedRect(rect, radius, radius);
    } else {
        path.addRect(rect);
    }
    return path;
}

class QtTreemapPainter final : public TreemapPainter {
public:
    explicit QtTreemapPainter(QPainter& painter) : painter_(painter) {}

    void fillRoundedRect(const QRectF& rect, double radius, const QBrush& brush) override {
        painter_.fillPath(roundedRect(rect, radius), brush);
    }

    void strokeRoundedRect(const QRectF& rect, double radius, const QColor& color, double width) override {
        QPen pen(color, width);
        // Keeps the corners of a square-cornered outline sharp.
        pen.setJoinStyle(Qt::MiterJoin);
        painter_.strokePath(roundedRect(rect, radius), pen);
    }

    void fillClipped(const QRectF& rect, const QRectF& clip, double clipRadius,
                     const QColor& color) override {
        painter_.save();
        // Intersecting respects a clip the painter already has; the save and restore around it
        // keep this clip from reaching later calls.
        painter_.setClipPath(roundedRect(clip, clipRadius), Qt::IntersectClip);
        painter_.fillRect(rect, color);
        painter_.restore();
    }

    void drawText(const QRectF& box, int alignment, const QString& text, const QFont& font,
                  const QColor& color) override {
        painter_.setFont(font);
        painter_.setPen(color);
        // The flags keep the text on one line and let it run past the box.
        painter_.drawText(box, alignment | Qt::TextSingleLine | Qt::TextDontClip, text);
    }

private:
    QPainter& painter_;
};

}  // namespace

std::unique_ptr<TreemapPainter> TreemapPainter::onto(QPainter& painter) {
    return std::make_unique<QtTreemapPainter>(painter);
}

}  // namespace velmora
