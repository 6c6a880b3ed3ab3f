// The icon of a git worktree in the What's New drawings, painted in the
// item's box (w x h): a rounded tile (radius 7) shaded from the worktree
// build colour (top left) to the source colour (bottom right), both at 90 %,
// under a white gloss, with a white trunk, a branch curving off it to the
// right and three dots. Takes no input.
#pragma once

#include <QtQml/qqmlregistration.h>

#include "Design/Components/PaintedItem.hpp"

namespace velmora {

class WorktreeGlyph : public velmora::PaintedItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit WorktreeGlyph(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

}  // namespace velmora
