// The painted storage trend plot.
#include "Features/Overview/StorageTrendPlot.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Theme/Theme.hpp"
#include "Features/Overview/StorageTrendModel.hpp"

namespace velmora {

namespace {

// Works on its own copy of the colour, so one theme colour can be used at several strengths: the
// accent stays opaque in the caller while its fade starts at 0.45.
QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

// A series' line and the area under it down to the plot's bottom.
void drawSeries(QPainter& painter, const std::vector<QPointF>& points, double bottom, const QBrush& fill,
                const QBrush& stroke, double width) {
    // front() and back() below need at least one point, and the indexed list is empty when no
    // shown point has an indexed value.
    if (points.empty()) return;
    QPainterPath line(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) line.lineTo(points[i]);
    // The area is a path of its own, starting and ending on the plot's bottom; stroking it instead
    // of the line would also draw its sides and base.
    QPainterPath area(QPointF(points.front().x(), bottom));
    for (const QPointF& point : points) area.lineTo(point);
    area.lineTo(points.back().x(), bottom);
    area.closeSubpath();
    painter.fillPath(area, fill);
    painter.strokePath(line, QPen(stroke, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// Runs over the plot's height, not the series' own, so a low series takes only the fainter part of
// the fade.
QLinearGradient fade(const QRectF& plot, const QColor& top, const QColor& bottom) {
    QLinearGradient gradient(0, plot.top(), 0, plot.bottom());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    return gradient;
}

}  // namespace

StorageTrendPlot::StorageTrendPlot(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

QObject* StorageTrendPlot::modelObject() const {
    return model_.data();
}

void StorageTrendPlot::setModelObject(QObject* model) {
    // An object of another type casts to null and so clears the model.
    auto* typed = qobject_cast<StorageTrendModel*>(model);
    if (typed == model_) return;
    // Must come before the new connection overwrites the handle, or the former model would go on
    // causing repaints.
    disconnect(connection_);
    model_ = typed;
    if (model_)
        connection_ = connect(model_.data(), &StorageTrendModel::plotChanged, this, [this] { update(); });
    update();
    Q_EMIT modelChanged();
}

void StorageTrendPlot::paint(QPainter* painter) {
    // Counted before the early returns, so a call that draws nothing counts too.
    ++paintCount_;
    Q_EMIT painted();
    if (!model_) return;
    const ChartScale& scale = model_->scale();
    const QRectF plot = scale.plot();
    if (plot.width() <= 0 || plot.height() <= 0) return;
    const auto& shown = model_->shown();
    painter->setRenderHint(QPainter::Antialiasing);

    painter->setFont(ChartScale::axisFont());
    const QColor labelColor = Theme::color("fg3");
    const QPen grid(withAlpha(Qt::white, 0.06), 1);
    // Labels are read by the tick's index, so there must be one for each tick. The pen colours
    // lines and text alike, hence the switching; the last pass leaves the label colour set for the
    // dates below.
    for (std::size_t i = 0; i < scale.ticks().size(); ++i) {
        const double y = scale.y(scale.ticks()[i]);
        painter->setPen(grid);
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(labelColor);
        // A box 16 high centred on the grid line: for y = 100 it spans 92 to 108.
        painter->drawText(QRectF(0, y - 8, plot.left() - ChartScale::labelGap, 16),
                          Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(scale.tickLabels()[i]));
    }
    for (const auto& mark : scale.axisMarks(shown.size(), model_->calendar())) {
        const auto box =
            ChartScale::dateLabelBox(scale.x(mark.seconds), plot.bottom() + 2, boundingRect().width());
        painter->drawText(box.rect, box.align, QString::fromStdString(mark.label));
    }

    std::vector<QPointF> indexed;
    std::vector<QPointF> reclaimed;
    for (const auto& point : shown) {
        const double x = scale.x(StorageTrendModel::seconds(point.date));
        // Points without an indexed value are skipped, so this list can be shorter than the
        // reclaimed one and the two can't be paired by index.
        if (point.indexed) indexed.emplace_back(x, scale.y(*point.indexed));
        reclaimed.emplace_back(x, scale.y(point.reclaimed));
    }
    const QColor accent = Theme::color("accent");
    // Spans the whole plot, so an indexed line that starts halfway across begins in a blend of
    // both colours.
    QLinearGradient horizontal(plot.left(), 0, plot.right(), 0);
    horizontal.setColorAt(0, Theme::color("accentA"));
    horizontal.setColorAt(1, Theme::color("accentB"));
    drawSeries(*painter, indexed, plot.bottom(),
               fade(plot, withAlpha(accent, 0.45), withAlpha(Theme::color("accentA"), 0.02)), horizontal,
               2.2);
    const QColor brand = Theme::color("brand");
    // Drawn last, so the reclaimed series lies over the indexed one where they overlap.
    drawSeries(*painter, reclaimed, plot.bottom(), fade(plot, withAlpha(brand, 0.5), withAlpha(brand, 0.02)),
               brand, 2);
}

}  // namespace velmora
