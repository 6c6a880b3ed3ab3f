/*
 * Presents ProjectsModel and VelmoraAppState to the page as ready texts, flags and row maps, and
 * passes the page's actions back to the model. Signals take one of three routes: scan, workflow
 * and index changes go to keyMaybeChanged(), which may start a load; record, query and sort
 * changes go to rowsMaybeChanged(), which rebuilds the row maps; the rest go to notifyChanged().
 * All three end in the changed() signal with a higher revision_. Actions edit the model and let
 * its signals bring the result back, so nothing here updates the page directly.
 */
#include "Features/Projects/ProjectsPageController.hpp"

#include <QDir>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Projects/ProjectRowFacts.hpp"
#include "Features/Projects/ProjectsPageTexts.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Platform/QtPath.hpp"
#include "Projects/ProjectCatalog.hpp"
#include "Projects/ProjectLimits.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// Looks the text up at each call, so the result is not fixed at startup.
QString translated(const char* source) { return qtText(L10n::tr(source)); }

// Takes the set's own order, which is by the strings' bytes, not by the order of picking.
QStringList listOf(const std::set<std::string>& values) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(values.size()));
    for (const auto& value : values) list.push_back(QtPath::text(value));
    return list;
}

}  // namespace

ProjectsPageController::ProjectsPageController(QObject* parent)
    : QObject(parent), home_(QDir::homePath().toStdString()) {
    // The clock goes first because setModel() builds the rows at once, and building them calls
    // now().
    setNow({});
    setModel(nullptr);
}

VelmoraAppState* ProjectsPageController::appState() const { return state_; }

void ProjectsPageController::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    // Dropped before the switch, so the old state's signals can no longer reach this controller.
    stateConnections_.clear();
    state_ = state;
    if (state != nullptr) {
        // Replaces whatever setHome() gave earlier. With a null state the last home is kept.
        home_ = state->home();
        stateConnections_.connect(state,
                                  {&VelmoraAppState::currentScanIdChanged, &VelmoraAppState::workflowChanged,
                                   &VelmoraAppState::indexRevisionChanged},
                                  this, &ProjectsPageController::keyMaybeChanged);
    }
    Q_EMIT appStateChanged();
    keyMaybeChanged();
    // The rows are rebuilt even if the key is the same, as their folder texts depend on home_.
    rowsMaybeChanged();
}

// qobject_cast gives null for an object of another type, and setModel() then falls back to the
// shared model.
void ProjectsPageController::setModelObject(QObject* model) { setModel(qobject_cast<ProjectsModel*>(model)); }

void ProjectsPageController::setModel(ProjectsModel* model) {
    if (model == nullptr) model = &ProjectsModel::shared();
    if (model_ == model) return;
    // Set before connectModel(), which connects to whatever model_ points at.
    model_ = model;
    connectModel();
    Q_EMIT modelChanged();
    rowsMaybeChanged();
}

void ProjectsPageController::connectModel() {
    modelConnections_.clear();
    // These three change which rows stand in the list, their order or their contents, so the row
    // maps are made again.
    modelConnections_.connect(model_,
                              {&ProjectsModel::recordsChanged, &ProjectsModel::queryChanged,
                               &ProjectsModel::sortChanged},
                              this, &ProjectsPageController::rowsMaybeChanged);
    // Row maps hold no selected or expanded entry, so these changes need only a notification.
    // Adding a row field that depends on one of them means moving its signal to the group above.
    modelConnections_.connect(model_,
                              {&ProjectsModel::scanIdChanged, &ProjectsModel::isCheckingChanged,
                               &ProjectsModel::truncatedChanged, &ProjectsModel::gitMissingChanged,
                               &ProjectsModel::checkedAtChanged, &ProjectsModel::leftOutChanged,
                               &ProjectsModel::isPlanningChanged, &ProjectsModel::selectionChanged,
                               &ProjectsModel::expandedChanged, &ProjectsModel::summaryChanged},
                              this, &ProjectsPageController::notifyChanged);
}

void ProjectsPageController::setNow(std::function<UnusedDate()> now) {
    // An empty function restores the system clock, so now_ can be called without a test.
    now_ = now ? std::move(now) : [] { return std::chrono::system_clock::now(); };
    if (model_ != nullptr) rowsMaybeChanged();
}

void ProjectsPageController::setHome(std::string home) {
    home_ = std::move(home);
    rowsMaybeChanged();
}

UnusedDate ProjectsPageController::now() const { return now_(); }

void ProjectsPageController::setShown(bool shown) {
    // Ends here when task_ reports nothing to do, so a repeated call neither notifies nor loads.
    if (!task_.setShown(shown)) return;
    Q_EMIT shownChanged();
    if (shown) load();
}

// Joins the three facts a load depends on into one text, so comparing two keys tells whether any
// of them moved. Without a state it is built from no scan, revision 0 and not running.
QString ProjectsPageController::key() const {
    if (!state_) return qtText(ProjectsPageTexts::loadKey(std::nullopt, 0, false));
    return qtText(
        ProjectsPageTexts::loadKey(state_->currentScanId(), state_->indexRevision(), state_->workflow().isRunning()));
}

void ProjectsPageController::keyMaybeChanged() {
    // task_ decides whether the new key calls for a load. The page is notified either way, since
    // the same facts also drive hasScan() and the buttons.
    const bool due = task_.keyChanged(key().toStdString());
    notifyChanged();
    if (due) load();
}

void ProjectsPageController::load() {
    if (!state_ || !hasScan()) return;
    // Counts the calls handed to the model, including those where loadIfNeeded() finds nothing to
    // do.
    ++loads_;
    model_->loadIfNeeded(*state_);
}

void ProjectsPageController::rowsMaybeChanged() {
    QVariantList rows;
    const auto shown = visibleRows();
    rows.reserve(static_cast<qsizetype>(shown.size()));
    // Read once for the whole list, so two rows with the same commit date cannot show different
    // ages.
    const auto at = now();
    for (const auto& record : shown) rows.push_back(ProjectRowFacts::row(record, at, home_));
    // The rows go in before the notification because nothingMatches() reads their count when the
    // page asks again.
    rows_.setRows(rows);
    notifyChanged();
}

void ProjectsPageController::notifyChanged() {
    // Raised before the signal, so a listener that reads it sees the new number.
    ++revision_;
    Q_EMIT changed();
}

bool ProjectsPageController::hasScan() const {
    return state_ && ProjectsPageTexts::hasScan(state_->currentScanId(), state_->workflow().isRunning());
}

QString ProjectsPageController::content() const {
    // Records win over the checking state: during a refresh of the same scan the old list stays
    // up, and "loading" appears only while there are none.
    if (!model_->records().empty()) return QStringLiteral("list");
    return model_->isChecking() ? QStringLiteral("loading") : QStringLiteral("empty");
}

bool ProjectsPageController::checking() const { return hasScan() && model_->isChecking(); }

QVariant ProjectsPageController::fetchFraction() const {
    const auto progress = model_->progress();
    // An invalid QVariant stands for an unknown fraction, which differs from 0: checking has
    // begun, but no records have arrived to count.
    return progress ? QVariant(*progress) : QVariant();
}

QString ProjectsPageController::checkedText() const {
    const auto& at = model_->checkedAt();
    // Hidden while checking, so an earlier time is not shown beside a running check.
    if (!at || model_->isChecking()) return {};
    return qtText(L10n::tr("Checked {}", formatShortDate(std::chrono::time_point_cast<Date::duration>(*at))));
}

bool ProjectsPageController::refreshEnabled() const { return hasScan() && !model_->isChecking(); }

QVariantMap ProjectsPageController::hero() const {
    const auto& records = model_->records();
    const std::int64_t freeable = ProjectCatalog::freeableBytes(records);
    return {{QStringLiteral("build"), qtText(formatBytes(ProjectCatalog::buildBytes(records)))},
            {QStringLiteral("repos"), qtText(ProjectsPageTexts::reposLine(records))},
            {QStringLiteral("withBuild"), qtText(ProjectsPageTexts::withBuildLine(records))},
            {QStringLiteral("canFree"), freeable >= 1},
            {QStringLiteral("freeable"), qtText(formatBytes(freeable))}};
}

QString ProjectsPageController::notes() const {
    return qtText(ProjectsPageTexts::notesMessage(model_->gitMissing(), model_->truncated()).value_or(std::string()));
}

QString ProjectsPageController::query() const { return qtText(model_->query()); }

// Only the model is changed; its queryChanged() signal leads back to rowsMaybeChanged(), and an
// equal query causes no rebuild.
void ProjectsPageController::setQuery(const QString& query) { model_->setQuery(query.toStdString()); }

// The index is the position in ProjectSort::allCases, the same order that sortTitles() and
// sortOptions() use. Reordering that list therefore keeps the three in step.
int ProjectsPageController::sortIndex() const {
    const auto& cases = ProjectSort::allCases;
    for (std::size_t i = 0; i < cases.size(); ++i)
        if (cases[i] == model_->sort().value) return static_cast<int>(i);
    return 0;
}

void ProjectsPageController::setSortIndex(int index) {
    // Ignores an index outside the list, such as the -1 a combo box reports with no current item;
    // the cast below needs a non-negative value.
    if (index < 0 || index >= static_cast<int>(ProjectSort::allCases.size())) return;
    model_->setSort(ProjectSort{ProjectSort::allCases[static_cast<std::size_t>(index)]});
}

QStringList ProjectsPageController::sortTitles() const {
    QStringList titles;
    for (const auto value : ProjectSort::allCases) titles.push_back(qtText(ProjectSort{value}.title()));
    return titles;
}

QVariantList ProjectsPageController::sortOptions() const {
    QVariantList options;
    const QStringList titles = sortTitles();
    for (qsizetype index = 0; index < titles.size(); ++index) {
        // The value is the number setSortIndex() takes back.
        options.push_back(QVariantMap{{QStringLiteral("value"), static_cast<int>(index)},
                                      {QStringLiteral("label"), titles.at(index)}});
    }
    return options;
}

bool ProjectsPageController::selectIdleEnabled() const {
    // Uses the same rows and clock as selectIdle(), so the button's state matches what a click
    // would work on.
    return !ProjectsPageTexts::idleIDs(visibleRows(), now()).empty();
}

QString ProjectsPageController::selectIdleHelp() const {
    return qtText(L10n::tr("Repos with no commit in {} days", ProjectLimits::standard().idleDays));
}

QString ProjectsPageController::toggleAllText() const {
    return qtText(ProjectsPageTexts::toggleAllTitle(model_->selection(), visibleRows()));
}

bool ProjectsPageController::toggleAllEnabled() const { return ProjectsPageTexts::anySelectable(visibleRows()); }

bool ProjectsPageController::nothingMatches() const { return rows_.count() == 0; }

bool ProjectsPageController::showsBar() const {
    // Looks at all the model's records, unlike toggleAllEnabled(), which asks about visibleRows().
    return hasScan() && ProjectsPageTexts::anySelectable(model_->records());
}

// Gathers the selection bar's facts in one map, from the stored summary and not from the selection
// itself. That is why an edit without updateSummary() would leave its counts and its review button
// behind. The button is off during planning, matching the early return in the model's review().
QVariantMap ProjectsPageController::bar() const {
    const auto& summary = model_->summary();
    const auto& leftOut = model_->leftOut();
    return {{QStringLiteral("nothingSelected"), summary.projects < 1},
            {QStringLiteral("hint"), translated("Nothing selected. Click a row to pick its build folders.")},
            {QStringLiteral("bytes"), qtText(formatBytes(summary.bytes))},
            {QStringLiteral("counts"),
             qtText(ProjectsPageTexts::foldersLine(summary) + ProjectsPageTexts::projectsLine(summary))},
            {QStringLiteral("hasLeftOut"), !leftOut.empty()},
            {QStringLiteral("leftOut"), qtText(ProjectsPageTexts::leftOutTitle(leftOut))},
            {QStringLiteral("leftOutHelp"), qtText(ProjectsPageTexts::leftOutHelp(leftOut, home_))},
            {QStringLiteral("planning"), model_->isPlanning()},
            {QStringLiteral("reviewEnabled"), summary.projects >= 1 && !model_->isPlanning()},
            {QStringLiteral("reviewHelp"),
             translated("Checks the folders again, then opens the plan. Nothing moves until you confirm.")}};
}

QStringList ProjectsPageController::selected() const { return listOf(model_->selection().ids); }

QStringList ProjectsPageController::expanded() const { return listOf(model_->expanded()); }

bool ProjectsPageController::isSelected(const QString& root) const {
    // The selection is keyed by raw path bytes, so the text from the page is converted back before
    // the lookup.
    return model_->selection().contains(QtPath::bytes(root));
}

bool ProjectsPageController::isExpanded(const QString& root) const {
    return model_->expanded().contains(QtPath::bytes(root));
}

void ProjectsPageController::refresh() {
    // refreshEnabled() is tested again here, so a call made while a check runs does not cancel and
    // restart it.
    if (state_ && refreshEnabled()) model_->refresh(*state_);
}

void ProjectsPageController::toggle(const QString& root) {
    // Roots come back as QtPath carries them: the folder's own bytes.
    const std::string wanted = QtPath::bytes(root);
    // Searches the full record list; the model needs the record itself, not just its root. A root
    // that has gone since the row was drawn matches nothing and is ignored.
    for (const auto& record : model_->records()) {
        if (record.root == wanted) {
            model_->toggle(record);
            return;
        }
    }
}

void ProjectsPageController::toggleExpanded(const QString& root) {
    model_->toggleExpanded(QtPath::bytes(root));
}

void ProjectsPageController::selectIdle() {
    // The model hands out its selection as const, so it is copied, edited and set back.
    // updateSummary() must follow because setSelection() does not recompute the totals;
    // toggleAll() and clearSelection() take the same steps.
    auto selection = model_->selection();
    selection.selectIdle(visibleRows(), now(), ProjectLimits::standard().idleDays);
    model_->setSelection(std::move(selection));
    model_->updateSummary();
}

void ProjectsPageController::toggleAll() {
    auto selection = model_->selection();
    selection.toggleAll(visibleRows());
    model_->setSelection(std::move(selection));
    model_->updateSummary();
}

void ProjectsPageController::clearSelection() {
    auto selection = model_->selection();
    // Clears the whole selection and, unlike selectIdle() and toggleAll(), takes no account of the
    // visible rows.
    selection.clear();
    model_->setSelection(std::move(selection));
    model_->updateSummary();
}

void ProjectsPageController::review() {
    // An empty selection or a plan already under way needs no test here, as the model returns
    // early for both.
    if (state_) model_->review(*state_);
}

}  // namespace velmora
