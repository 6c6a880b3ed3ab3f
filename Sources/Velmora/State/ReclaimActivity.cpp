// The application's one reclaim activity.
#include "State/ReclaimActivity.hpp"

namespace velmora {

ReclaimActivity& ReclaimActivity::shared() {
    static ReclaimActivity activity;
    return activity;
}

void ReclaimActivity::setSession(std::shared_ptr<ReclaimSession> session) {
    // Disconnect before the swap: a replaced session may still be held elsewhere, and its changes
    // would otherwise keep raising changed() here.
    disconnect(sessionChanged_);
    session_ = std::move(session);
    if (session_)
        sessionChanged_ = connect(session_.get(), &ReclaimSession::changed, this, &ReclaimActivity::changed);
    Q_EMIT changed();
}

void ReclaimActivity::setOpenPlanId(std::optional<std::string> id) {
    if (id == openPlanId_) return;
    openPlanId_ = std::move(id);
    Q_EMIT changed();
}

std::optional<ActiveSheet> ReclaimActivity::runningSheet() const {
    if (!session_ || !session_->busy()) return std::nullopt;
    if (session_->appRemoval())
        return ActiveSheet{ActiveSheet::AppRemoval{*session_->appRemoval(), session_->plan()}};
    return ActiveSheet{ActiveSheet::Plan{session_->plan()}};
}

bool ReclaimActivity::isShowing(const ReclaimSession& session) const {
    return openPlanId_ && *openPlanId_ == session.id();
}

std::optional<ReclaimActivityPillState> ReclaimActivity::pill() const {
    if (!session_ || isShowing(*session_)) return std::nullopt;
    // Busy is tested before the outcome, so a session that works again after an earlier outcome
    // shows as working, not finished.
    if (session_->busy()) {
        return ReclaimActivityPillState{
            ReclaimActivityPillState::Working{*session_->busy(), session_->plan().totalBytes()}};
    }
    if (session_->outcome() && !session_->seen()) {
        return ReclaimActivityPillState{
            ReclaimActivityPillState::Finished{*session_->outcome(), session_->updatingTotals()}};
    }
    return std::nullopt;
}

void ReclaimActivity::sheetAppeared(ReclaimSession& session) {
    setOpenPlanId(session.id());
    // A busy session is not marked as seen, since its current step has yet to end.
    if (session.outcome() && !session.busy()) session.setSeen(true);
}

void ReclaimActivity::sheetDisappeared(const ReclaimSession& session) {
    // If sheet B appears before sheet A reports that it went, openPlanId_ already holds B and A's
    // call leaves it alone. An empty openPlanId_ matches no id.
    if (openPlanId_ == session.id()) setOpenPlanId(std::nullopt);
}

}  // namespace velmora
