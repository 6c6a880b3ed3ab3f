/*
 * Turns the app state into the values the Overview page binds to. Setting a state drops the old
 * connections, links the new state's change signals to update() and runs it once. Each update
 * gathers fresh inputs, rebuilds content_ and skipped_ and then emits changed(), so mode,
 * subtitle, info and skipped paths read stored results. The two Quick Scan texts need no state and
 * are worked out at each read from the static quick scan roots.
 */
#include "Features/Overview/OverviewPageModel.hpp"

#include "State/VelmoraAppState.hpp"

// g++ 12 takes the workflow variant's copy for a read of unset members.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora {

OverviewPageModel::OverviewPageModel(QObject* parent) : QObject(parent) {
    // Fills content_ from default inputs, so the page has a mode to read before a state is set.
    update();
}

VelmoraAppState* OverviewPageModel::appState() const {
    return state_.data();
}

void OverviewPageModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    state_ = state;
    connectSources();
    update();
}

QString OverviewPageModel::mode() const {
    switch (content_.mode) {
        case OverviewPageContent::Mode::empty:
            break;
        case OverviewPageContent::Mode::scanning:
            return QStringLiteral("scanning");
        case OverviewPageContent::Mode::results:
            return QStringLiteral("results");
    }
    return QStringLiteral("empty");
}

QString OverviewPageModel::quickScanLine() const {
    return QString::fromStdString(OverviewPageContent::quickScanLine(VelmoraAppState::quickScanRoots()));
}

QString OverviewPageModel::scansInfo() const {
    return QString::fromStdString(OverviewPageContent::scansInfo(VelmoraAppState::quickScanRoots()));
}

void OverviewPageModel::connectSources() {
    // Without this a replaced state would go on triggering update() on this model.
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (!state_) return;
    VelmoraAppState* state = state_;
    for (const auto signal : {&VelmoraAppState::workflowChanged, &VelmoraAppState::currentScanIdChanged,
                              &VelmoraAppState::scansChanged, &VelmoraAppState::mountedVolumesChanged,
                              &VelmoraAppState::volumeChanged, &VelmoraAppState::scanningDriveChanged,
                              &VelmoraAppState::scanSkippedPathsChanged})
        connections_.push_back(connect(state, signal, this, &OverviewPageModel::update));
}

void OverviewPageModel::update() {
    OverviewPageContent::Inputs inputs;
    // Cleared outside the check below, so losing the state leaves no rows from the earlier one.
    skipped_.clear();
    if (state_) {
        inputs.running = state_->isScanning();
        inputs.currentScanId = state_->currentScanId();
        inputs.scans = state_->scans();
        inputs.mountedVolumes = state_->mountedVolumes();
        inputs.volumeName = state_->shownVolumeName();
        inputs.home = state_->home();
        for (const auto& path : state_->scanSkippedPaths()) skipped_.push_back(QString::fromStdString(path));
    }
    content_ = OverviewPageContent::make(inputs);
    Q_EMIT changed();
}

}  // namespace velmora
