// The reclaim pill's model.
#include "Features/Reclaim/ReclaimActivityPillModel.hpp"

#include "Design/Theme/Theme.hpp"
#include "Features/Reclaim/ReclaimActivityPillContent.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

ReclaimActivityPillModel::ReclaimActivityPillModel(QObject* parent)
    : ReclaimActivityPillModel(ReclaimActivity::shared(), parent) {}

ReclaimActivityPillModel::ReclaimActivityPillModel(ReclaimActivity& activity, QObject* parent)
    : QObject(parent), activity_(activity) {
    // The signal reports later changes only, so the refresh that follows picks up a pill that is
    // already there.
    connect(&activity_, &ReclaimActivity::changed, this, &ReclaimActivityPillModel::refresh);
    refresh();
}

VelmoraAppState* ReclaimActivityPillModel::appState() const {
    return state_.data();
}

// No refresh is needed here: the state is used only by open, and the pill itself comes from the
// activity.
void ReclaimActivityPillModel::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    state_ = state;
    Q_EMIT appStateChanged();
}

void ReclaimActivityPillModel::refresh() {
    auto pill = activity_.pill();
    auto session = activity_.session();
    // The session is compared too: the same pill state from another session must still change
    // which sheet a click opens.
    if (pill == pill_ && session == drawnSession_) return;
    pill_ = std::move(pill);
    // The shared pointer keeps the session alive for as long as the pill shows it.
    drawnSession_ = std::move(session);
    // Raised before the signal, so a view that reacts to changed reads the new number.
    ++revision_;
    Q_EMIT changed();
}

bool ReclaimActivityPillModel::working() const {
    return pill_ && std::holds_alternative<ReclaimActivityPillState::Working>(pill_->value);
}

QString ReclaimActivityPillModel::label() const {
    return pill_ ? QString::fromStdString(ReclaimActivityPillContent::label(*pill_)) : QString();
}

QString ReclaimActivityPillModel::help() const {
    return pill_ ? QString::fromStdString(ReclaimActivityPillContent::help(*pill_)) : QString();
}

QString ReclaimActivityPillModel::symbol() const {
    // Symbol and colour exist for a finished run only; no pill and a working pill both give null
    // here, and so an empty symbol.
    const auto* finished = pill_ ? std::get_if<ReclaimActivityPillState::Finished>(&pill_->value) : nullptr;
    return finished ? QString::fromStdString(ReclaimActivityPillContent::result(finished->outcome).symbol)
                    : QString();
}

QColor ReclaimActivityPillModel::color() const {
    const auto* finished = pill_ ? std::get_if<ReclaimActivityPillState::Finished>(&pill_->value) : nullptr;
    if (!finished) return Theme::color("fg");
    // The result is a temporary that lives until the end of this statement, so the character
    // pointer is valid only during the call.
    return Theme::color(ReclaimActivityPillContent::result(finished->outcome).color.c_str());
}

void ReclaimActivityPillModel::open() {
    // A pill that is not shown opens nothing (a click can reach it while it fades out).
    if (!state_ || !shown()) return;
    // Straight to the sheet: the session is reused by its plan's id, so no
    // plan is checked again.
    if (drawnSession_->appRemoval()) {
        state_->setActiveSheet(
            ActiveSheet{ActiveSheet::AppRemoval{*drawnSession_->appRemoval(), drawnSession_->plan()}});
    } else {
        state_->setActiveSheet(ActiveSheet{ActiveSheet::Plan{drawnSession_->plan()}});
    }
}

}  // namespace velmora
