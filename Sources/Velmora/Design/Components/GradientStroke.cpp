// The painted gradient stroke.
#include "Design/Components/GradientStroke.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

// Builds a top-to-bottom gradient pen, dashed if asked, and strokes a rounded outline with it
// inside the item's bounds. Every property change repaints through `changed`.
GradientStroke::GradientStroke(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &GradientStroke::changed, this, [this] { update(); });
}

void GradientStroke::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    if (colors_.isEmpty() || bounds.isEmpty() || lineWidth_ <= 0) return;
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    for (qsizetype i = 0; i < colors_.size(); ++i) {
        // A colour without a position of its own falls back to even spacing: with three colours
        // and two positions, the third lands at 1.
        const double at =
            i < positions_.size()
                ? positions_[i].toDouble()
                : (colors_.size() == 1 ? 0
                                       : static_cast<double>(i) / static_cast<double>(colors_.size() - 1));
        gradient.setColorAt(std::clamp(at, 0.0, 1.0), colors_[i].value<QColor>());
    }
    // Inset by half the line, so the stroke lies wholly inside the shape.
    const double half = lineWidth_ / 2;
    const QRectF outline = bounds.adjusted(half, half, -half, -half);
    // The radius shrinks with the inset, so the outer edge keeps its curve: radius 10 with a
    // 2-point line gives 9. It stays at zero or more when the line is thicker than the shape.
    const double r = std::max(0.0, std::min({radius_ - half, outline.width() / 2, outline.height() / 2}));
    QPen pen(QBrush(gradient), lineWidth_, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    if (!dashes_.isEmpty()) {
        // Qt counts dashes in line widths.
        QList<qreal> pattern;
        // A 6-point dash on a 2-point line becomes 3. Lengths under 0.1 point are raised to it.
        for (const auto& length : dashes_) pattern.push_back(std::max(0.1, length.toDouble()) / lineWidth_);
        // Qt wants on and off in pairs, so a lone 4 becomes 4 on, 4 off.
        if (pattern.size() % 2 != 0) pattern.push_back(pattern.back());
        pen.setDashPattern(pattern);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(outline, r, r);
}

}  // namespace velmora
