// The application's one reclaim activity.
#include "State/ReclaimActivity.hpp"

namespace velmora {

ReclaimActivity& ReclaimActivity::shared() {
    static ReclaimActivity activity;
    return activity;
}

void ReclaimActivity::setSession(std::shared_ptr<ReclaimSession> session) {
    session_ = std::move(session);
    Q_EMIT changed();
}

void ReclaimActivity::sessionChanged() {
    Q_EMIT changed();
}

std::optional<ReclaimActivityPillState> ReclaimActivity::pill() const {
    if (!session_ || session_->sheetShown) return std::nullopt;
    if (session_->busy) {
        return ReclaimActivityPillState{
            ReclaimActivityPillState::Working{*session_->busy, session_->plan.totalBytes()}};
    }
    if (session_->outcome && !session_->outcomeSeen) {
        return ReclaimActivityPillState{
            ReclaimActivityPillState::Finished{*session_->outcome, session_->updatingTotals}};
    }
    return std::nullopt;
}

}  // namespace velmora
