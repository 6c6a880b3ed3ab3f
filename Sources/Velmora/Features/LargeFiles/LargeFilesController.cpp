/*
 * Stands between the large files page and two sources: a LargeFilesModel holding filter, rows and
 * selection, and the app state naming the current scan. Getters read through to these on each
 * call, so the controller itself keeps little more than the last load key, the last history head
 * and whether the page has appeared. Setters only write to the model; its change signal comes back
 * through setModel()'s handler, which redraws and, for a new filter, loads. Signals from the app
 * state redraw too, and load when the key or the history head moved. All loads go through
 * reload(), and the handlers call it only after appear().
 */
#include "Features/LargeFiles/LargeFilesController.hpp"

#include "Design/Components/LargeFileRowFacts.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "Features/LargeFiles/LargeFilesRows.hpp"
#include "Features/LargeFiles/LargeFilesTexts.hpp"
#include "LargeFiles/LargeFilesPaging.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Platform/QtPath.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

QVariantMap item(const std::string& text, bool checked) {
    return {{QStringLiteral("text"), q(text)}, {QStringLiteral("checked"), checked}};
}

// The tick of system_clock differs between platforms, so the cast fixes it at microseconds and
// cuts off anything finer.
Date now() {
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

}  // namespace

LargeFilesController::LargeFilesController(QObject* parent)
    : QObject(parent), rows_(new LargeFilesRows(this)) {
    // rows_ must exist by now: setModel() ends in changed(), which updates it at once.
    setModel(&LargeFilesModel::shared());
}

QObject* LargeFilesController::rowModel() const {
    return rows_;
}

// The row model is brought up to date before the signal goes out, so whoever reacts to
// stateChanged finds rows that match the other values.
void LargeFilesController::changed() {
    rows_->update(rows());
    Q_EMIT stateChanged();
}

LargeFilesController::~LargeFilesController() {
    // Leaving the page stops its load; the model keeps what it has.
    if (model_) model_->cancel();
}

VelmoraAppState* LargeFilesController::appState() const {
    return appState_;
}

VelmoraAppState* LargeFilesController::state() const {
    return appState_.data();
}

// Falls back to the shared model when model_ is null, so the getters and setters below need no
// check of their own.
LargeFilesModel& LargeFilesController::model() const {
    return model_ ? *model_ : LargeFilesModel::shared();
}

QObject* LargeFilesController::modelObject() const {
    return model_;
}

// Takes a QObject and casts it: null, an object of another type and the model already in use are
// all ignored. The old model is disconnected before the pointer moves, or its changes would go on
// redrawing this page.
void LargeFilesController::setModel(QObject* value) {
    auto* next = qobject_cast<LargeFilesModel*>(value);
    if (!next || next == model_) return;
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = next;
    // The handler keeps its own copy of the last filter it saw, which is why the lambda is
    // mutable. A change signal with an equal filter, such as one for new rows, only redraws.
    LargeFilesFilter shown = model_->filter;
    connect(model_, &LargeFilesModel::changed, this, [this, shown]() mutable {
        changed();
        // A new filter loads (the model's key now differs).
        if (!(model_->filter == shown)) {
            // Updated before the reload: should load() emit changed at once, the nested call finds
            // equal filters and does not load a second time.
            shown = model_->filter;
            if (appeared_) reload(false);
        }
    });
    Q_EMIT appStateChanged();
    changed();
}

void LargeFilesController::setAppState(VelmoraAppState* value) {
    if (value == appState_) return;
    if (appState_) disconnect(appState_, nullptr, this, nullptr);
    appState_ = value;
    if (auto* s = state()) {
        // These four share one handler because each can alter the load key or whether a scan can
        // be shown; stateMoved() sorts out which of them need a load.
        for (auto signal : {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::workflowChanged,
                            &VelmoraAppState::indexRevisionChanged, &VelmoraAppState::scansChanged}) {
            connect(s, signal, this, &LargeFilesController::stateMoved);
        }
        connect(s, &VelmoraAppState::historyChanged, this, &LargeFilesController::historyMoved);
    }
    // Taken from the new state right away, so its next signal is compared with its own values and
    // not with those of the state before.
    loadKey_ = loadKey();
    headId_ = headId();
    Q_EMIT appStateChanged();
    changed();
    if (appeared_) reload(false);
}

// Joins what decides whether the rows are out of date. Scan "a" at revision 4 gives "a|4|false";
// when a scan starts it becomes "a|4|true", and when it ends the key changes again, which is what
// triggers the load that was refused during the scan.
std::string LargeFilesController::loadKey() const {
    const auto* s = state();
    if (!s) return "|0|false";
    return s->currentScanId().value_or("") + "|" + std::to_string(s->indexRevision()) + "|" +
           (s->isScanning() ? "true" : "false");
}

// An empty history gives no value, which differs from any id, so the first entry ever added counts
// as a change.
std::optional<std::int64_t> LargeFilesController::headId() const {
    const auto* s = state();
    if (!s || s->history().empty()) return std::nullopt;
    return s->history().front().id;
}

// Redraws on every signal, since hasScan() and the rows' flags can change without the key. The key
// is stored even before the page has appeared; appear() loads in any case.
void LargeFilesController::stateMoved() {
    changed();
    const auto key = loadKey();
    if (key == loadKey_) return;
    loadKey_ = key;
    if (appeared_) reload(false);
}

// History is not part of loadKey(), so it needs its own comparison and a forced load. The
// selection is cleared first, so paths picked before the change are not carried into the new rows.
void LargeFilesController::historyMoved() {
    const auto head = headId();
    if (head == headId_) return;
    headId_ = head;
    if (!appeared_) return;
    model().clearSelection();
    reload(true);
}

// Key and head are read afresh before loading, so a later signal that changes neither does not
// load the same thing again.
void LargeFilesController::appear() {
    appeared_ = true;
    loadKey_ = loadKey();
    headId_ = headId();
    reload(false);
}

// Does nothing without a state or while a scan runs, and leaves the model's present rows in place.
void LargeFilesController::reload(bool force) {
    auto* s = state();
    if (!s || !hasScan()) return;
    // hasScan() has just confirmed that the id is set, so it can be dereferenced here.
    const std::string scanId = *s->currentScanId();
    // Stays empty when the scan is not in the state's list; the load then starts without an
    // expected record count.
    std::optional<std::int64_t> expected;
    for (const auto& scan : s->scans()) {
        if (scan.scanId == scanId) {
            expected = scan.recordCount;
            break;
        }
    }
    model().load(s->pool(), s->sharedStore(), scanId, expected, s->indexRevision(), force);
}

bool LargeFilesController::hasScan() const {
    const auto* s = state();
    return s && s->currentScanId() && !s->isScanning();
}

QString LargeFilesController::infoText(const PlatformWords& words) {
    // Linux keeps no backups Velmora could list, and has no app or media
    // library bundles to show as one row.
    if (!namesTheMac(words)) {
        return q(
            L10n::tr("Lists files from your newest scan, largest first. System folders, Velmora's own "
                     "index and files in the Trash are never listed. Age uses Date Added; switch to "
                     "Modified in the age menu. Selected files go to the Trash through the normal "
                     "preview, and can be put back."));
    }
    return q(L10n::tr(words.adapt(
        "Lists files from your newest scan, largest first. System folders, Velmora's own index, files in the "
        "Trash and Time Machine backups are never listed. Apps and Photos, Music, TV and iMovie libraries "
        "show as "
        "one row to look at; remove apps from Apps. Age uses Date Added; switch to Modified in the age menu. "
        "Selected files go to the Trash through the normal preview, and can be put back.")));
}

bool LargeFilesController::isLoading() const {
    return model().isLoading();
}

// -1 stands for "no fraction known", as a QML double has no empty value; 0 would read as a load
// that has just begun.
double LargeFilesController::fraction() const {
    return model().fraction().value_or(-1);
}

bool LargeFilesController::failed() const {
    return model().failed();
}

QString LargeFilesController::sizeValue() const {
    return q(LargeFilesTexts::sizeValue(model().filter.minSize));
}

QString LargeFilesController::ageTitle() const {
    return q(LargeFilesTexts::ageTitle(model().filter.dateField));
}

QString LargeFilesController::ageValue() const {
    return q(LargeFilesTexts::ageValue(model().filter.age));
}

QString LargeFilesController::kindValue() const {
    return q(LargeFilesTexts::kindValue(model().filter.kind));
}

QString LargeFilesController::scopeLabel() const {
    return q(LargeFilesTexts::scopeLabel(model().filter.scope));
}

bool LargeFilesController::scopeEverywhere() const {
    return model().filter.scope.isEverywhere();
}

bool LargeFilesController::isFiltered() const {
    return model().filter.isFiltered();
}

// The items keep the order of allCases, because setMinSize() takes the position in that same list.
// ageItems() and setAge() are paired the same way.
QVariantList LargeFilesController::sizeItems() const {
    QVariantList items;
    for (const auto size : LargeFileMinSize::allCases) {
        items.append(item(LargeFilesTexts::sizeItem(size), model().filter.minSize == size));
    }
    return items;
}

QVariantList LargeFilesController::ageItems() const {
    QVariantList items;
    for (const auto age : LargeFileAge::allCases) {
        items.append(item(LargeFileAge(age).label(), model().filter.age == age));
    }
    return items;
}

// The order matters: setDateField() reads position 1 as modified and any other as added.
QVariantList LargeFilesController::dateFieldItems() const {
    const auto field = model().filter.dateField;
    return {item(L10n::tr("By Date Added"), field == FileDateField::added),
            item(L10n::tr("By Date Modified"), field == FileDateField::modified)};
}

QVariantList LargeFilesController::kindItems() const {
    const auto& kind = model().filter.kind;
    // "All types" comes before the cases, so each kind sits one place later here than in allCases,
    // where setKind() looks it up.
    QVariantList items{item(L10n::tr("All types"), !kind)};
    for (const auto each : LargeFileKind::allCases) {
        items.append(item(LargeFileKind(each).label(), kind && *kind == each));
    }
    return items;
}

QVariantList LargeFilesController::scopeItems() const {
    const auto* s = state();
    const auto& scope = model().filter.scope;
    QVariantList items;
    for (const auto& path : LargeFilesTexts::homeFolders(s ? s->home() : std::string())) {
        auto entry = item(LargeFilesTexts::displayName(path), scope.folderPath() == path);
        // The menu shows only a display name; this entry carries the path that setScope() turns
        // back into the folder's bytes.
        entry.insert(QStringLiteral("path"), QtPath::text(path));
        items.append(entry);
    }
    return items;
}

int LargeFilesController::rowCount() const {
    return static_cast<int>(model().rows().size());
}

// Sums all loaded rows, including those still hidden behind "show more", just as rowCount() counts
// them. The sum is kept in integers and converted once at the end.
double LargeFilesController::totalBytes() const {
    std::int64_t total = 0;
    for (const auto& row : model().rows()) total += row.bytes;
    return static_cast<double>(total);
}

QString LargeFilesController::totalsText() const {
    return q(LargeFilesTexts::totalsCount(rowCount()));
}

QVariantList LargeFilesController::rows() const {
    const auto& m = model();
    const auto* s = state();
    // The first row gives the maximum that the others are measured against, which relies on the
    // model keeping its rows largest first.
    const std::int64_t maxBytes = m.rows().empty() ? 0 : m.rows().front().bytes;
    // Read once for the whole list, so two files of the same date cannot show different ages.
    const Date moment = now();
    QVariantList list;
    for (const auto& row : LargeFilesPaging::visible(m.rows(), m.visibleCount())) {
        auto facts =
            LargeFileRowFacts::row(row, maxBytes, m.filter.dateField, m.selection().contains(row.path),
                                   std::nullopt, moment, s ? s->home() : std::string());
        // The state's answer for this path is added last; toggle() asks the same question, so a
        // row marked here also refuses to be selected.
        list.append(LargeFileRowFacts::neverReclaimed(std::move(facts),
                                                      s ? s->neverReclaimed(row.path) : std::nullopt));
    }
    return list;
}

QString LargeFilesController::moreText() const {
    return q(LargeFilesTexts::showMore(LargeFilesPaging::hidden(model().rows(), model().visibleCount())));
}

// A reload that still has rows to show keeps them on screen; the skeleton is for a load with
// nothing visible yet.
bool LargeFilesController::showsSkeleton() const {
    return model().isLoading() && LargeFilesPaging::visible(model().rows(), model().visibleCount()).empty();
}

QString LargeFilesController::emptyLine() const {
    return q(LargeFilesTexts::emptyLine(model().filter, model().failed()));
}

bool LargeFilesController::showsBar() const {
    return hasScan() && !model().rows().empty();
}

int LargeFilesController::selectedCount() const {
    return static_cast<int>(model().selection().summary(model().rows()).count);
}

double LargeFilesController::selectedBytes() const {
    return static_cast<double>(model().selection().summary(model().rows()).bytes);
}

QString LargeFilesController::selectedText() const {
    return q(LargeFilesTexts::selectedCount(selectedCount()));
}

int LargeFilesController::skippedCount() const {
    return static_cast<int>(model().skipped().size());
}

// Requires at least one selected file, as 0 >= 0 would otherwise hold for an empty selection.
// Three selected with three skipped is true, three with two is false.
bool LargeFilesController::allSkipped() const {
    return selectedCount() > 0 && skippedCount() >= selectedCount();
}

QString LargeFilesController::allSkippedText() const {
    return allSkipped() ? q(LargeFilesTexts::nothingToReview(model().skipped())) : QString();
}

QString LargeFilesController::skippedText() const {
    return q(LargeFilesTexts::skippedCount(skippedCount()));
}

QString LargeFilesController::refusalHelp() const {
    return q(LargeFilesTexts::refusalHelp(model().skipped()));
}

// Changes one field in a copy and hands the whole filter over, so the other choices stay. An index
// outside the list is ignored. No load is started here; it follows from the model's change signal.
void LargeFilesController::setMinSize(int index) {
    if (index < 0 || index >= static_cast<int>(LargeFileMinSize::allCases.size())) return;
    auto filter = model().filter;
    filter.minSize = LargeFileMinSize::allCases[static_cast<std::size_t>(index)];
    model().setFilter(filter);
}

void LargeFilesController::setAge(int index) {
    if (index < 0 || index >= static_cast<int>(LargeFileAge::allCases.size())) return;
    auto filter = model().filter;
    filter.age = LargeFileAge::allCases[static_cast<std::size_t>(index)];
    model().setFilter(filter);
}

void LargeFilesController::setDateField(int index) {
    auto filter = model().filter;
    filter.dateField = index == 1 ? FileDateField::modified : FileDateField::added;
    model().setFilter(filter);
}

void LargeFilesController::setKind(int index) {
    auto filter = model().filter;
    // Unlike the size and age setters, an index outside the list is meaningful: it removes the
    // kind. The index counts allCases, so -1 selects "All types" and 0 the first kind.
    if (index < 0 || index >= static_cast<int>(LargeFileKind::allCases.size())) {
        filter.kind.reset();
    } else {
        filter.kind = LargeFileKind::allCases[static_cast<std::size_t>(index)];
    }
    model().setFilter(filter);
}

void LargeFilesController::setScope(const QString& path) {
    auto filter = model().filter;
    // A folder of the menu comes as QtPath carries it, one from the folder
    // dialog as its URL: both read back to the folder's own bytes.
    const std::string folder = QtPath::bytes(path);
    // An empty path is how the page asks for everywhere.
    filter.scope = folder.empty() ? LargeFilesScope::everywhere() : LargeFilesScope::folder(folder);
    model().setFilter(filter);
}

void LargeFilesController::resetFilter() {
    model().setFilter(LargeFilesFilter::defaultFilter());
}

// Looks the path up among the loaded rows, so one that is no longer there changes nothing.
// List-only rows and those the state never reclaims are refused here as well, whatever the page
// lets through.
void LargeFilesController::toggle(const QString& path) {
    const std::string picked = QtPath::bytes(path);
    for (const auto& row : model().rows()) {
        if (row.path != picked) continue;
        auto* s = state();
        if (row.kind.isListOnly() || (s && s->neverReclaimed(picked))) return;
        model().toggle(picked);
        // Runs after the toggle, so the check sees the selection as it now stands.
        if (s) model().check(*s);
        return;
    }
}

void LargeFilesController::showMore() {
    model().showMore();
}

void LargeFilesController::clearSelection() {
    model().clearSelection();
}

void LargeFilesController::review() {
    auto* s = state();
    if (!s) return;
    // The plan arrives through a callback and may be empty; it is handed to the state either way,
    // which decides what to present.
    model().plan(*s, [s](std::optional<ReclaimPlan> plan) { s->presentPlan(std::move(plan)); });
}

}  // namespace velmora
