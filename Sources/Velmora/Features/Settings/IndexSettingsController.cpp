// The Index settings tab's controller.
#include "Features/Settings/IndexSettingsController.hpp"

#include "Model/L10n.hpp"
#include "State/IndexMaintenanceModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

IndexSettingsController::IndexSettingsController(QObject* parent) : QObject(parent) {}

VelmoraAppState* IndexSettingsController::appState() const {
    return state_;
}

// Null without a state. The model belongs to the state, so the pointer should be fetched again at
// each use and not kept.
IndexMaintenanceModel* IndexSettingsController::model() const {
    return state_ ? &state_->indexMaintenance() : nullptr;
}

void IndexSettingsController::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    // Cuts every connection from the old state to this object, so its scans no longer cause
    // refreshes here.
    if (state_) disconnect(state_, nullptr, this, nullptr);
    state_ = state;
    if (state_) {
        // Taken before connecting, so the first workflow signal is compared with the real state
        // and not with a leftover value. A hidden tab is not refreshed now; setShown() does that
        // once it appears.
        scanning_ = state_->isScanning();
        connect(state_, &VelmoraAppState::workflowChanged, this, &IndexSettingsController::followWorkflow);
        if (shown_) model()->refresh();
    }
    Q_EMIT appStateChanged();
}

void IndexSettingsController::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown_) {
        if (auto* maintenance = model()) maintenance->refresh();
    }
    Q_EMIT shownChanged();
}

void IndexSettingsController::followWorkflow() {
    if (!state_) return;
    const bool scanning = state_->isScanning();
    // The workflow signal may come without scanning having changed. From false to true refreshes,
    // a second true returns here, and back to false refreshes again, even while the tab is hidden.
    if (scanning == scanning_) return;
    scanning_ = scanning;
    // A scan that starts and one that ends both change what may be compacted.
    model()->refresh();
}

QString IndexSettingsController::subtitle() const {
    return QString::fromStdString(L10n::tr(words_->adapt("Scan results Velmora keeps on this Mac")));
}

QString IndexSettingsController::info() const {
    return QString::fromStdString(
        L10n::tr(words_->adapt(
            "Velmora keeps every scan in one index on this Mac. Deleting scans leaves free pages "
            "inside the file; new scans reuse them, so the file does not shrink by itself.")) +
        "\n\n" +
        L10n::tr(
            "Compact index rewrites the file without the free pages. It needs free disk space of about twice "
            "the data it keeps, plus 1 GB, and never runs on its own."));
}

// Keeps only the address, so the words must outlive this controller.
void IndexSettingsController::setWords(const PlatformWords& words) {
    words_ = &words;
    Q_EMIT wordsChanged();
}

}  // namespace velmora
