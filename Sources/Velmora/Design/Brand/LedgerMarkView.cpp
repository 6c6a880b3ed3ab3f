// The painted mark.
#include "Design/Brand/LedgerMarkView.hpp"

#include <QPainter>

#include "Design/Brand/LedgerMarkPainter.hpp"

namespace velmora {

namespace {

// Holds the state and ink of a painted mark and answers where and how each tile is drawn. Painting
// and the tile queries read the same state and ask the virtual ink(), so a subclass that overrides
// it changes both. Setters ignore an equal value; otherwise they store it, signal and then ask for
// a repaint. A preset takes the same path through setMarkState, and tile numbers outside 0 to 6
// yield an empty result or 0.
bool validTile(int tile) {
    return tile >= 0 && tile <= 6;
}

}  // namespace

LedgerMarkView::LedgerMarkView(QQuickItem* parent) : PaintedItem(parent) {
    setAntialiasing(true);
}

void LedgerMarkView::paint(QPainter* painter) {
    LedgerMarkPainter::paint(*painter, boundingRect(), state_, ink());
}

void LedgerMarkView::setInkName(const QString& name) {
    if (name == inkName_) return;
    inkName_ = name;
    // The ink name and the mono colour share this signal because either can change the ink that
    // ink() builds.
    Q_EMIT inkChanged();
    update();
}

void LedgerMarkView::setMonoColor(const QColor& color) {
    if (color == monoColor_) return;
    monoColor_ = color;
    Q_EMIT inkChanged();
    update();
}

LedgerInk LedgerMarkView::ink() const {
    return LedgerInk::named(inkName_, monoColor_);
}

void LedgerMarkView::setMarkState(const LedgerMarkState& state) {
    if (state == state_) return;
    state_ = state;
    Q_EMIT markStateChanged();
    update();
}

QColor LedgerMarkView::tileColor(int tile) const {
    if (!validTile(tile)) return {};
    const auto id = static_cast<LedgerTileID>(tile);
    return ink().color(id, state_.tile(id).lit);
}

double LedgerMarkView::tileOpacity(int tile) const {
    return validTile(tile) ? state_.tile(static_cast<LedgerTileID>(tile)).opacity : 0;
}

double LedgerMarkView::tileLit(int tile) const {
    return validTile(tile) ? state_.tile(static_cast<LedgerTileID>(tile)).lit : 0;
}

QRectF LedgerMarkView::tileRect(int tile) const {
    if (!validTile(tile)) return {};
    const QRectF base = LedgerMarkPainter::square(boundingRect());
    const QPointF c = base.center();
    // Scales the square about its own centre: a base of 100 at 0 with a scale of 1.045 becomes
    // 104.5 wide and starts at -2.25.
    const QRectF scaled(c.x() - base.width() * state_.scale / 2, c.y() - base.height() * state_.scale / 2,
                        base.width() * state_.scale, base.height() * state_.scale);
    const auto id = static_cast<LedgerTileID>(tile);
    return LedgerMarkPainter::tileRect(scaled, id, state_.tile(id));
}

LedgerMark::LedgerMark(QQuickItem* parent) : LedgerMarkView(parent) {}

void LedgerMark::setPreset(const QString& preset) {
    if (preset == preset_) return;
    preset_ = preset;
    if (preset == QStringLiteral("full")) {
        setMarkState(LedgerMarkState::full());
    } else if (preset == QStringLiteral("allGrey")) {
        setMarkState(LedgerMarkState::allGrey());
    } else {
        // An unknown preset name is kept as given but drawn as the final state.
        setMarkState(LedgerMarkState::final());
    }
    Q_EMIT presetChanged();
}

}  // namespace velmora
