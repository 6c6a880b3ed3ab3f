// The progress mark.
#include "Design/Brand/LedgerProgressCanvas.hpp"

#include <algorithm>

#include "Model/L10n.hpp"

namespace velmora {

// Feeds phase, loading, reduced motion and time into one timeline input and stores the state
// computed from it as the mark's state. Setters change the input first and call refresh() last.
// Phase changes made before componentComplete() take effect at once; later ones animate until
// setTime() has moved 0.5 s past the change.
LedgerProgressCanvas::LedgerProgressCanvas(QQuickItem* parent) : LedgerMarkView(parent) {
    setMarkState(LedgerProgressTimeline::current(input_, time_));
}

void LedgerProgressCanvas::componentComplete() {
    LedgerMarkView::componentComplete();
    // The phase the mark is created with is its start, not a change.
    shown_ = true;
}

void LedgerProgressCanvas::setPhaseIndex(int phase) {
    if (phase == input_.phaseIndex) return;
    if (shown_) {
        // Start from what is on screen now: the old phase, mid-transition or breathing.
        LedgerProgressTimeline::Input old = input_;
        if (!old.from) old.from = LedgerProgressTimeline::restingState(old.phaseIndex, old.reduceMotion);
        // Must run before the new phase is stored, as it captures the old picture, glow included,
        // so an interrupted transition continues without a jump.
        input_.from = LedgerProgressTimeline::current(old, time_);
        input_.changedAt = time_;
        input_.animating = true;
    }
    input_.phaseIndex = phase;
    Q_EMIT phaseIndexChanged();
    if (shown_) Q_EMIT animatingChanged();
    refresh();
}

void LedgerProgressCanvas::setLoading(bool on) {
    if (on == input_.loading) return;
    input_.loading = on;
    Q_EMIT changed();
    Q_EMIT animatingChanged();
    refresh();
}

void LedgerProgressCanvas::setTime(double seconds) {
    if (seconds == time_) return;
    time_ = seconds;
    // A change at 10.0 ends at 10.5. The last track settles at 0.45 s, so dropping the transition
    // here is not visible.
    if (input_.animating && time_ - input_.changedAt >= LedgerProgressTimeline::transition) {
        input_.animating = false;
        Q_EMIT animatingChanged();
    }
    Q_EMIT changed();
    refresh();
}

void LedgerProgressCanvas::setReduceMotion(bool on) {
    if (on == input_.reduceMotion) return;
    input_.reduceMotion = on;
    Q_EMIT changed();
    Q_EMIT animatingChanged();
    refresh();
}

bool LedgerProgressCanvas::running() const {
    // Reduced motion stops only the breathing, whose glow is then constant; a phase transition
    // still needs frames.
    return input_.animating ||
           (input_.loading && input_.phaseIndex < LedgerProgressTimeline::completePhase && !input_.reduceMotion);
}

QString LedgerProgressCanvas::accessibleValue() const {
    if (input_.phaseIndex >= LedgerProgressTimeline::completePhase) {
        return QString::fromStdString(L10n::tr("Complete"));
    }
    // Phases count from 0 but are read out from 1: 0 or below gives "Phase 1 of 5", 4 gives "Phase
    // 5 of 5".
    return QString::fromStdString(
        L10n::tr("Phase {} of {}", std::max(input_.phaseIndex, 0) + 1, LedgerProgressTimeline::completePhase));
}

void LedgerProgressCanvas::refresh() {
    setMarkState(LedgerProgressTimeline::current(input_, time_));
}

}  // namespace velmora
