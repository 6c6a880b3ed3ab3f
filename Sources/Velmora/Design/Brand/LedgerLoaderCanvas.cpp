// The loader's mark.
#include "Design/Brand/LedgerLoaderCanvas.hpp"

#include "Design/Brand/LedgerTimelines.hpp"

namespace velmora {

// Feeds the inherited mark view from a clock value: setTime() and setReduceMotion() store their
// input and call refresh(), which passes a new state to setMarkState(). The size setters change
// the implicit size and leave the state alone.
LedgerLoaderCanvas::LedgerLoaderCanvas(QQuickItem* parent) : LedgerMarkView(parent) {
    setImplicitSize(side(), side());
    refresh();
}

double LedgerLoaderCanvas::sideOf(const QString& size, double customSide) {
    if (size == QStringLiteral("inline")) return 14;
    if (size == QStringLiteral("large")) return 64;
    if (size == QStringLiteral("custom")) return customSide;
    return 28;
}

double LedgerLoaderCanvas::side() const {
    return sideOf(size_, customSide_);
}

void LedgerLoaderCanvas::setSize(const QString& size) {
    if (size == size_) return;
    size_ = size;
    setImplicitSize(side(), side());
    Q_EMIT sizeChanged();
    // ink() depends on the size name, so a switch to or from "inline" needs a repaint although the
    // mark's state is unchanged.
    update();
}

void LedgerLoaderCanvas::setSide(double side) {
    // An equal side is not enough to return: in "section" customSide_ may already be 28, yet
    // setting 28 must still switch to "custom".
    if (side == customSide_ && size_ == QStringLiteral("custom")) return;
    customSide_ = side;
    size_ = QStringLiteral("custom");
    setImplicitSize(side, side);
    Q_EMIT sizeChanged();
}

void LedgerLoaderCanvas::setTime(double seconds) {
    if (seconds == time_) return;
    time_ = seconds;
    Q_EMIT timeChanged();
    refresh();
}

void LedgerLoaderCanvas::setReduceMotion(bool on) {
    if (on == reduceMotion_) return;
    reduceMotion_ = on;
    Q_EMIT reduceMotionChanged();
    refresh();
}

LedgerInk LedgerLoaderCanvas::ink() const {
    return size_ == QStringLiteral("inline") ? LedgerInk::brandOnAccent() : LedgerInk::brand();
}

void LedgerLoaderCanvas::refresh() {
    setMarkState(reduceMotion_ ? LedgerMarkState::final() : LedgerLoaderTimeline::state(time_));
}

}  // namespace velmora
