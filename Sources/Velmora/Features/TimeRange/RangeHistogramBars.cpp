// The painted histogram bars.
#include "Features/TimeRange/RangeHistogramBars.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "DateRange/DateSeconds.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"

namespace velmora {

namespace {

// A small gap between neighbouring bars, never more than a third of a bar.
QRectF barRect(const ChartScale& scale, const HistogramBar& bar, double top) {
    const double left = scale.x(secondsSince1970(bar.start));
    const double right = scale.x(secondsSince1970(bar.end));
    // A 30-point slot loses 2 points and leaves a 28-point bar; a 3-point slot loses 1 and leaves
    // 2. Half the gap comes off each side, so the bar stays centred in its slot.
    const double gap = std::min(2.0, (right - left) / 3);
    return QRectF(QPointF(left + gap / 2, top), QPointF(right - gap / 2, scale.plot().bottom()));
}

}  // namespace

RangeHistogramBars::RangeHistogramBars(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QObject* RangeHistogramBars::modelObject() const {
    return model_.data();
}

void RangeHistogramBars::setModelObject(QObject* model) {
    // An object of another type casts to null and clears the model, just as null does.
    auto* typed = qobject_cast<RangeHistogramModel*>(model);
    if (typed == model_) return;
    // The old model's connection goes first, or its barsChanged would keep repainting this item.
    disconnect(connection_);
    model_ = typed;
    if (model_) connection_ = connect(model_.data(), &RangeHistogramModel::barsChanged, this, [this] { update(); });
    update();
    Q_EMIT modelChanged();
}

void RangeHistogramBars::setOnlyBar(int bar) {
    if (bar == onlyBar_) return;
    onlyBar_ = bar;
    update();
    Q_EMIT modelChanged();
}

void RangeHistogramBars::paint(QPainter* painter) {
    // Counted before the early returns, so a call that draws nothing still counts.
    ++paintCount_;
    Q_EMIT painted();
    if (!model_) return;
    const ChartScale& scale = model_->scale();
    if (scale.plot().width() <= 0 || scale.plot().height() <= 0) return;
    painter->setRenderHint(QPainter::Antialiasing);
    const auto& bars = model_->bars();
    const DayRange current = model_->current();
    for (std::size_t i = 0; i < bars.size(); ++i) {
        // The sign is tested before the cast, since -1 as a size_t would match no bar and leave
        // the layer empty.
        if (onlyBar_ >= 0 && static_cast<std::size_t>(onlyBar_) != i) continue;
        const HistogramBar& bar = bars[i];
        const bool in = RangeHistogramModel::overlaps(bar, current);
        if (model_->stacked() && in && bar.allocSize > 0) {
            double base = 0;
            for (const auto& [category, bytes] : bar.categorySegments()) {
                // barRect reaches down to the plot's bottom, so only its top and sides are used
                // here; the segment ends at scale.y(base), where the one below it stops. Segments
                // of 3 and 5 bytes cover 0 to 3 and 3 to 8.
                const QRectF rect = barRect(scale, bar, scale.y(base + static_cast<double>(bytes)));
                painter->fillRect(QRectF(rect.left(), rect.top(), rect.width(),
                                         scale.y(base) - rect.top()),
                                  Theme::color(category));
                base += static_cast<double>(bytes);
            }
            continue;
        }
        const QRectF rect = barRect(scale, bar, scale.y(static_cast<double>(bar.allocSize)));
        if (rect.height() <= 0 || rect.width() <= 0) continue;
        QPainterPath path;
        // A bar 4 points wide gets a horizontal radius of 2 instead of 3, so its corners meet
        // without overlapping.
        path.addRoundedRect(rect, std::min(3.0, rect.width() / 2), std::min(3.0, rect.height() / 2));
        if (in) {
            QLinearGradient fill(0, rect.bottom(), 0, rect.top());
            fill.setColorAt(0, Theme::color("accentA"));
            fill.setColorAt(1, Theme::color("accentB"));
            painter->fillPath(path, fill);
        } else {
            painter->fillPath(path, RangeHistogramModel::outsideColor());
        }
    }
}

}  // namespace velmora
