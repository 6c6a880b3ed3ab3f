// The scan picker's model.
#include "Shell/ScanPicker/ScanPickerModel.hpp"

#include <algorithm>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Model/L10n.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora {

// Mirrors the application state into a flat list of rows and a set of derived texts for QML. The
// state's signals run rebuild(), which recomputes the rows and then emits changed(), so the
// getters can work out their values on demand from state_ and rows_. User actions go the other
// way: they are passed to the state, and the rows change only when it signals back. A delete takes
// two calls, requestDelete() and then confirmDelete(), with pendingDelete_ holding the scan in
// between.
ScanPickerModel::ScanPickerModel(QObject* parent) : QAbstractListModel(parent) {}

VelmoraAppState* ScanPickerModel::appState() const {
    return state_.data();
}

void ScanPickerModel::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    // Drops every connection from the old state to this object, so a replaced state can no longer
    // trigger rebuild().
    if (state_) disconnect(state_, nullptr, this, nullptr);
    state_ = state;
    if (state_) {
        // The loop deduces a single element type from the braces, so a signal added here must have
        // the same signature as the others.
        for (const auto signal : {&VelmoraAppState::scansChanged, &VelmoraAppState::currentScanIdChanged,
                                  &VelmoraAppState::workflowChanged, &VelmoraAppState::mountedVolumesChanged,
                                  &VelmoraAppState::isLoadingScansChanged,
                                  &VelmoraAppState::scanningDriveChanged, &VelmoraAppState::volumeChanged}) {
            connect(state_, signal, this, &ScanPickerModel::rebuild);
        }
    }
    Q_EMIT appStateChanged();
    // Runs for a null state too, which empties the rows. Handlers of appStateChanged() still see
    // the old rows, and changed() then tells them about the new ones.
    rebuild();
}

void ScanPickerModel::rebuild() {
    std::vector<ScanPickerRow> rows;
    if (state_) {
        const auto& current = state_->currentScanId();
        for (const auto& scan : state_->scans()) {
            const auto drive =
                ScanDriveResolver::drive(scan.rootPaths, state_->mountedVolumes(), state_->home());
            // With no current scan, no row is marked.
            rows.push_back(ScanPickerRow::make(scan, drive, current && *current == scan.scanId));
        }
    }
    // A model reset makes views rebuild their delegates, so it is done only when a row really
    // differs.
    if (rows != rows_) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Emitted even when the rows are equal, because the label, the dot and canChange() also depend
    // on the state: a scan that starts may alter them without touching a row.
    Q_EMIT changed();
}

int ScanPickerModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so a valid parent (a row) has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ScanPickerModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= count()) return {};
    const auto& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case ScanIdRole:
            return QString::fromStdString(row.scanId);
        case TitleRole:
            return QString::fromStdString(row.title);
        case SubtitleRole:
            return QString::fromStdString(row.subtitle);
        case IsCurrentRole:
            return row.isCurrent;
        case IsCompleteRole:
            return row.isComplete;
        case HasDriveRole:
            return row.driveName.has_value();
        case DriveNameRole:
            // Without a drive this is an empty text; HasDriveRole is what tells the two cases
            // apart.
            return QString::fromStdString(row.driveName.value_or(std::string()));
        case DriveHelpRole:
            return QString::fromStdString(row.driveHelp);
        case DeleteLabelRole:
            return QString::fromStdString(row.deleteLabel);
        default:
            return {};
    }
}

QHash<int, QByteArray> ScanPickerModel::roleNames() const {
    return {{ScanIdRole, "scanId"},       {TitleRole, "title"},           {SubtitleRole, "subtitle"},
            {IsCurrentRole, "isCurrent"}, {IsCompleteRole, "isComplete"}, {HasDriveRole, "hasDrive"},
            {DriveNameRole, "driveName"}, {DriveHelpRole, "driveHelp"},   {DeleteLabelRole, "deleteLabel"}};
}

QString ScanPickerModel::label() const {
    // Shown as it is, not looked up.
    std::string text = "no scan loaded";
    if (state_ && state_->currentScanId()) {
        // Current id "3F2A91BC-77" gives "scan 3f2a91bc"; with a shown drive named "Backup" the
        // next step makes it "Backup · scan 3f2a91bc".
        text = "scan " + ScanPickerRow::lowercased(ScanPickerRow::shortIdOf(*state_->currentScanId()));
    }
    // showsDrive() is false without a state, so state_ needs no check of its own here.
    if (showsDrive()) text = state_->shownVolumeName() + " \u00B7 " + text;
    return QString::fromStdString(text);
}

QString ScanPickerModel::dotColorName() const {
    // Tested first, so a running scan decides the colour even while a scan is current.
    if (state_ && state_->isScanning()) return QStringLiteral("accentB");
    if (state_ && state_->currentScanId()) return QStringLiteral("ok");
    return QStringLiteral("fg3");
}

QColor ScanPickerModel::dotColor() const {
    // The Latin-1 copy lives until the end of the full expression, so the pointer is valid during
    // the call but must not be kept.
    return Theme::color(dotColorName().toLatin1().constData());
}

bool ScanPickerModel::showsDrive() const {
    return state_ && state_->showsDrive();
}

bool ScanPickerModel::isLoading() const {
    return state_ && state_->isLoadingScans();
}

QString ScanPickerModel::countText() const {
    return QString::fromStdString(formatCount(count()));
}

double ScanPickerModel::listHeight(std::size_t scans) {
    // 50 per row plus 4, capped at 320: 3 scans give 154, 6 give 304, and 7 would give 354 and so
    // get 320.
    return std::min(320.0, 50.0 * static_cast<double>(scans) + 4.0);
}

QString ScanPickerModel::body() const {
    // Needs both conditions, so a reload keeps showing the rows already there instead of replacing
    // them with the skeleton.
    if (rows_.empty() && isLoading()) return QStringLiteral("skeleton");
    if (!rows_.empty()) return QStringLiteral("rows");
    return QStringLiteral("empty");
}

bool ScanPickerModel::canChange() const {
    // False without a state as well, so callers that passed this check may dereference state_.
    return state_ && !state_->isScanning();
}

QString ScanPickerModel::pendingDeleteButton() const {
    if (!pendingDelete_) return {};
    return QString::fromStdString(L10n::tr("Delete {}", ScanPickerRow::shortIdOf(pendingDelete_->scanId)));
}

QString ScanPickerModel::pendingDeleteMessage() const {
    if (!pendingDelete_) return {};
    return QString::fromStdString(
        L10n::tr("All scan records, app rollups, and dev-cache rows tagged {} will be removed. Reclaim "
                 "history is kept.",
                 ScanPickerRow::shortIdOf(pendingDelete_->scanId)));
}

std::optional<ScanSummary> ScanPickerModel::summary(const QString& scanId) const {
    if (!state_) return std::nullopt;
    const ScanSummary* found = state_->scan(scanId.toStdString());
    if (found == nullptr) return std::nullopt;
    // Returns a copy, so a pending delete does not depend on the state's own list staying
    // unchanged.
    return *found;
}

void ScanPickerModel::refresh() {
    if (state_) state_->refreshScansIndex();
}

void ScanPickerModel::refreshIfEmpty() {
    if (state_ && state_->scans().empty()) state_->refreshScansIndex();
}

void ScanPickerModel::load(const QString& scanId) {
    if (!canChange()) return;
    // An id the state does not know is ignored.
    if (const auto scan = summary(scanId)) state_->loadScan(scan->scanId);
}

void ScanPickerModel::requestDelete(const QString& scanId) {
    if (!canChange()) return;
    const auto scan = summary(scanId);
    if (!scan) return;
    // A second request replaces the first, so at most one scan is pending.
    pendingDelete_ = scan;
    Q_EMIT pendingDeleteChanged();
}

void ScanPickerModel::confirmDelete() {
    // Copied first, because cancelDelete() clears the member. Clearing before deleting also ends
    // the confirmation when the delete is then refused.
    const auto scan = pendingDelete_;
    cancelDelete();
    // Checked again, since a scan may have started while the confirmation was open.
    if (scan && canChange()) state_->deleteScan(scan->scanId);
}

void ScanPickerModel::cancelDelete() {
    // A close that follows confirmDelete() finds nothing pending and emits nothing.
    if (!pendingDelete_) return;
    pendingDelete_.reset();
    Q_EMIT pendingDeleteChanged();
}

}  // namespace velmora
