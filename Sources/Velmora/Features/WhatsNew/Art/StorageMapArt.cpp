// The storage drawing's painted map.
#include "Features/WhatsNew/Art/StorageMapArt.hpp"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "Design/Theme/Theme.hpp"
#include "Features/WhatsNew/Art/StorageArtScene.hpp"

namespace velmora {

namespace {

// The size is in pixels, which are the stage's units here, so captions scale with the map and with
// the lens.
QFont captionFont(int pixels, QFont::Weight weight, bool mono) {
    QFont font;
    if (mono) {
        font = Theme::fontTable().value(QStringLiteral("mono")).value<QFont>();
    } else {
        font.setFamilies({QStringLiteral("Velmora Text"), QStringLiteral("Inter")});
    }
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void paintBlock(QPainter& painter, const StorageArtScene::Block& block, const StorageArtScene::Tile& tile) {
    // Written as a negation so that a show that is not a number is skipped as well.
    if (!(block.show > 0)) return;
    painter.save();
    // Multiplied into the current opacity, since setOpacity replaces it; the lighting below
    // multiplies in the same way, so a caption gets show times lit.
    painter.setOpacity(painter.opacity() * block.show);
    const QPointF centre = block.rect.center();
    // Moves the centre to the origin, scales there and moves back, so the block grows about its
    // own centre and not the stage's corner.
    painter.translate(centre);
    painter.scale(block.scale, block.scale);
    painter.translate(-centre);
    QPainterPath shape;
    shape.addRoundedRect(block.rect, 6, 6);
    painter.fillPath(shape, block.color);
    // White at 14 % along the top edge, gone at the middle; past its last stop the gradient stays
    // transparent, so the lower half keeps the plain ink.
    QLinearGradient gloss(0, block.rect.top(), 0, block.rect.center().y());
    gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.14F));
    gloss.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter.fillPath(shape, gloss);
    if (tile.name != nullptr && block.lit > 0) {
        painter.setOpacity(painter.opacity() * block.lit);
        // Intersecting keeps the lens's circle in force. Replacing the clip would let captions
        // show outside the lens.
        painter.setClipPath(shape, Qt::IntersectClip);
        // 7 points in from the left; the right padding is left to the block's
        // edge, since a longer name may not fit in the 66 points the block
        // leaves inside both paddings.
        const QRectF text = block.rect.adjusted(7, 6, -2, 0);
        const QFont name = captionFont(11, QFont::DemiBold, false);  // 10.5 points
        painter.setFont(name);
        painter.setPen(QColor::fromRgbF(1, 1, 1, 0.95F));
        const QFontMetricsF nameMetrics(name);
        // The width is the block's less 9 points, so an 80-point block gives its name 71 before it
        // is cut with an ellipsis.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         nameMetrics.elidedText(QString::fromUtf8(tile.name), Qt::ElideRight, text.width()));
        if (tile.size != nullptr) {
            const QFont size = captionFont(10, QFont::Medium, false);  // 9.5 points, tabular below
            QFont tabular = size;
            tabular.setFamilies({QStringLiteral("Velmora Tabular"), QStringLiteral("Inter")});
            painter.setFont(tabular);
            painter.setPen(QColor::fromRgbF(1, 1, 1, 0.7F));
            // The second line starts one point below the name's measured height, so it follows the
            // name's font if that changes.
            painter.drawText(text.adjusted(0, nameMetrics.height() + 1, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, QString::fromUtf8(tile.size));
        }
    }
    // Undoes opacity, transform and clip together, so the next block starts from the caller's
    // state.
    painter.restore();
}

}  // namespace

StorageMapArt::StorageMapArt(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    setAntialiasing(true);
    setImplicitSize(520, 240);
    // All four properties notify through changed, so this one connection repaints the item
    // whichever of them QML sets.
    connect(this, &StorageMapArt::changed, this, [this] { update(); });
}

void StorageMapArt::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // At a zoom of 1 or less the whole map is painted, with no clip, and lens and lensDiameter
    // have no effect.
    if (zoom_ > 1) {
        QPainterPath circle;
        circle.addEllipse(lens_, lensDiameter_ / 2, lensDiameter_ / 2);
        // Set before the scaling, so the circle keeps its diameter on the stage and only the map
        // inside it grows.
        painter->setClipPath(circle);
        // The lens point stays in place and the rest moves away from it: at zoom 1.45 a point 10
        // to its right lands 14.5 to its right.
        painter->translate(lens_);
        painter->scale(zoom_, zoom_);
        painter->translate(-lens_);
    }
    const auto& tiles = StorageArtScene::tiles();
    for (int i = 0; i < static_cast<int>(tiles.size()); ++i) {
        paintBlock(*painter, StorageArtScene::block(i, time_), tiles[static_cast<std::size_t>(i)]);
    }
}

}  // namespace velmora
