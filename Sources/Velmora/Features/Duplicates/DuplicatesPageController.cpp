/*
 * Feeds the Duplicates page: signals from the app state, the model and the reclaim activity come
 * in, and QML reads the getters again on changed(). A new scan, workflow or cleanup state rebuilds
 * the key and may start a search, while a new history entry or index revision has the existing
 * result checked again. The history and index marks on the model record what its result was last
 * measured against. Comparing them when the page is shown catches what happened while it was
 * hidden.
 */
#include "Features/Duplicates/DuplicatesPageController.hpp"

#include <QDir>

#include "Features/Duplicates/DuplicatesPageTexts.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "Design/Formatting/QtText.hpp"

namespace velmora {

namespace {

// For map keys, state names and symbol names that must stay the same whatever the language; text
// the user reads goes through translated() or DuplicatesPageTexts.
QString lit(const char* name) { return QString::fromLatin1(name); }
QString translated(const char* source) { return qtText(L10n::tr(source)); }

}  // namespace

DuplicatesPageController::DuplicatesPageController(QObject* parent)
    : QObject(parent), home_(QDir::homePath().toStdString()) {
    // key() calls cleanupBusy_ without testing it, so a callable has to be in place before a key
    // is built. The key update this triggers runs while model_ is still null, which works because
    // hasScan() is false without a state and runTask() then stops.
    setCleanupBusy({});
    connect(&ReclaimActivity::shared(), &ReclaimActivity::changed, this, &DuplicatesPageController::cleanupChanged);
    setModel(nullptr);
}

VelmoraAppState* DuplicatesPageController::appState() const { return state_; }

void DuplicatesPageController::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    // Drops the signals of the state being left, so it can no longer trigger searches or re-checks
    // here.
    stateConnections_.clear();
    state_ = state;
    if (state != nullptr) {
        // Only the shared model takes its pool, quit token and home from the state; another model
        // keeps the environment it came with.
        if (model_ == &DuplicatesModel::shared()) {
            model_->setEnvironment(DuplicatesEnvironment::system(state->pool(), state->quitToken(), state->home()));
        }
        home_ = state->home();
        stateConnections_.connect(state, {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::workflowChanged},
                                  this, &DuplicatesPageController::keyMaybeChanged);
        stateConnections_.connect(state, {&VelmoraAppState::historyChanged, &VelmoraAppState::indexRevisionChanged},
                                  this, &DuplicatesPageController::historyChanged);
        stateConnections_.connect(&state->protection(), {&ProtectionModel::listChanged}, this,
                                  &DuplicatesPageController::updateStays);
    }
    // Runs after home_ is updated, because the stays are built from it, and also for a null state,
    // which puts the model back on default stays.
    updateStays();
    // What the new state already holds counts as seen, so historyChanged() reacts to later entries
    // and not to old ones.
    seenHistory_ = newestHistoryId();
    seenRevision_ = indexRevision();
    Q_EMIT appStateChanged();
    keyMaybeChanged();
}

// qobject_cast gives null for an object of another type as well as for null, and setModel() takes
// null as the shared model.
void DuplicatesPageController::setModelObject(QObject* model) { setModel(qobject_cast<DuplicatesModel*>(model)); }

void DuplicatesPageController::setModel(DuplicatesModel* model) {
    if (model == nullptr) model = &DuplicatesModel::shared();
    if (model_ == model) return;
    model_ = model;
    connectModel();
    // The stays live on the model, so a newly set one has to be given them. changed() is then
    // emitted by hand, because the connections report later changes and not the switch itself.
    updateStays();
    Q_EMIT modelChanged();
    Q_EMIT changed();
}

void DuplicatesPageController::connectModel() {
    // Clearing first keeps the previous model from refreshing the page.
    modelConnections_.clear();
    modelConnections_.connect(model_.data(),
                              {&DuplicatesModel::phaseChanged, &DuplicatesModel::scanIdChanged,
                               &DuplicatesModel::resultChanged, &DuplicatesModel::choicesChanged,
                               &DuplicatesModel::selectionChanged, &DuplicatesModel::skippedChanged},
                              this, &DuplicatesPageController::changed);
}

void DuplicatesPageController::setCleanupBusy(std::function<bool()> busy) {
    // An empty function selects the shared activity, so cleanupBusy_ can be called at all times.
    cleanupBusy_ = busy ? std::move(busy) : [] { return ReclaimActivity::shared().runningSheet().has_value(); };
    keyMaybeChanged();
}

void DuplicatesPageController::cleanupChanged() { keyMaybeChanged(); }

void DuplicatesPageController::updateStays() {
    // model_ is a QPointer and turns null when the model is destroyed.
    if (!model_) return;
    model_->setStays(state_ ? DuplicateStays(home_, state_->protection().list()) : DuplicateStays());
}

void DuplicatesPageController::setShown(bool shown) {
    if (!task_.setShown(shown)) return;
    Q_EMIT shownChanged();
    if (!shown) return;
    // A cleanup, an undo or a put-back that ended while the page was away is re-checked now.
    const auto newest = newestHistoryId();
    seenHistory_ = newest;
    seenRevision_ = indexRevision();
    // A missing index mark does not count as a change; a mark of 5 against revision 6 does. The
    // history mark has no such exemption: no mark against a newest entry 12 leads to a re-check.
    const bool indexChanged = model_->indexMark() && model_->indexMark() != seenRevision_;
    if (model_->result() && (model_->historyMark() != newest || indexChanged)) recheck();
    runTask();
}

// Joins scan id, running and busy with bars: "s1|false|true" is scan s1 with a cleanup busy, and
// no state with no cleanup gives "|false|false". Whatever should restart the page's task must be
// part of this string.
QString DuplicatesPageController::key() const {
    const bool running = state_ && state_->workflow().isRunning();
    const auto scan = state_ ? state_->currentScanId().value_or(std::string()) : std::string();
    return qtText(scan) + QLatin1Char('|') + (running ? lit("true") : lit("false")) + QLatin1Char('|') +
           (cleanupBusy_() ? lit("true") : lit("false"));
}

// changed() goes out even when no task is due, because hasScan(), content() and the button depend
// on the same state as the key.
void DuplicatesPageController::keyMaybeChanged() {
    const bool due = task_.keyChanged(key().toStdString());
    Q_EMIT changed();
    if (due) runTask();
}

void DuplicatesPageController::runTask() {
    // Nothing starts while a scan runs. When it ends, the running part of the key flips and
    // keyMaybeChanged() can lead here again.
    if (hasScan()) searchIfNeeded(false);
}

void DuplicatesPageController::searchIfNeeded(bool force) {
    if (!state_ || !state_->currentScanId()) return;
    const auto before = model_->generation();
    model_->searchIfNeeded(state_->sharedStore(), *state_->currentScanId(), force);
    // A changed generation is the sign of a new search, and only then do the marks move. Moving
    // them for a kept result would claim it was checked against history it never saw: with mark 10
    // and newest entry 12, the mark must stay at 10 or setShown() would skip the re-check.
    if (model_->generation() != before) {
        model_->setHistoryMark(newestHistoryId());
        model_->setIndexMark(indexRevision());
    }
}

std::optional<std::int64_t> DuplicatesPageController::newestHistoryId() const {
    // Takes the front entry as the newest, so it depends on the state keeping its history newest
    // first.
    if (!state_ || state_->history().empty()) return std::nullopt;
    return state_->history().front().id;
}

std::optional<std::int64_t> DuplicatesPageController::indexRevision() const {
    if (!state_) return std::nullopt;
    return state_->indexRevision();
}

void DuplicatesPageController::historyChanged() {
    const auto newest = newestHistoryId();
    const auto revision = indexRevision();
    // Two signals lead here, so one may arrive with both values as before. With 12 and 4 seen,
    // finding 12 and 4 stops; 13 and 4 goes on.
    if (newest == seenHistory_ && revision == seenRevision_) return;
    seenHistory_ = newest;
    seenRevision_ = revision;
    // A hidden page just notes the values. Nothing is lost, since setShown() compares against the
    // model's marks, which stay behind until a re-check or a new search moves them.
    if (task_.shown()) recheck();
}

void DuplicatesPageController::recheck() {
    if (!state_) return;
    // The marks move along with the re-check, so showing the page again without further changes
    // does not repeat it.
    model_->setHistoryMark(newestHistoryId());
    model_->setIndexMark(indexRevision());
    model_->revalidate(state_->sharedStore());
}

bool DuplicatesPageController::hasScan() const {
    // A scan id is not enough: while the workflow runs, the page counts as having no scan even if
    // an id is set.
    return state_ && state_->currentScanId() && !state_->workflow().isRunning();
}

bool DuplicatesPageController::searching() const { return model_->phase().isSearching(); }

QString DuplicatesPageController::content() const {
    if (!hasScan()) return lit("noScan");
    // A result outranks the phase, so a model that still holds one keeps it on the page during a
    // new search or after a failed one.
    if (model_->result()) return lit("result");
    switch (model_->phase().kind) {
        case DuplicatesModel::Phase::Kind::searching: return lit("progress");
        case DuplicatesModel::Phase::Kind::failed: return lit("failed");
        default: return lit("stopped");
    }
}

QString DuplicatesPageController::buttonText() const {
    if (searching()) return translated("Stop");
    return model_->result() ? translated("Search again") : translated("Search");
}

QString DuplicatesPageController::buttonSymbol() const {
    return searching() ? QString() : lit("arrow.clockwise");
}

// Stop has to stay reachable when a scan starts during a search, at which point hasScan() turns
// false.
bool DuplicatesPageController::buttonEnabled() const { return searching() || hasScan(); }

QVariant DuplicatesPageController::fetchFraction() const {
    const auto& progress = model_->phase().progress;
    if (!searching() || !progress) return {};
    return progress->fraction();
}

QString DuplicatesPageController::fetchLabel() const {
    if (!searching()) return {};
    const auto& progress = model_->phase().progress;
    return progress ? qtText(std::string(progress->label())) : translated("Reading");
}

QString DuplicatesPageController::headerInfo() const { return qtText(DuplicatesPageTexts::headerInfo()); }

bool DuplicatesPageController::hasGroups() const { return model_->result() && !model_->result()->groups.empty(); }

QString DuplicatesPageController::groupsLine() const {
    if (!model_->result()) return {};
    return qtText(DuplicatesPageTexts::groupsLine(static_cast<std::int64_t>(model_->result()->groups.size())));
}

QString DuplicatesPageController::selectAllText() const {
    return model_->allSelected() ? translated("Deselect all") : translated("Select all");
}

QString DuplicatesPageController::emptyMessage() const {
    // With clone sets in the result, identical files do exist, so the message for no matches would
    // be untrue.
    if (model_->result() && !model_->result()->cloneSets.empty()) return translated("Clones already share their space.");
    return translated("No two files of 1 MB or more hold the same bytes.");
}

QVariantMap DuplicatesPageController::hero() const {
    if (!model_->result()) return {};
    const auto hero = DuplicatesPageTexts::hero(*model_->result(), model_->choices(), PlatformWords::system(),
                                                model_->stays());
    return {{lit("canFree"), qtText(hero.canFree)},       {lit("laterLine"), qtText(hero.laterLine)},
            {lit("laterHelp"), qtText(hero.laterHelp)},   {lit("savingsHelp"), qtText(hero.savingsHelp)},
            {lit("files"), qtText(hero.files)},           {lit("groups"), qtText(hero.groups)},
            {lit("groupWord"), qtText(hero.groupWord)},   {lit("cloneSaved"), qtText(hero.cloneSaved)},
            {lit("cloneHelp"), qtText(hero.cloneHelp)}};
}

QVariantMap DuplicatesPageController::progress() const {
    const auto progress = DuplicatesPageTexts::progress(model_->phase().progress);
    return {{lit("title"), qtText(progress.title)},
            {lit("loaderLabel"), qtText(progress.loaderLabel)},
            {lit("counter"), qtText(progress.counter)},
            {lit("fraction"), progress.fraction}};
}

bool DuplicatesPageController::showsBar() const { return hasScan() && hasGroups(); }

QVariantMap DuplicatesPageController::bar() const {
    const auto summary = model_->summary();
    const auto& skipped = model_->skipped();
    return {{lit("hasSelection"), summary.groups >= 1},
            {lit("hint"), translated("Nothing selected. Click a group to pick it.")},
            {lit("bytes"), qtText(ByteUnits::format(summary.bytes, " "))},
            {lit("counts"), qtText(DuplicatesPageTexts::selectionCounts(summary.files, summary.groups))},
            {lit("leftOut"), skipped.empty() ? QString() : qtText(DuplicatesPageTexts::leftOutCount(skipped.size()))},
            // Every copy left out: the review has nothing to open, and says so.
            {lit("canReview"), summary.groups >= 1 && !model_->nothingPlanned()},
            {lit("nothingPlanned"),
             model_->nothingPlanned() ? translated("Nothing to review: every copy to remove was left out.")
                                      : QString()}};
}

QVariantMap DuplicatesPageController::leftOut() const {
    const auto& skipped = model_->skipped();
    QVariantList rows;
    for (const auto& row : DuplicatesPageTexts::leftOutRows(skipped, home_)) {
        rows.push_back(QVariantMap{{lit("name"), qtText(row.name)},
                                   {lit("folder"), qtText(row.folder)},
                                   {lit("path"), qtText(row.path)},
                                   {lit("reason"), qtText(row.reason)}});
    }
    return {{lit("title"), qtText(DuplicatesPageTexts::leftOutCount(skipped.size()))},
            {lit("holders"), qtText(DuplicatesPageTexts::holdersLine(skipped))},
            {lit("rows"), rows}};
}

QVariantList DuplicatesPageController::swaps() const {
    QVariantList rows;
    if (!model_->result()) return rows;
    // One row per leftover in list order, because resolve() takes a position in this same list.
    // Skipping or sorting rows here would open the plan of another file.
    for (const auto& leftover : model_->result()->leftovers) {
        const auto row = DuplicatesPageTexts::swapRow(leftover, home_);
        rows.push_back(QVariantMap{{lit("name"), qtText(row.name)},
                                   {lit("folder"), qtText(row.folder)},
                                   {lit("hiddenPath"), qtText(row.hiddenPath)},
                                   {lit("label"), qtText(row.label)},
                                   {lit("button"), qtText(row.button)},
                                   {lit("help"), qtText(row.help)}});
    }
    return rows;
}

QString DuplicatesPageController::swapsParagraph() const { return qtText(DuplicatesPageTexts::swapsParagraph()); }

// The user's request passes force, while runTask() leaves it off.
void DuplicatesPageController::search() { searchIfNeeded(true); }

void DuplicatesPageController::stop() { model_->stop(); }

void DuplicatesPageController::toggleAll() { model_->toggleAll(); }

void DuplicatesPageController::review() {
    if (!state_) return;
    // The state's rules: those of the index it reads, wherever it lies.
    state_->presentPlan(model_->plan(state_->currentScanId(), state_->neverReclaimedRules()));
}

void DuplicatesPageController::resolve(int index) {
    // The index comes from QML and may outlive the list it was drawn from, so it is checked
    // against the present one: with two leftovers, 0 and 1 pass, while -1 and 2 do nothing.
    if (!state_ || !model_->result() || index < 0 ||
        index >= static_cast<int>(model_->result()->leftovers.size())) {
        return;
    }
    // A copy, so the plan's input does not depend on the result staying in place.
    const auto leftover = model_->result()->leftovers[static_cast<std::size_t>(index)];
    state_->presentPlan(model_->plan(leftover, state_->currentScanId()));
}

void DuplicatesPageController::clearSelection() {
    model_->setSkipped({});
    model_->setSelection({});
}

double DuplicatesPageController::barWidth(double fraction, double trackWidth) const {
    return DuplicatesPageTexts::barWidth(fraction, trackWidth);
}

}  // namespace velmora
