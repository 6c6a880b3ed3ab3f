// The scan button's model.
#include "Shell/Toolbar/QuickScanButtonModel.hpp"

#include <QVariantMap>

#include "Model/L10n.hpp"
#include "Shell/Toolbar/ScanFolderPicker.hpp"
#include "Shell/Toolbar/ScanMenu.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

QuickScanButtonModel::QuickScanButtonModel(QObject* parent) : QObject(parent) {}

QuickScanButtonModel::~QuickScanButtonModel() = default;

VelmoraAppState* QuickScanButtonModel::appState() const {
    // state_ is a QPointer, so this turns null by itself once the state is destroyed; that is why
    // the methods here test it before use.
    return state_.data();
}

void QuickScanButtonModel::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    // Cuts the signals of the previous state, so that its later runs no longer move this button.
    if (state_) disconnect(state_, nullptr, this, nullptr);
    state_ = state;
    // A run that ended before the button appeared shows no Done.
    wasRunning_ = state_ && state_->isScanning();
    doneWait_.reset();
    showDone_ = false;
    if (state_)
        connect(state_, &VelmoraAppState::workflowChanged, this, &QuickScanButtonModel::workflowChanged);
    Q_EMIT appStateChanged();
    // Called by hand because connecting reports nothing by itself. wasRunning_ has just been
    // matched to the new state, so this call brings shownMode_ up to date without starting Done.
    workflowChanged();
}

QuickScanButtonModel::Mode QuickScanButtonModel::mode() const {
    // Tested before showDone_: a scan started within the two seconds shows progress although
    // showDone_ is still true.
    if (state_ && state_->isScanning()) return Mode::progress;
    return showDone_ ? Mode::done : Mode::scan;
}

QString QuickScanButtonModel::modeName() const {
    switch (mode()) {
        case Mode::scan:
            return QStringLiteral("scan");
        case Mode::progress:
            return QStringLiteral("progress");
        case Mode::done:
            return QStringLiteral("done");
    }
    return {};
}

void QuickScanButtonModel::workflowChanged() {
    const bool running = state_ && state_->isScanning();
    // Done needs both the step from running to not running and a Finished workflow. Without
    // wasRunning_, any later signal that arrives while the workflow still holds Finished would
    // start the two seconds again.
    if (wasRunning_ && !running && state_ &&
        std::holds_alternative<WorkflowState::Finished>(state_->workflow().value())) {
        setShowDone(true);
        // The guard turns null when this model is destroyed, so a wait that outlives it does
        // nothing.
        doneWait_ = state_->afterDelay(doneDuration, [guard = QPointer<QuickScanButtonModel>(this)] {
            if (guard) guard->setShowDone(false);
        });
    }
    // Set only after the test above, which needs the value from the previous call.
    wasRunning_ = running;
    // A signal goes out only when the mode differs from the last one announced: the first report
    // of a run emits, further ones during the same run do not. After setShowDone(true) shownMode_
    // already holds done, so no second signal follows.
    if (mode() != shownMode_) {
        shownMode_ = mode();
        Q_EMIT modeChanged();
    }
}

void QuickScanButtonModel::setShowDone(bool on) {
    if (showDone_ == on) return;
    showDone_ = on;
    // showDone shares the mode's signal: the Done mark bounces on every change.
    shownMode_ = mode();
    // Sent without comparing modes: when the wait ends during a new scan, the mode stays progress,
    // but showDone has changed.
    Q_EMIT modeChanged();
}

QString QuickScanButtonModel::help() const {
    return QString::fromStdString(ScanMenu::quickScanHelp());
}

QString QuickScanButtonModel::keyBadge() const {
    return QString::fromLatin1(ScanMenu::keyBadge);
}

QVariantList QuickScanButtonModel::menuEntries() const {
    QVariantList entries;
    for (const auto& entry : ScanMenu::entries()) {
        QVariantMap map;
        map[QStringLiteral("title")] = QString::fromStdString(entry.title);
        map[QStringLiteral("tooltip")] = QString::fromStdString(entry.tooltip);
        // The enum travels as a plain number, which runMenuEntry casts back.
        map[QStringLiteral("action")] = static_cast<int>(entry.action);
        entries.append(map);
    }
    return entries;
}

QString QuickScanButtonModel::folderPrompt() const {
    return QStringLiteral("Scan");
}

QString QuickScanButtonModel::folderMessage() const {
    return QStringLiteral("Choose a folder for Velmora to index.");
}

QString QuickScanButtonModel::refusalTitle() const {
    return QString::fromStdString(ScanFolderPicker::refusalTitle());
}

void QuickScanButtonModel::quickScan() {
    if (state_) state_->startScan(VelmoraAppState::quickScanRoots(), ScanRequest::automatic);
}

void QuickScanButtonModel::fullRescan() {
    if (state_) state_->startScan(VelmoraAppState::quickScanRoots(), ScanRequest::fullRescan);
}

void QuickScanButtonModel::scanDrive() {
    if (!state_) return;
    state_->refreshMountedVolumes();
    state_->setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
}

void QuickScanButtonModel::runMenuEntry(int action) {
    // A number that matches no action passes through the switch and does nothing.
    switch (static_cast<ScanMenuEntry::Action>(action)) {
        case ScanMenuEntry::Action::quickScan:
            quickScan();
            return;
        case ScanMenuEntry::Action::fullRescan:
            fullRescan();
            return;
        case ScanMenuEntry::Action::scanFolder:
            Q_EMIT folderRequested();
            return;
        case ScanMenuEntry::Action::scanDrive:
            scanDrive();
            return;
    }
}

QString QuickScanButtonModel::scanFolder(const QUrl& folder) {
    // Without a state, or for a URL that is no local file, nothing is checked or scanned, and the
    // text is empty too.
    if (!state_ || !folder.isLocalFile()) return {};
    const auto refused = ScanFolderPicker::checkAndScan(*state_, folder.toLocalFile().toStdString());
    return refused ? QString::fromStdString(*refused) : QString();
}

void QuickScanButtonModel::openOverview() {
    if (state_ && state_->selectedTab() != AppTab::overview) state_->setSelectedTab(AppTab::overview);
}

}  // namespace velmora
