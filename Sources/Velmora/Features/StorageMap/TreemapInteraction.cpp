/*
 * Turns pointer positions into tiles by hit-testing the current layout, and presses and releases
 * into select and open signals. The hovered tile is a raw pointer into `layout_`, so both are
 * replaced together, before a signal lets a reader ask for either. hover() and leave() meet in
 * setHovered(), which stays silent for moves inside one tile. press() stores a click count that
 * the next release() consumes. The selected tile is looked up by path on each read, not stored.
 */
#include "Features/StorageMap/TreemapInteraction.hpp"

#include <algorithm>
#include <utility>

#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Model/L10n.hpp"
#include "Platform/QtPath.hpp"

namespace velmora {

namespace {

// Compares kind and path, not addresses, so a group and a leaf with the same path count as two
// tiles. Two nulls are the same; one null is not.
bool sameTile(const TreemapTile* a, const TreemapTile* b) {
    if (a == nullptr || b == nullptr) return a == b;
    return a->kind == b->kind && a->node->path == b->node->path;
}

bool opens(const TreemapTile& tile) {
    return tile.node->isDirectory && !tile.node->isAggregateRemainder;
}

}  // namespace

TreemapInteraction::TreemapInteraction(QObject* parent) : QObject(parent) {}

QVariant TreemapInteraction::layout() const {
    return QVariant::fromValue(TreemapLayoutValue(layout_));
}

void TreemapInteraction::setLayout(const QVariant& value) {
    setLayoutResult(TreemapLayoutValue::from(value));
}

void TreemapInteraction::setLayoutResult(std::shared_ptr<const TreemapLayoutResult> layout) {
    // An empty layout stands in for null, so `layout_` can be dereferenced without a check
    // everywhere else.
    if (!layout) layout = TreemapLayoutResult::empty();
    if (layout == layout_) return;
    // Has to be read before the move below, which leaves `layout` null.
    const bool sameFolder = layout->rootPath == layout_->rootPath;
    // The old layout may be freed by the assignment below, so from there on `before` is only
    // tested for null, never dereferenced.
    const TreemapTile* before = hovered_;
    layout_ = std::move(layout);
    // Another folder starts without hover; the same folder at a new size
    // finds the tile under the pointer again.
    hovered_ = sameFolder && before ? layout_->hitTest(pointer_.x(), pointer_.y()) : nullptr;
    Q_EMIT layoutChanged();
    // Sent even when the same folder's tile is found again, because its rectangle may have changed
    // with the layout.
    if (before != nullptr || hovered_ != nullptr) {
        Q_EMIT hoveredChanged();
        Q_EMIT hoverStateChanged();
    }
    Q_EMIT selectedTileChanged();
}

// A new path also changes which tile it resolves to and whether the hovered tile is the selected
// one, hence the three signals.
void TreemapInteraction::setSelectedPath(const QString& path) {
    if (path == selectedPath_) return;
    selectedPath_ = path;
    Q_EMIT selectedPathChanged();
    Q_EMIT selectedTileChanged();
    Q_EMIT hoverStateChanged();
}

ClickCounter* TreemapInteraction::clickCounter() const {
    // The QPointer turns null when the given counter is destroyed, and the map then falls back to
    // its own.
    return counter_ ? counter_.data() : const_cast<ClickCounter*>(&ownCounter_);
}

void TreemapInteraction::setClickCounter(ClickCounter* counter) {
    if (counter == counter_) return;
    counter_ = counter;
    Q_EMIT clickCounterChanged();
}

QVariant TreemapInteraction::hovered() const {
    return TreemapTileValue::variant(layout_, hovered_);
}

QVariant TreemapInteraction::hoverTile() const {
    return TreemapTileValue::variant(layout_, hoveredSelected() ? nullptr : hovered_);
}

bool TreemapInteraction::hoveredSelected() const {
    return hovered_ != nullptr && !selectedPath_.isEmpty() &&
           hovered_->node->path == QtPath::bytes(selectedPath_);
}

QString TreemapInteraction::hint() const {
    if (hovered_ == nullptr) return {};
    return hintFor(opens(*hovered_), hoveredSelected());
}

QVariant TreemapInteraction::selectedTile() const {
    return TreemapTileValue::variant(layout_, selected());
}

const TreemapTile* TreemapInteraction::selected() const {
    if (selectedPath_.isEmpty()) return nullptr;
    return layout_->tile(QtPath::bytes(selectedPath_));
}

void TreemapInteraction::hover(double x, double y) {
    const QPointF point(x, y);
    if (point != pointer_) {
        pointer_ = point;
        Q_EMIT pointerChanged();
    }
    setHovered(layout_->hitTest(x, y));
}

void TreemapInteraction::leave() {
    setHovered(nullptr);
}

void TreemapInteraction::setHovered(const TreemapTile* tile) {
    if (sameTile(tile, hovered_)) return;
    hovered_ = tile;
    Q_EMIT hoveredChanged();
    Q_EMIT hoverStateChanged();
}

int TreemapInteraction::press(double x, double y, double seconds) {
    pressCount_ = clickCounter()->press(x, y, seconds);
    return pressCount_;
}

void TreemapInteraction::release(double x, double y) {
    // Resetting to 1 makes a release without a press of its own count as a single click. After a
    // press counted 2, a release on a folder opens it; on a file or the remainder it selects.
    const int count = std::exchange(pressCount_, 1);
    const TreemapTile* tile = layout_->hitTest(x, y);
    if (tile == nullptr) {
        Q_EMIT select(QVariant::fromValue(nullptr));
    } else if (count >= 2 && opens(*tile)) {
        Q_EMIT open(TreemapTileValue::variant(layout_, tile));
    } else {
        Q_EMIT select(TreemapTileValue::variant(layout_, tile));
    }
}

QPointF TreemapInteraction::placeTooltip(const QPointF& pointer, const QSizeF& tooltip,
                                         const QSizeF& bounds) {
    constexpr double edge = 4;
    double x = pointer.x() + 14;
    // With the pointer at 290, a tooltip 100 wide and bounds 300 wide, 304 + 100 passes 296, so x
    // becomes 290 - 10 - 100 = 180. If the flipped place were below 4, x would be 4.
    if (x + tooltip.width() > bounds.width() - edge) x = std::max(pointer.x() - 10 - tooltip.width(), edge);
    double y = pointer.y() + 16;
    if (y + tooltip.height() > bounds.height() - edge) y = std::max(pointer.y() - 8 - tooltip.height(), edge);
    return {x, y};
}

QString TreemapInteraction::hintFor(bool opens, bool selected) {
    if (opens) {
        return QString::fromStdString(selected ? L10n::tr("Double-click to open")
                                               : L10n::tr("Click to select, double-click to open"));
    }
    return QString::fromStdString(selected ? L10n::tr("Selected") : L10n::tr("Click to select"));
}

}  // namespace velmora
