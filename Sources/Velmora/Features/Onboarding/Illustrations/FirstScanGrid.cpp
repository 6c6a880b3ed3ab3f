// The first-scan grid's painting.
#include "Features/Onboarding/Illustrations/FirstScanGrid.hpp"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Brand/IllustrationInk.hpp"
#include "Design/Theme/BrandPalette.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/Onboarding/Illustrations/FirstScanScene.hpp"

namespace velmora {

namespace {

// Paints one frame in two layers, the map and then the cells over it. FirstScanScene derives
// geometry, colours and timing from time_ and scanning_, the only state kept here. While the cells
// melt both layers are drawn, the map's opacity rising with reveal as that of the cells falls. The
// setters announce a change and ask for a repaint, and the beam getters recompute from the same
// two values, so the beam matches the grid beneath it.
QPainterPath rounded(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// The regions, each with the free patches (and a margin) cut out of it, and
// the patches outlined: the map the cells melt into.
void paintMap(QPainter& painter, double reveal) {
    using namespace FirstScanScene;
    for (const auto& region : regions()) {
        const QRectF box = blockRect(region.block);
        const QPainterPath shape = regionShape(region, reveal);
        painter.fillPath(shape, withAlpha(IllustrationInk::tile(region.ink, 1).color(), reveal));
        // Measured on the whole block, so the cut-outs do not shift it. Below the centre the
        // gradient continues with its last stop, which is transparent, so the lower half keeps its
        // plain colour.
        QLinearGradient gloss(box.center().x(), box.top(), box.center().x(), box.center().y());
        gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, static_cast<float>(0.14 * reveal)));
        gloss.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
        painter.fillPath(shape, gloss);
    }
    QPen dashed(withAlpha(Theme::color("accentText"), 0.75 * reveal), 1);
    dashed.setDashPattern({3, 3});
    for (const auto& patch : freePatches()) {
        const QRectF box = blockRect(patch);
        // The corners grow from 3.5, the radius of a cell, to 5, that of the outline.
        painter.fillPath(rounded(box, 3.5 + 1.5 * reveal), withAlpha(BrandPalette::velTone.color(), reveal));
        // Inset by half the pen's width, so the 1-wide line stays within the patch.
        painter.strokePath(rounded(box.adjusted(0.5, 0.5, -0.5, -0.5), 5), dashed);
    }
}

}  // namespace

FirstScanGrid::FirstScanGrid(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setImplicitSize(600, 214);
}

void FirstScanGrid::setTime(double time) {
    // NaN is unequal to itself, so without the second test setting it again would notify and
    // repaint each time. Infinity equals itself and needs no such care.
    if (time_ == time || (std::isnan(time) && std::isnan(time_))) return;
    time_ = time;
    // The one signal also serves the beam properties, which depend on the time and on scanning.
    Q_EMIT changed();
    update();
}

void FirstScanGrid::setScanning(bool scanning) {
    if (scanning_ == scanning) return;
    scanning_ = scanning;
    Q_EMIT changed();
    update();
}

bool FirstScanGrid::beamShown() const { return FirstScanScene::beamProgress(time_, scanning_).has_value(); }

double FirstScanGrid::beamX() const { return FirstScanScene::frame(time_, scanning_).beamX; }

double FirstScanGrid::beamOpacity() const { return FirstScanScene::frame(time_, scanning_).beamOpacity; }

void FirstScanGrid::paint(QPainter* painter) {
    const auto frame = FirstScanScene::frame(time_, scanning_);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Skipped at reveal 0, when the map would be fully transparent; at reveal 1 the frame has no
    // cells, so the map stands alone.
    if (frame.reveal > 0) paintMap(*painter, frame.reveal);
    for (const auto& cell : frame.cells) {
        const QPainterPath path = rounded(cell.rect, 3.5);
        painter->fillPath(path, cell.color);
        if (cell.white > 0) painter->fillPath(path, QColor::fromRgbF(1, 1, 1, static_cast<float>(cell.white)));
    }
}

}  // namespace velmora
