// The ledger refresh of a page.
#include "Features/Reclaim/LedgerRefresh.hpp"

#include "State/LedgerModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

LedgerRefresh::LedgerRefresh(QObject* parent) : LedgerRefresh(LedgerModel::shared(), parent) {}

LedgerRefresh::LedgerRefresh(LedgerModel& ledger, QObject* parent) : QObject(parent), ledger_(ledger) {
    // The ledger is a source of change too, so its revision is part of the key that update
    // compares.
    connect(&ledger_, &LedgerModel::revisionChanged, this, &LedgerRefresh::update);
}

VelmoraAppState* LedgerRefresh::appState() const {
    return state_.data();
}

void LedgerRefresh::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    // Dropped by their handles, which works even when the old state is already destroyed and
    // state_ has turned null.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    state_ = state;
    // A forgotten key makes the next update refresh for the new state, even if its values equal
    // the old one's.
    key_.reset();
    if (state_ != nullptr) {
        for (auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::historyChanged,
                            &VelmoraAppState::indexRevisionChanged}) {
            connections_.push_back(connect(state_, signal, this, &LedgerRefresh::update));
        }
    }
    Q_EMIT appStateChanged();
    update();
}

void LedgerRefresh::componentComplete() {
    complete_ = true;
    update();
}

void LedgerRefresh::update() {
    // QML may set appState before the component is complete; that call stops here and
    // componentComplete makes up for it.
    if (!complete_ || state_ == nullptr) return;
    Key key{state_->currentScanId(), {}, state_->indexRevision(), ledger_.revision()};
    // The ids are compared in list order, so a reordered history counts as a change.
    for (const auto& entry : state_->history()) key.planIds.push_back(entry.planId);
    if (key == key_) return;
    // Stored before the refresh, so a nested update with the same values ends at the comparison
    // above. It is a copy, which lets the plan ids be moved out of key below.
    key_ = key;
    std::optional<ScanSummary> scan;
    if (key.scanId) {
        for (const auto& summary : state_->scans()) {
            if (summary.scanId == *key.scanId) {
                scan = summary;
                break;
            }
        }
    }
    ledger_.refresh(state_->sharedStore(), std::move(scan), std::move(key.planIds), state_->pool());
    ++refreshes_;
    Q_EMIT refreshesChanged();
}

}  // namespace velmora
