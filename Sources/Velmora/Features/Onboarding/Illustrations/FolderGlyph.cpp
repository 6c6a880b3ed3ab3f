// The access drawing's folder icon.
#include "Features/Onboarding/Illustrations/FolderGlyph.hpp"

#include <QLinearGradient>
#include <QPainter>

#include "Features/Onboarding/Illustrations/FullDiskAccessScene.hpp"

namespace velmora {

// Fills the scene's folder outline twice, first with the colour and then with the gloss, using one
// path so that both end at the same edge. A new colour emits changed, which is connected here to a
// repaint.
FolderGlyph::FolderGlyph(QQuickItem* parent) : PaintedItem(parent) {
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &FolderGlyph::changed, this, [this] { update(); });
}

void FolderGlyph::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    const QPainterPath shape = FullDiskAccessScene::folderShape(box);
    painter->fillPath(shape, color_);
    // Past the centre the gradient keeps its last, transparent stop, so the lower half shows the
    // plain colour.
    QLinearGradient gloss(0, 0, 0, box.center().y());
    gloss.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.16F));
    gloss.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->fillPath(shape, gloss);
}

}  // namespace velmora
