// The History page's model.
#include "Features/History/HistoryModel.hpp"

#include <QClipboard>
#include <QGuiApplication>

#include "Platform/FileExistence.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "State/Detached.hpp"
#include "State/LedgerModel.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Flattens a row into values that QML can bind to. Byte counts and times are passed as doubles,
// the number type of JavaScript, which holds whole numbers exactly up to 2^53. A missing regrowth
// and one of zero bytes both give 0.0, so hasRegrowth tells them apart.
QVariantMap rowMap(const HistoryContent::Row& row) {
    return {{QStringLiteral("planId"), text(row.planId)},
            {QStringLiteral("modeText"), text(row.modeText)},
            {QStringLiteral("modeTone"), text(row.modeTone)},
            {QStringLiteral("summary"), text(row.summary)},
            {QStringLiteral("detail"), text(row.detail)},
            {QStringLiteral("detailWarns"), row.detailWarns},
            {QStringLiteral("bytesText"), text(row.bytesText)},
            {QStringLiteral("measuredText"), text(row.measuredText)},
            {QStringLiteral("measuredShort"), row.measuredShort},
            {QStringLiteral("measuredHelp"), text(row.measuredHelp)},
            {QStringLiteral("hasRegrowth"), row.regrowth.has_value()},
            {QStringLiteral("cameBackBytes"),
             row.regrowth ? static_cast<double>(row.regrowth->cameBackBytes) : 0.0},
            {QStringLiteral("cleanedAtMs"),
             row.regrowth ? static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    row.regrowth->cleanedAt.time_since_epoch())
                                                    .count())
                          : 0.0},
            {QStringLiteral("canRecreate"), !row.recreateCommands.empty()},
            {QStringLiteral("recreateText"), text(row.recreateText)},
            {QStringLiteral("canShow"), !row.existingTrashPaths.empty()},
            {QStringLiteral("showHelp"), text(row.showHelp)},
            {QStringLiteral("interrupted"), row.interrupted},
            {QStringLiteral("interruptedText"), text(row.interruptedText)},
            {QStringLiteral("interruptedHelp"), text(row.interruptedHelp)}};
}

}  // namespace

// The existence pointer is built with an empty owner, so it refers to the system instance without
// ever deleting it, while setExistence can put an owned one in its place. No source is connected
// here; that starts with the first call of setAppState with a state or of setLedger.
HistoryModel::HistoryModel(QObject* parent)
    : QObject(parent),
      ledger_(&LedgerModel::shared()),
      existence_(std::shared_ptr<void>(), &FileExistence::system()) {}

VelmoraAppState* HistoryModel::appState() const {
    return state_.data();
}

void HistoryModel::setAppState(VelmoraAppState* state) {
    if (state == state_) return;
    state_ = state;
    connectSources();
}

void HistoryModel::setLedger(LedgerModel* ledger) {
    ledger_ = ledger;
    connectSources();
}

// A check that is still running keeps its own copy of the old pointer, and the update started here
// makes its result outdated.
void HistoryModel::setExistence(std::shared_ptr<const FileExistence> existence) {
    existence_ = std::move(existence);
    update();
}

// Drops and rebuilds all links together, so that replacing one source neither leaves its old
// signals attached nor doubles those of the other. Changes to the history, the entries or the
// regrowth run the full update with its Trash check. A write failure only rebuilds the page, and
// the refreshing flags are read straight from the state, so their signals are just passed on.
void HistoryModel::connectSources() {
    for (const auto& connection : connections_) disconnect(connection);
    connections_.clear();
    if (state_) {
        connections_.push_back(
            connect(state_, &VelmoraAppState::historyChanged, this, &HistoryModel::update));
        connections_.push_back(
            connect(state_, &VelmoraAppState::isRefreshingChanged, this, &HistoryModel::changed));
        connections_.push_back(
            connect(state_, &VelmoraAppState::refreshingPartsChanged, this, &HistoryModel::changed));
    }
    if (ledger_) {
        connections_.push_back(connect(ledger_, &LedgerModel::entriesChanged, this, &HistoryModel::update));
        connections_.push_back(connect(ledger_, &LedgerModel::regrowthChanged, this, &HistoryModel::update));
        connections_.push_back(
            connect(ledger_, &LedgerModel::writeFailureChanged, this, &HistoryModel::apply));
    }
    // The new sources may already hold data that they will not signal again, so the page is worked
    // out at once.
    update();
}

namespace {

// The result is a reference, so the empty fallback must outlive the call, which a static one does.
const std::vector<UndoLogEntry>& historyOf(const VelmoraAppState* state) {
    static const std::vector<UndoLogEntry> none;
    return state ? state->history() : none;
}

}  // namespace

// Shows the page in two steps: at once with the Trash results known so far, then again if the
// detached check finds a different set. The file tests are kept out of this call because they may
// be slow.
void HistoryModel::update() {
    // Raised before the early return, so a check still running for an older history is outdated
    // even when the new history has no Trash locations.
    const std::uint64_t generation = ++generation_;
    apply();
    auto paths = HistoryContent::trashPaths(historyOf(state_));
    if (paths.empty()) return;
    runDetached(
        state_ ? state_->pool() : nullptr, this,
        [paths = std::move(paths), existence = existence_] {
            // The work uses only its captured paths and existence pointer, not the model's
            // members, which may change in the meantime.
            std::set<std::string> found;
            for (const auto& path : paths) {
                if (existence->exists(path)) found.insert(path);
            }
            return found;
        },
        [this, generation](DetachedResult<std::set<std::string>> found) {
            // Drops a result that is outdated, failed or the same as before. If a second update
            // raises the generation from 1 to 2, the answer to the first still carries 1 and is
            // ignored. Skipping an equal set avoids a needless rebuild and signal.
            if (generation != generation_ || !found || *found == inTrash_) return;
            inTrash_ = std::move(*found);
            apply();
        });
}

void HistoryModel::apply() {
    static const std::map<std::string, ReclaimLedgerEntry> noEntries;
    static const RegrowthReport noRegrowth = RegrowthReport::empty();
    // Existence is answered from the last finished check, not from the disk. Until a first check
    // ends, no item counts as still in the Trash.
    content_ = HistoryContent::make(historyOf(state_), ledger_ ? ledger_->entries() : noEntries,
                                    ledger_ ? ledger_->regrowth() : noRegrowth,
                                    [this](const std::string& path) { return inTrash_.contains(path); });
    QVariantList rows;
    for (const auto& row : content_.rows) rows.append(rowMap(row));
    map_ = {{QStringLiteral("reclaimedText"), text(content_.reclaimedText)},
            {QStringLiteral("measuredTotalLabel"), text(content_.measuredTotalLabel)},
            {QStringLiteral("measuredTotalText"), text(content_.measuredTotalText)},
            {QStringLiteral("runsText"), text(content_.runsText)},
            {QStringLiteral("failedText"), text(content_.failedText)},
            {QStringLiteral("failedPill"), text(content_.failedPill)},
            {QStringLiteral("failedTone"), text(content_.failedTone)},
            {QStringLiteral("info"), text(HistoryContent::infoText())},
            {QStringLiteral("ledgerFailure"), ledger_ ? ledger_->writeFailureText() : QString()},
            {QStringLiteral("rows"), rows}};
    // Emitted last, so that listeners find the rows and the map already replaced and in agreement.
    Q_EMIT changed();
}

bool HistoryModel::empty() const {
    return content_.rows.empty();
}

bool HistoryModel::refreshing() const {
    return state_ && state_->isRefreshing();
}

bool HistoryModel::readingHistory() const {
    return state_ && state_->refreshingParts().contains(RefreshPart::history);
}

// The pointer refers into the current content and becomes invalid with the next apply, so callers
// copy what they need for later work. An unknown id gives null.
const HistoryContent::Row* HistoryModel::row(const QString& planId) const {
    const std::string id = planId.toStdString();
    for (const auto& row : content_.rows) {
        if (row.planId == id) return &row;
    }
    return nullptr;
}

void HistoryModel::show(const QString& planId) {
    const auto* found = row(planId);
    if (found == nullptr) return;
    // Locations emptied from the Trash since the page was worked out are left out.
    runDetached(
        state_ ? state_->pool() : nullptr, this,
        [paths = found->existingTrashPaths, existence = existence_] {
            // These paths were copied from the row, since an apply may replace the rows before
            // this work runs.
            std::vector<std::string> there;
            for (const auto& path : paths) {
                if (existence->exists(path)) there.push_back(path);
            }
            return there;
        },
        [](DetachedResult<std::vector<std::string>> there) {
            // A failed check, or one that finds nothing left, reveals nothing.
            if (there && !there->empty()) FileManagerReveal::shared().reveal(*there);
        });
}

void HistoryModel::copyRecreate(const QString& planId) const {
    const auto* found = row(planId);
    // An unknown run, or one without commands, returns before the clipboard is cleared, so its
    // content is kept.
    if (found == nullptr || found->recreateCommands.empty()) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text(found->recreateText));
}

}  // namespace velmora
