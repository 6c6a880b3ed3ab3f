// The painted gradient fill.
#include "Design/Components/GradientFill.hpp"

#include <algorithm>

#include <QLinearGradient>
#include <QPainter>

namespace velmora {

// Maps the two unit points onto the item's bounds, spreads the lifted colours evenly between them
// and fills a rounded rectangle. A change to any property repaints the item through `changed`.
GradientFill::GradientFill(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &GradientFill::changed, this, [this] { update(); });
}

QColor GradientFill::lifted(const QColor& color, double amount) {
    const auto channel = [amount](float c) { return static_cast<float>(std::clamp(c + amount, 0.0, 1.0)); };
    QColor result = color.toRgb();
    return QColor::fromRgbF(channel(result.redF()), channel(result.greenF()), channel(result.blueF()),
                            result.alphaF());
}

void GradientFill::paint(QPainter* painter) {
    const QRectF bounds = boundingRect();
    if (colors_.isEmpty() || bounds.isEmpty()) return;
    QLinearGradient gradient(bounds.left() + start_.x() * bounds.width(), bounds.top() + start_.y() * bounds.height(),
                             bounds.left() + end_.x() * bounds.width(), bounds.top() + end_.y() * bounds.height());
    const auto count = colors_.size();
    for (qsizetype i = 0; i < count; ++i) {
        // Three colours land at 0, 0.5 and 1. A single one sits at 0, which avoids dividing by
        // zero and fills the shape evenly.
        const double at = count == 1 ? 0 : static_cast<double>(i) / static_cast<double>(count - 1);
        gradient.setColorAt(at, lifted(colors_[i].value<QColor>(), brightness_));
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    const double r = std::min({radius_, bounds.width() / 2, bounds.height() / 2});
    painter->drawRoundedRect(bounds, r, r);
}

}  // namespace velmora
