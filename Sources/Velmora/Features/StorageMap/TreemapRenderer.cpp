/*
 * Draws a layout through the abstract painter and measurer, so paint() works the same on an image
 * or on recorded calls. Groups go first and leaves over them, each tile placing its labels by
 * measured widths and leaving out what doesn't fit. render() is the image route: it checks the
 * pixel size, prepares the image, then calls paint() with a QPainter and a measurer made for that
 * one pass.
 */
#include "Features/StorageMap/TreemapRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QTextBoundaryFinder>

#include "Design/Theme/Theme.hpp"
#include "Model/ByteUnits.hpp"
#include "Design/Theme/ColorOpacity.hpp"

namespace velmora {

namespace {

// The group's header band and the label boxes.
constexpr double bandHeight = 18;
// The label limits are exclusive: a group exactly 30 wide gets no label.
constexpr double groupLabelMinWidth = 30;
constexpr double groupSizeMinWidth = 60;
constexpr double leafLabelMinWidth = 64;
constexpr double leafLabelMinHeight = 30;
// An image side beyond this is a fault of the caller, not a map to paint.
constexpr int maxImageSide = 16384;

QColor white(double opacity) {
    return withOpacity(QColor(255, 255, 255), opacity);
}

QRectF rectOf(const TreemapRect& r) {
    return {r.x, r.y, r.width, r.height};
}

QColor tileColor(const TreemapTile& tile) {
    return Theme::color(tile.node->dominantCategory);
}

QString sizeText(const TreemapTile& tile) {
    return QString::fromStdString(ByteUnits::format(tile.node->allocSize, " "));
}

QFont face(const char* role, double points, QFont::Weight weight) {
    QFont font = Theme::fontTable().value(QString::fromLatin1(role)).value<QFont>();
    font.setPixelSize(Theme::pixelSize(points));
    font.setWeight(weight);
    return font;
}

// The positions at which the text may be cut: the ends of its user-perceived characters.
std::vector<qsizetype> characterEnds(const QString& text) {
    // Ends in ascending order, the last being the text's full length; an empty text gives none.
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toStart();
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) ends.push_back(at);
    return ends;
}

}  // namespace

// The order follows the fields of Fonts: group name, group size, leaf name, leaf size.
TreemapRenderer::Fonts TreemapRenderer::Fonts::standard() {
    return {face("body", 10.5, QFont::DemiBold), face("mono", 10.5, QFont::Medium),
            face("body", 10, QFont::DemiBold), face("mono", 10, QFont::Normal)};
}

// A binary search for the longest cut that fits, taking it that more characters are never
// narrower. With 10 characters and the ellipsis each 10 wide and a width of 55, it tries 5 (60,
// too wide), then 2, 3 and 4 (50, fits), and returns 4 characters with the ellipsis.
QString TreemapRenderer::fittedLabel(const QString& text, const QFont& font, double width,
                                     const TreemapTextMeasurer& measurer) {
    if (measurer.width(text, font) <= width) return text;
    const auto ends = characterEnds(text);
    const auto count = static_cast<std::ptrdiff_t>(ends.size());
    if (count < 2) return {};
    const QString ellipsis(QChar(0x2026));
    QString best;
    std::ptrdiff_t low = 1;
    // The whole text is already known to be too wide, so at least one character goes.
    std::ptrdiff_t high = count - 1;
    while (low <= high) {
        const std::ptrdiff_t mid = (low + high) / 2;
        const QString candidate = text.left(ends[static_cast<std::size_t>(mid - 1)]) + ellipsis;
        if (measurer.width(candidate, font) <= width) {
            best = candidate;
            low = mid + 1;
        } else {
            high = mid - 1;
        }
    }
    // At the end `low` is one more than the number of characters kept, so 4 means 3 were kept.
    return low >= 4 ? best : QString();
}

void TreemapRenderer::paint(const TreemapLayoutResult& layout, TreemapPainter& painter,
                            const TreemapTextMeasurer& measurer, const Fonts& fonts) {
    for (const auto& group : layout.groups) drawGroup(group, painter, measurer, fonts);
    for (const auto& leaf : layout.leaves) drawLeaf(leaf, painter, measurer, fonts);
}

void TreemapRenderer::drawGroup(const TreemapTile& tile, TreemapPainter& painter,
                                const TreemapTextMeasurer& measurer, const Fonts& fonts) {
    const QRectF r = rectOf(tile.rect);
    const QColor color = tileColor(tile);
    constexpr double radius = 4;
    painter.fillRoundedRect(r, radius, withOpacity(color, 0.08));
    // A group lower than the band gets a band of its own height.
    const QRectF band(r.x(), r.y(), r.width(), std::min(r.height(), bandHeight));
    painter.fillClipped(band, r, radius, withOpacity(color, 0.22));
    painter.strokeRoundedRect(r, radius, white(0.07), 1);
    if (!(r.width() > groupLabelMinWidth)) return;

    const QRectF labels(r.x(), r.y(), r.width(), bandHeight);
    const QString size = sizeText(tile);
    const double sizeWidth = measurer.width(size, fonts.groupSize);
    // Leaves 6 on either side.
    double available = r.width() - 12;
    // The size is drawn only if more than 60 remains beside it. In a group 100 wide with a size 30
    // wide, the size spans 64 to 94 and the name gets 100 - 12 - 36 = 52, ending at 58, 6 short of
    // the size.
    if (r.width() > groupSizeMinWidth + sizeWidth) {
        painter.drawText(QRectF(r.right() - 6 - sizeWidth, labels.y(), sizeWidth, labels.height()),
                         Qt::AlignRight | Qt::AlignVCenter, size, fonts.groupSize, white(0.75));
        available -= sizeWidth + 6;
    }
    const QString name =
        fittedLabel(QString::fromStdString(tile.node->displayName()), fonts.groupName, available, measurer);
    if (name.isEmpty()) return;
    painter.drawText(QRectF(r.x() + 6, labels.y(), std::max(available, 0.0), labels.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, name, fonts.groupName, white(1));
}

void TreemapRenderer::drawLeaf(const TreemapTile& tile, TreemapPainter& painter,
                               const TreemapTextMeasurer& measurer, const Fonts& fonts) {
    if (TreemapTile::isNull(tile.rect)) return;
    const QRectF r = rectOf(tile.rect);
    if (r.width() < 1 || r.height() < 1) return;
    const QColor color = tileColor(tile);
    // Half the shorter side caps the radius, so a tile 5 by 20 gets 2.5 instead of 4.
    const double radius = std::min({r.width() * 0.5, 4.0, r.height() * 0.5});
    // The gradient runs from the top edge to the bottom while moving from 33% to 67% of the width,
    // so it leans to the right.
    QLinearGradient gradient(QPointF(r.x() + 0.33 * r.width(), r.y()),
                             QPointF(r.x() + 0.67 * r.width(), r.bottom()));
    gradient.setColorAt(0, withOpacity(color, 0.95));
    gradient.setColorAt(1, withOpacity(color, 0.62));
    painter.fillRoundedRect(r, radius, QBrush(gradient));
    painter.strokeRoundedRect(r, radius, withOpacity(QColor(0, 0, 0), 0.35), 1);
    if (!(r.width() > leafLabelMinWidth) || !(r.height() > leafLabelMinHeight)) return;

    const double available = r.width() - 10;
    const QString name =
        fittedLabel(QString::fromStdString(tile.node->displayName()), fonts.leafName, available, measurer);
    if (!name.isEmpty()) {
        // The text is one line aligned to the top, so the box height doesn't limit it.
        painter.drawText(QRectF(r.x() + 5, r.y() + 4, available, 40), Qt::AlignLeft | Qt::AlignTop, name,
                         fonts.leafName, white(1));
    }
    const QString size = sizeText(tile);
    // Unlike the name, the size is never shortened, since a cut figure could be misread. It is
    // tested on its own, so it can appear without a name.
    if (measurer.width(size, fonts.leafSize) <= available) {
        painter.drawText(QRectF(r.x() + 5, r.y() + 17, available, 20), Qt::AlignLeft | Qt::AlignTop, size,
                         fonts.leafSize, white(0.8));
    }
}

QImage TreemapRenderer::render(const TreemapLayoutResult& layout, double devicePixelRatio) {
    // A ratio that is zero, negative or not finite is taken as 1.
    const double ratio = std::isfinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const double w = layout.size.width * ratio;
    const double h = layout.size.height * ratio;
    // Written as negations so that NaN fails too. The upper limit is tested before the casts to
    // int below.
    if (!(w >= 1) || !(h >= 1) || w > maxImageSide || h > maxImageSide) return {};
    // Rounding up keeps a partial last pixel: 333.3 points at a ratio of 1.5 is 499.95, so 500
    // pixels.
    QImage image(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    // Set before the QPainter is made, so that drawing uses the layout's own coordinates and Qt
    // scales them to pixels.
    image.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, so the gaps between tiles need this fill.
    image.fill(Qt::transparent);
    QPainter qp(&image);
    qp.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const auto painter = TreemapPainter::onto(qp);
    const auto measurer = TreemapTextMeasurer::fontMetrics();
    paint(layout, *painter, *measurer);
    return image;
}

}  // namespace velmora
