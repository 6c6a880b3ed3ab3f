// The painted disk watch chart.
#include "Features/DiskWatch/DiskWatchChartDrawing.hpp"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Theme/Theme.hpp"

namespace velmora {

namespace {

QColor tinted(const std::string& name, double opacity) {
    QColor color = name == "white" ? QColor(Qt::white) : Theme::color(name.c_str());
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QPen dashed(const QColor& color, double width, double on, double off, Qt::PenCapStyle cap) {
    QPen pen(color, width, Qt::CustomDashLine, cap, Qt::MiterJoin);
    pen.setDashPattern({on / width, off / width});
    return pen;
}

}  // namespace

DiskWatchChartDrawing::DiskWatchChartDrawing(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

void DiskWatchChartDrawing::setModelObject(QObject* object) {
    auto* model = qobject_cast<DiskWatchChartModel*>(object);
    if (model == model_) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_) connect(model_, &DiskWatchChartModel::changed, this, [this] { update(); });
    Q_EMIT modelChanged();
    update();
}

void DiskWatchChartDrawing::paint(QPainter* painter) {
    if (!model_) return;
    const auto& g = model_->geometry();
    const double width = boundingRect().width();
    const double height = boundingRect().height();
    painter->setRenderHint(QPainter::Antialiasing);

    if (const auto band = g.floorBand()) {
        const auto fill = g.floorBandPaint();
        painter->fillRect(QRectF(band->x, band->y, band->width, band->height),
                          tinted(fill.color, fill.opacity));
    }
    painter->setPen(QPen(Theme::color("lineStrong"), 1, Qt::SolidLine, Qt::FlatCap));
    painter->drawLine(QPointF(0, g.capY()), QPointF(width, g.capY()));

    const auto points = g.linePoints();
    if (!points.empty()) {
        QPainterPath area(QPointF(points.front().x, height));
        for (const auto& p : points) area.lineTo(p.x, p.y);
        area.lineTo(points.back().x, height);
        area.closeSubpath();
        QLinearGradient fade(0, 0, 0, height);
        fade.setColorAt(0, tinted("accent", 0.3));
        fade.setColorAt(1, tinted("accentA", 0.02));
        painter->fillPath(area, fade);

        QPainterPath line(QPointF(points.front().x, points.front().y));
        for (std::size_t i = 1; i < points.size(); ++i) line.lineTo(points[i].x, points[i].y);
        QLinearGradient accent(0, 0, width, 0);
        accent.setColorAt(0, Theme::color("accentA"));
        accent.setColorAt(1, Theme::color("accentB"));
        painter->strokePath(line, QPen(QBrush(accent), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::color("accentB"));
        painter->drawEllipse(QPointF(points.back().x, points.back().y), 3, 3);
    }

    if (const auto forecast = g.forecastLine()) {
        painter->setBrush(Qt::NoBrush);
        painter->setPen(dashed(tinted("fg2", forecast->paint.opacity), 1.4, 2, 4, Qt::RoundCap));
        painter->drawLine(QPointF(forecast->from.x, forecast->from.y),
                          QPointF(forecast->to.x, forecast->to.y));
        if (forecast->ring) {
            painter->setPen(QPen(tinted("fg2", 0.7), 1));
            painter->drawEllipse(QPointF(forecast->to.x, forecast->to.y), 2.5, 2.5);
        }
    }
    if (const auto floorLine = g.floorLine()) {
        painter->setPen(dashed(tinted(floorLine->color, floorLine->opacity), 1, 4, 3, Qt::FlatCap));
        painter->drawLine(QPointF(0, g.floorY()), QPointF(width, g.floorY()));
    }
    if (const auto marker = g.growthMarker()) {
        painter->fillRect(QRectF(marker->bar.x, marker->bar.y, marker->bar.width, marker->bar.height),
                          tinted(marker->color, 0.14));
        QPainterPath bracket(QPointF(marker->bracket.front().x, marker->bracket.front().y));
        for (std::size_t i = 1; i < marker->bracket.size(); ++i)
            bracket.lineTo(marker->bracket[i].x, marker->bracket[i].y);
        painter->strokePath(bracket,
                            QPen(tinted(marker->color, 1), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

}  // namespace velmora
