// The stale worktrees page over the Unused page's controller.
#include "Features/Unused/StaleWorktreesPageModel.hpp"

#include <algorithm>

#include "CleanCommands/WorktreeGitOperation.hpp"
#include "Design/Formatting/QtText.hpp"
#include "Features/Unused/UnusedHomeTexts.hpp"
#include "Features/Unused/WorktreesPageTexts.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/L10n.hpp"
#include "Platform/AppLog.hpp"
#include "Platform/QtPath.hpp"
#include "Platform/RandomUUID.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

// The clock and the id maker are kept as callables, and the methods below read time and make plan
// ids only through them, so both can be replaced together with the results that depend on them.
StaleWorktreesPageModel::StaleWorktreesPageModel(QObject* parent)
    : QObject(parent), clock_([] { return std::chrono::system_clock::now(); }), makeId_(randomUUIDText) {}

void StaleWorktreesPageModel::setPageObject(QObject* object) {
    // An object of another type casts to null and is handled like no page: the old page is let go
    // and the rows become empty.
    auto* page = qobject_cast<UnusedPageModel*>(object);
    if (page_ == page) return;
    // The old browser is reached through page_, so both disconnects must come before page_ is
    // replaced. Without them, connections would pile up and an old page would still refresh this
    // one.
    if (page_) {
        disconnect(&page_->browser(), nullptr, this, nullptr);
        disconnect(page_, nullptr, this, nullptr);
    }
    page_ = page;
    if (page_) {
        auto& model = page_->browser();
        // These signals can change which entries are listed or whether the page is open, so they
        // rebuild the rows.
        for (auto signal : {&UnusedBrowserModel::catalogChanged, &UnusedBrowserModel::queryChanged,
                            &UnusedBrowserModel::worktreeTabChanged, &UnusedBrowserModel::pageChanged}) {
            connect(&model, signal, this, &StaleWorktreesPageModel::refresh);
        }
        // These change only how existing rows are marked; the row list stays and QML just reads
        // the marks again.
        for (auto signal : {&UnusedBrowserModel::selectionChanged, &UnusedBrowserModel::expandedChanged,
                            &UnusedBrowserModel::keptChanged}) {
            connect(&model, signal, this, &StaleWorktreesPageModel::marksChanged);
        }
        // The census is the run's.
        connect(page_, &UnusedPageModel::headerChanged, this, &StaleWorktreesPageModel::marksChanged);
    }
    refresh();
    Q_EMIT pageChanged();
}

// The home page is ruled out first, so the group is compared only for a page that is not home.
bool StaleWorktreesPageModel::shown() const {
    return browser() && !browser()->page().isHome() && browser()->page().group == UnusedKindGroup::worktrees;
}

// Null without a browser and also when the catalog has no worktrees group. Callers take both as an
// empty list.
const UnusedCatalog::Group* StaleWorktreesPageModel::group() const {
    return browser() ? browser()->catalog().group(UnusedKindGroup::worktrees) : nullptr;
}

// The tab picks the entries, the query narrows them and the largest come first. The select-all
// methods use this same list, so they act on what the tab and query let through. It does not ask
// whether the page is open; refresh() does that.
std::vector<UnusedEntry> StaleWorktreesPageModel::shownEntries() const {
    const auto* found = group();
    if (!found) return {};
    return UnusedCatalog::rows(found->entriesIn(browser()->worktreeTab()), browser()->query(),
                               UnusedCatalog::Sort::largest);
}

void StaleWorktreesPageModel::refresh() {
    // The clock is read once, so all rows are set against the same moment; the cast brings it to
    // the precision UnusedDate uses.
    const auto now = std::chrono::time_point_cast<UnusedDate::duration>(clock_());
    rows_.setEntries(shown() ? shownEntries() : std::vector<UnusedEntry>{}, now);
    marksChanged();
}

void StaleWorktreesPageModel::marksChanged() {
    // The revision is raised before changed() goes out, so a handler that reads it already gets
    // the new number. refresh() ends here too, after the rows are set.
    ++revision_;
    Q_EMIT changed();
}

QString StaleWorktreesPageModel::subtitle() {
    return qtText(line(UnusedKindGroup::worktrees, UnusedThresholds::standard()));
}

QString StaleWorktreesPageModel::symbol() {
    return qtText(UnusedHomeTexts::kindSymbol(UnusedKindGroup::worktrees));
}

QString StaleWorktreesPageModel::color() {
    return qtText(UnusedHomeTexts::kindColor(UnusedKindGroup::worktrees));
}

// Builds a tile for each tab even when there is no group; count and bytes then come from a default
// summary and nothing is selected.
QVariantList StaleWorktreesPageModel::tabs() const {
    QVariantList tiles;
    const auto* found = group();
    for (const auto tab : allWorktreeTabs()) {
        std::int64_t selected = 0;
        UnusedCatalog::TabSummary summary;
        if (found) {
            summary = found->tabSummary(tab);
            // Counts over the whole tab and ignores the query, so ticked entries that a search
            // hides are still counted. With two of five ticked the tile says "2 selected"; with
            // none the text is empty.
            for (const auto& entry : found->entriesIn(tab))
                selected += browser()->selection().contains(entry.id);
        }
        tiles.push_back(QVariantMap{
            {QStringLiteral("value"), qtText(std::string(rawValue(tab)))},
            {QStringLiteral("title"), qtText(title(tab))},
            {QStringLiteral("line"), qtText(WorktreesPageTexts::tabLine(tab, summary.count, summary.bytes))},
            {QStringLiteral("selectedCount"), static_cast<qlonglong>(selected)},
            {QStringLiteral("selectedText"),
             selected > 0 ? qtText(L10n::tr("{} selected", selected)) : QString()},
            {QStringLiteral("selected"), browser() && browser()->worktreeTab() == tab},
        });
    }
    return tiles;
}

QString StaleWorktreesPageModel::tab() const {
    // Without a page this falls back to the remove tab, as strip() does, so the tab and its
    // explanation agree.
    return qtText(std::string(rawValue(browser() ? browser()->worktreeTab() : WorktreeTab::remove)));
}

void StaleWorktreesPageModel::setTab(const QString& value) {
    const auto tab = worktreeTabFromRaw(value.toStdString());
    // A value that names no tab is ignored and the current tab stays. The rows follow through the
    // browser's worktreeTabChanged, not from here.
    if (browser() && tab) browser()->setWorktreeTab(*tab);
}

QVariantMap StaleWorktreesPageModel::strip() const {
    const auto tab = browser() ? browser()->worktreeTab() : WorktreeTab::remove;
    const auto name = title(tab);
    return {{QStringLiteral("symbol"), qtText(WorktreesPageTexts::stripSymbol(tab))},
            {QStringLiteral("line"), qtText(WorktreesPageTexts::explainLine(tab))},
            {QStringLiteral("title"), qtText(name)},
            {QStringLiteral("help"), qtText(L10n::tr("What {} does", name))},
            {QStringLiteral("paragraphs"), qtTexts(WorktreesPageTexts::explainDetail(tab))}};
}

QString StaleWorktreesPageModel::censusText() const {
    const auto* state = page_ ? page_->appState() : nullptr;
    // The text needs a page, its app state and a run; while one is missing it is empty. It is read
    // again on the page's headerChanged.
    if (!state || !state->unusedRun()) return {};
    return qtText(WorktreesPageTexts::censusText(state->unusedRun()->worktreeCensus));
}

QString StaleWorktreesPageModel::censusHelp() const {
    const auto* state = page_ ? page_->appState() : nullptr;
    if (!state || !state->unusedRun()) return {};
    return qtText(WorktreesPageTexts::censusHelp(state->unusedRun()->worktreeCensus));
}

QString StaleWorktreesPageModel::query() const {
    return browser() ? qtText(browser()->query()) : QString();
}

void StaleWorktreesPageModel::setQuery(const QString& query) {
    if (browser()) browser()->setQuery(query.toStdString());
}

bool StaleWorktreesPageModel::showsSelectAll() const {
    // The tab with nothing to do offers no select-all; without a browser the answer is true, in
    // line with the remove tab as the fallback.
    return !browser() || browser()->worktreeTab() != WorktreeTab::nothingToDo;
}

QString StaleWorktreesPageModel::selectAllTitle() const {
    const bool all = browser() && browser()->selection().allSelected(shownEntries());
    return qtText(all ? L10n::tr("Deselect all") : L10n::tr("Select all"));
}

bool StaleWorktreesPageModel::selectAllEnabled() const {
    const auto entries = shownEntries();
    // One selectable entry is enough. For an empty list any_of gives false, so a query that
    // matches nothing also disables the button.
    return std::any_of(entries.begin(), entries.end(),
                       [](const UnusedEntry& entry) { return entry.isSelectable; });
}

QString StaleWorktreesPageModel::emptyText() const {
    // Tells an empty tab from a search without hits. A query of a single space already counts as a
    // search.
    return qtText(query().isEmpty() ? L10n::tr("None.") : L10n::tr("Nothing matches."));
}

bool StaleWorktreesPageModel::isSelected(const QString& id) const {
    // QML hands the id over as text; keyBytes turns it back into the key the browser holds. The
    // other methods that take an id do the same, and comparing the text directly could miss an
    // entry.
    return browser() && browser()->selection().contains(QtPath::keyBytes(id));
}

bool StaleWorktreesPageModel::isExpanded(const QString& id) const {
    return browser() && browser()->expanded().contains(QtPath::keyBytes(id));
}

void StaleWorktreesPageModel::toggle(const QString& id) {
    if (browser()) browser()->toggle(QtPath::keyBytes(id));
}

void StaleWorktreesPageModel::toggleExpanded(const QString& id) {
    if (browser()) browser()->toggleExpanded(QtPath::keyBytes(id));
}

void StaleWorktreesPageModel::toggleAll() {
    // Only the entries now listed are handed over; those in other tabs or hidden by the query are
    // not part of the call.
    if (browser()) browser()->toggleAll(shownEntries());
}

void StaleWorktreesPageModel::back() {
    // Does nothing when already at home, so no needless page change is asked for.
    if (browser() && !browser()->page().isHome()) browser()->setPage(UnusedBrowserModel::Page::home());
}

QVariantList StaleWorktreesPageModel::ruleRows() {
    QVariantList rows;
    for (const auto& row : WorktreesPageTexts::ruleRows(UnusedThresholds::standard())) {
        rows.push_back(QVariantMap{{QStringLiteral("symbol"), qtText(row.symbol)},
                                   {QStringLiteral("title"), qtText(row.title)},
                                   {QStringLiteral("detail"), qtText(row.detail)},
                                   {QStringLiteral("color"), qtText(row.color)}});
    }
    return rows;
}

void StaleWorktreesPageModel::planPaths(const QStringList& paths) {
    auto* state = page_ ? page_->appState() : nullptr;
    if (!state) return;
    // The paths are turned into bytes and moved into the callback, which therefore owns them and
    // does not depend on the caller's list when the plan is built.
    std::vector<std::string> chosen;
    for (const auto& path : paths) chosen.push_back(QtPath::bytes(path));
    PlanReviews::of(*state).review([chosen = std::move(chosen)](const AppPlanBuilder& plans) {
        return plans.planForUnusedPaths(chosen);
    });
}

QVariantMap StaleWorktreesPageModel::action(const QString& id) const {
    // An unknown id and an entry without an action both end in an empty map, which QML can take as
    // "no button".
    const auto* entry = browser() ? browser()->catalog().entry(QtPath::keyBytes(id)) : nullptr;
    const auto found = entry ? WorktreesPageTexts::action(*entry) : std::nullopt;
    if (!found) return {};
    return {{QStringLiteral("title"), qtText(found->title)}, {QStringLiteral("help"), qtText(found->help)}};
}

void StaleWorktreesPageModel::runAction(const QString& id) {
    // The action is worked out again from the catalog and not taken from the button, since the
    // entry may have changed or gone since it was drawn.
    const auto* entry = browser() ? browser()->catalog().entry(QtPath::keyBytes(id)) : nullptr;
    const auto found = entry ? WorktreesPageTexts::action(*entry) : std::nullopt;
    if (!found) return;
    // A copy, because the pointer leads into the catalog, which may be rebuilt while the action is
    // under way.
    const UnusedEntry chosen = *entry;
    if (found->kind == WorktreesPageTexts::Action::Kind::unlockAndRemove) {
        unlockAndRemove(chosen);
    } else {
        toggleKeep(chosen);
    }
}

// Flips the keep mark in the index on the pool, then has the page read the marks again. The done
// callback is called at once when there is no state or worktree, otherwise after the rebuild.
void StaleWorktreesPageModel::toggleKeep(const UnusedEntry& entry, std::function<void()> done) {
    auto* state = page_ ? page_->appState() : nullptr;
    if (!state || !entry.worktree) {
        if (done) done();
        return;
    }
    const auto& detail = entry.worktree->detail;
    // The mark and the time are read here, before the work is handed off. The worker gets copies
    // of the repo, path, flag and time, so it does not touch the browser or this object from
    // another thread.
    const bool kept = browser()->kept().contains(UnusedKeepKey::make(detail));
    auto store = state->sharedStore();
    const auto at = std::chrono::time_point_cast<UnusedDate::duration>(clock_());
    runDetached(
        state->pool(), this,
        [store, repo = detail.repoPath, path = detail.worktreePath, kept, at] {
            // A write can wait for the index's write lock while a scan writes.
            if (kept) {
                UnusedStore::unkeepUnused(*store, repo, path);
            } else {
                UnusedStore::keepUnused(*store, repo, path, at);
            }
        },
        [this, done = std::move(done)](DetachedResult<void> result) {
            // A failed write shows what the index holds.
            if (!result) AppLog::error("Could not keep the worktree: " + result.error());
            // Runs after a failed write too. The page is tested again because it may have been let
            // go while the write was waiting.
            if (page_) page_->readKeptAndRebuild();
            if (done) done();
        });
}

// Builds the plan from its arguments alone, with the time and id passed in, so equal input gives
// an equal plan. There is no plan for a row without a whole entry or one that cannot be unlocked
// and removed.
std::optional<ReclaimPlan> StaleWorktreesPageModel::unlockAndRemovePlan(
    const WorktreeRowModel& row, const std::string& scanId, std::chrono::system_clock::time_point now,
    std::string id) {
    if (!row.whole || !row.canUnlockAndRemove()) return std::nullopt;
    const auto& whole = *row.whole;
    const auto& action = whole.suggestedAction;
    const bool shell = action.kind == UnusedAction::Kind::shell;
    // A shell action brings its own executable, and the unlock uses the same one so that both
    // steps run with one git. Otherwise the unlock falls back to the system's path.
    const std::string executable = shell ? action.executable : std::string("/usr/bin/git");
    const std::string path = ReclaimPlanItem::fileURL(whole.path);

    // The unlock comes first in the plan because git refuses to remove a locked worktree unless it
    // is forced twice.
    ReclaimPlanItem unlock;
    unlock.path = path;
    // Unlocking frees nothing. Both items name the same path, so the size stands only on the
    // removal: a worktree of 500 MB adds up to 0 + 500, not 1000.
    unlock.sizeBytes = 0;
    unlock.safety = ReclaimSafety::confirm;
    unlock.cleanCommand = WorktreeGitOperation::unlock(row.detail.repoPath, whole.path).command(executable);
    unlock.source = ReclaimSource::unused("staleWorktree", L10n::tr("Unlock {}", whole.title));

    ReclaimPlanItem remove;
    remove.path = path;
    remove.sizeBytes = whole.allocSize;
    remove.safety = ReclaimSafety::confirm;
    // A shell action keeps its own arguments; any other kind becomes a plain removal of the
    // directory.
    remove.cleanCommand =
        shell ? CleanCommand::shellCommand(executable, action.args) : CleanCommand::removeDirectory();
    remove.source = ReclaimSource::unused("staleWorktree", whole.title);

    ReclaimPlan plan;
    plan.id = std::move(id);
    plan.scanId = scanId;
    plan.createdAt = now;
    plan.items = {std::move(unlock), std::move(remove)};
    return plan;
}

void StaleWorktreesPageModel::unlockAndRemove(const UnusedEntry& entry) {
    auto* state = page_ ? page_->appState() : nullptr;
    // A plan is tied to a scan by its id, so without a current scan nothing happens.
    if (!state || !state->currentScanId() || !entry.worktree) return;
    auto plan = unlockAndRemovePlan(*entry.worktree, *state->currentScanId(), clock_(), makeId_());
    // The plan is only presented here; this method itself neither unlocks nor deletes anything.
    if (plan) state->presentPlan(plan);
}

}  // namespace velmora
