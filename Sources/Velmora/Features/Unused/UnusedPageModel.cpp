// The Unused page's state over the application state.
#include "Features/Unused/UnusedPageModel.hpp"

#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

UnusedPageModel::UnusedPageModel(QObject* parent) : QObject(parent), browser_(new UnusedBrowserModel(this)) {}

QObject* UnusedPageModel::appStateObject() const { return state_.data(); }

void UnusedPageModel::setAppStateObject(QObject* state) { setAppState(qobject_cast<VelmoraAppState*>(state)); }

void UnusedPageModel::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
        disconnect(&state_->protection(), nullptr, this, nullptr);
    }
    state_ = state;
    if (state_) {
        connect(state_, &VelmoraAppState::unusedItemsChanged, this, &UnusedPageModel::rebuild);
        connect(&state_->protection(), &ProtectionModel::listChanged, this, &UnusedPageModel::rebuild);
        for (auto signal : {&VelmoraAppState::unusedRunChanged, &VelmoraAppState::isComputingUnusedChanged,
                            &VelmoraAppState::isRefreshingChanged}) {
            connect(state_, signal, this, &UnusedPageModel::readState);
        }
        rebuild();
    }
    readState();
    Q_EMIT appStateChanged();
}

void UnusedPageModel::rebuild() {
    if (state_) browser_->rebuild(state_->unusedItems(), state_->protection().list());
}

void UnusedPageModel::readState() {
    const bool checking =
        state_ && (state_->isComputingUnused() || state_->isRefreshing() || !state_->unusedRun().has_value());
    if (checking != checking_) {
        checking_ = checking;
        Q_EMIT checkingChanged();
    }
    auto notes = state_ && state_->unusedRun() ? state_->unusedRun()->notes : std::vector<UnusedSourceNote>{};
    if (notes != notes_) {
        notes_ = std::move(notes);
        Q_EMIT notesChanged();
    }
}

}  // namespace velmora
