// The Unused page's controller over the application state.
#include "Features/Unused/UnusedPageModel.hpp"

#include <set>
#include <string>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/L10n.hpp"
#include "Platform/AppLog.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedStore.hpp"

namespace velmora {

namespace {

// Copies the time out of the run, so it can still be compared after the state has replaced that
// run.
std::optional<UnusedDate> computedAtOf(const VelmoraAppState& state) {
    if (!state.unusedRun()) return std::nullopt;
    return state.unusedRun()->computedAt;
}

// The state's answer for the entries the catalog lists; none without a state.
UnusedCatalog::NeverReclaimed neverReclaimedRule(VelmoraAppState* state) {
    if (!state) return {};
    // Holds a QPointer because the browser keeps this rule and may ask it after the state is gone;
    // the answer is then that no path is ruled out.
    return [state = QPointer<VelmoraAppState>(state)](const std::string& path) -> std::optional<std::string> {
        return state ? state->neverReclaimed(path) : std::nullopt;
    };
}

// Takes the front entry as the newest. The empty check has to come first, since `front()` of an
// empty list is undefined.
std::optional<std::int64_t> newestHistoryIdOf(const VelmoraAppState& state) {
    if (state.history().empty()) return std::nullopt;
    return state.history().front().id;
}

}  // namespace

// The browser is a child of this object, so it lives exactly as long and is never replaced, as its
// CONSTANT property requires. A changed catalog runs `readState` because the bar shows only while
// the catalog has entries.
UnusedPageModel::UnusedPageModel(QObject* parent) : QObject(parent), browser_(new UnusedBrowserModel(this)) {
    connect(browser_, &UnusedBrowserModel::catalogChanged, this, &UnusedPageModel::readState);
    connect(browser_, &UnusedBrowserModel::pageChanged, this, &UnusedPageModel::pageKeyChanged);
}

VelmoraAppState* UnusedPageModel::appState() const {
    return state_.data();
}

// The order matters: the old state is let go, pending work is made stale, the rule is handed to
// the browser, and only then are signals connected and the first catalog built. With a null state
// only the closing `readState` runs, which brings the flags and notes back to their empty values.
void UnusedPageModel::setAppState(VelmoraAppState* state) {
    if (state_ == state) return;
    if (state_) {
        disconnect(state_, nullptr, this, nullptr);
        disconnect(&state_->protection(), nullptr, this, nullptr);
    }
    state_ = state;
    // Makes a load still running for the old state stale. `runScanTask` counts up too, but it is
    // not called when the new state is null.
    ++scanTask_;
    // Set before the rebuild below, so the first catalog is already built with the new state's
    // rule.
    browser_->setNeverReclaimed(neverReclaimedRule(state_));
    if (state_) {
        connect(state_, &VelmoraAppState::unusedItemsChanged, this, &UnusedPageModel::itemsChanged);
        connect(&state_->protection(), &ProtectionModel::revisionChanged, this,
                &UnusedPageModel::protectionChanged);
        connect(state_, &VelmoraAppState::unusedRunChanged, this, &UnusedPageModel::runChanged);
        connect(state_, &VelmoraAppState::historyChanged, this, &UnusedPageModel::historyChanged);
        // The same signal is also in the list below. Qt calls slots in the order they were
        // connected, so the scan task clears the selection before `readState` looks at the page.
        connect(state_, &VelmoraAppState::currentScanIdChanged, this, &UnusedPageModel::runScanTask);
        for (auto signal : {&VelmoraAppState::isComputingUnusedChanged, &VelmoraAppState::isRefreshingChanged,
                            &VelmoraAppState::unusedProgressChanged, &VelmoraAppState::workflowChanged,
                            &VelmoraAppState::currentScanIdChanged}) {
            connect(state_, signal, this, &UnusedPageModel::readState);
        }
        // Remembers the run and the history entry already there, so a later signal that still
        // carries the same time or id is not taken for news.
        computedAt_ = computedAtOf(*state_);
        newestHistoryId_ = newestHistoryIdOf(*state_);
        readKept();
        // `readKept` answers later, so this first catalog uses the kept set the browser already
        // has and is built again if the read brings another. The protection list is passed here
        // and when it changes; the other rebuilds pass `nullopt`.
        browser_->rebuild(state_->sharedUnusedItems(), state_->protection().list());
        runScanTask();
    }
    readState();
    Q_EMIT appStateChanged();
}

bool UnusedPageModel::hasScan() const {
    return state_ && state_->currentScanId().has_value() && !state_->workflow().isRunning();
}

QVariant UnusedPageModel::fetchFraction() const {
    // An invalid QVariant reaches QML as undefined, which tells "not known" apart from a fraction
    // of 0.
    if (!state_ || !state_->unusedProgress()) return {};
    return *state_->unusedProgress();
}

// Empty during a computation, because the stored time is about to be replaced. The cast brings the
// run's time to the precision the date formatter takes.
QString UnusedPageModel::checkedText() const {
    if (!state_ || !state_->unusedRun() || state_->isComputingUnused()) return {};
    const Date at = std::chrono::time_point_cast<std::chrono::microseconds>(state_->unusedRun()->computedAt);
    return QString::fromStdString(L10n::tr("Checked {}", formatShortDate(at)));
}

// The conditions of `hasScan` plus no computation under way. The id is tested for being present,
// not for its value.
bool UnusedPageModel::refreshEnabled() const {
    return state_ && state_->currentScanId() && !state_->workflow().isRunning() &&
           !state_->isComputingUnused();
}

QString UnusedPageModel::pageKey() const {
    const auto& page = browser_->page();
    if (page.isHome()) return QStringLiteral("home");
    // Built from pointer and length, so the raw name need not end in a null character.
    return QString::fromUtf8(rawValue(page.group).data(),
                             static_cast<qsizetype>(rawValue(page.group).size()));
}

// The platform's words go in before the translation, so the adapted sentence is the key looked up.
// `checksSimulators` matters only for the Mac's text, and `noScanInfoText` leaves it false.
std::string UnusedPageModel::noScanInfo(const PlatformWords& words, bool checksSimulators) {
    // The checks of this system: no desktop search answers, no device backups.
    if (!namesTheMac(words)) {
        return L10n::tr(
            "Run a quick scan first. Velmora then checks git, Docker, apps, downloads and documents "
            "for things you no longer use.");
    }
    return L10n::tr(words.adapt(
        checksSimulators ? "Run a quick scan first. Velmora then checks Spotlight, git, simulators, "
                           "Docker and backups for things you no longer use."
                         : "Run a quick scan first. Velmora then checks Spotlight, git, Docker and "
                           "backups for things you no longer use."));
}

void UnusedPageModel::refresh() {
    if (state_) state_->refreshUnused({});
}

void UnusedPageModel::review() {
    if (!state_ || browser_->selection().ids.empty()) return;
    // The plan's paths are picked on the pool from the catalog and selection
    // as they stand now; a newer review drops this one's answer.
    PlanReviews::of(*state_).review([catalog = browser_->sharedCatalog(), selection = browser_->selection()](
                                        const AppPlanBuilder& plans) -> std::optional<ReclaimPlan> {
        const auto paths = selection.planPaths(*catalog);
        // Ids can be selected and still yield no path in this catalog; no plan is then returned
        // rather than an empty one.
        if (paths.empty()) return std::nullopt;
        return plans.planForUnusedPaths(paths);
    });
}

// Rebuilds at once with the kept set at hand. The read finishes later and causes a second rebuild
// only if its set differs.
void UnusedPageModel::readKeptAndRebuild() {
    if (!state_) return;
    readKept();
    browser_->rebuild(state_->sharedUnusedItems(), std::nullopt);
}

void UnusedPageModel::runScanTask() {
    if (!state_) return;
    // Counted up before any early return, so an older load is stale even when this call finds no
    // scan to load.
    const std::uint64_t task = ++scanTask_;
    // Comes before the scan check, so a selection made on one scan's results is not carried over
    // to the next, or into a time without a scan.
    clearSelection();
    if (!hasScan()) return;
    QPointer<UnusedPageModel> self(this);
    // The callback may come after this object is gone, hence the QPointer. If task 4 is loading
    // when the scan changes, task 5 starts; the answer to 4 then finds `scanTask_` at 5 and does
    // nothing.
    state_->loadUnused([self, task] {
        // A newer task (another scan, or another state) owns the page now.
        if (!self || !self->state_ || self->scanTask_ != task) return;
        // Computes only when the load found no stored run; a stored one is shown as it is.
        if (!self->state_->unusedRun()) self->state_->refreshUnused({});
    });
}

// The summary is set by hand along with the selection, so the counts in the bar do not go on
// describing the old one.
void UnusedPageModel::clearSelection() {
    browser_->setSelection({});
    browser_->setSummary(browser_->selection().summary(browser_->catalog()));
}

void UnusedPageModel::readKept() {
    // On the worker pool; the newest read's set lands and the catalog is
    // built again with it. A failed read keeps the worktrees the user chose
    // to keep out of reach of a selection: the last set read stays.
    const std::uint64_t read = ++keptRead_;
    // The job holds a shared pointer to the store, so the store outlives the read on the pool even
    // if the state goes away meanwhile.
    runDetached(
        state_->pool(), this, [store = state_->sharedStore()] { return UnusedStore::keptUnused(*store); },
        [this, read](DetachedResult<std::set<std::string>> kept) {
            // Drops an answer overtaken by a newer read: if read 2 starts while read 1 is out,
            // only the answer to 2 is used.
            if (read != keptRead_ || !state_) return;
            if (!kept) {
                AppLog::error("Could not read the kept worktrees: " + kept.error());
                return;
            }
            // An unchanged set would give the same catalog, so the rebuild is saved. The
            // comparison has to come before the move below, which empties the set.
            if (*kept == browser_->kept()) return;
            browser_->setKept(std::move(*kept));
            browser_->rebuild(state_->sharedUnusedItems(), std::nullopt);
        });
}

// Called only by a signal of the connected state, so `state_` is used without a test, as in the
// other handlers below.
void UnusedPageModel::itemsChanged() {
    browser_->rebuild(state_->sharedUnusedItems(), std::nullopt);
}

void UnusedPageModel::protectionChanged() {
    browser_->rebuild(state_->sharedUnusedItems(), state_->protection().list());
}

// The signal alone does not prove a new computation, so the time is compared first: the kept
// worktrees are read again only when it differs. The header is brought up to date either way.
void UnusedPageModel::runChanged() {
    const auto computedAt = computedAtOf(*state_);
    if (computedAt_ != computedAt) {
        computedAt_ = computedAt;
        readKeptAndRebuild();
    }
    readState();
}

// With 41 remembered as the newest id, a signal that still finds 41 in front does nothing, while
// 42 clears the selection and recomputes. The selection goes first because what was just reclaimed
// may be part of it.
void UnusedPageModel::historyChanged() {
    const auto newest = newestHistoryIdOf(*state_);
    if (newestHistoryId_ == newest) return;
    newestHistoryId_ = newest;
    clearSelection();
    state_->refreshUnused({});
}

// Every source of change ends here. Checking, notes and bar are compared with the stored copies
// and announced only when they differ, so calling this too often costs little.
void UnusedPageModel::readState() {
    // Also true with a state that has no run yet, even if nothing is computing, so the page does
    // not pass for checked before the first results.
    const bool checking =
        state_ && (state_->isComputingUnused() || state_->isRefreshing() || !state_->unusedRun().has_value());
    if (checking != checking_) {
        checking_ = checking;
        Q_EMIT checkingChanged();
    }
    // A copy is taken, so it can be moved into `notes_` without touching the state's run.
    auto notes = state_ && state_->unusedRun() ? state_->unusedRun()->notes : std::vector<UnusedSourceNote>{};
    if (notes != notes_) {
        notes_ = std::move(notes);
        Q_EMIT notesChanged();
    }
    // `showsBar()` works its answer out afresh each time; `showsBar_` only remembers what was last
    // announced.
    if (showsBar() != showsBar_) {
        showsBar_ = showsBar();
        Q_EMIT showsBarChanged();
    }
    // Sent without a comparison, since the header's values are worked out on reading and have no
    // stored copy. It comes last because `showsFetchStatus` reads `checking_`, which must be up to
    // date by then.
    Q_EMIT headerChanged();
}

}  // namespace velmora
