/*
 * Turns a parsed question into chips, runs the index search on them and keeps the result with its
 * paging and picks. start(), remove() and a successful fillGaps() all end in run(), which copies
 * the active chips into criteria, searches on the pool and writes the outcome back on the GUI
 * thread. Work that was overtaken or cancelled is recognised on landing, by a generation number
 * for searches and plans and by a stop object for searches and gap fills, and is then ignored.
 * State is written through the private setters, which emit the signals.
 */
#include "Features/Ask/AskFiltersModel.hpp"

#include <chrono>
#include <exception>

#include <QQmlEngine>

#include "Ask/AskFilterLimits.hpp"
#include "Ask/AskFilterSearch.hpp"
#include "Features/Ask/AskFilterAI.hpp"
#include "LargeFiles/LargeFilesPlanner.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/SpotlightReading.hpp"
#include "State/AIErrorText.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

namespace {

// What a gap fill gave: the guess, or why there is none.
struct GapFillOutcome {
    // Empty when the guess threw; `error` then holds the exception, since it cannot cross from the
    // pool thread by itself.
    std::optional<AskFilterGuess> guess;
    std::exception_ptr error;
};

// What a search gave: the result, or none when it threw.
struct SearchOutcome {
    std::optional<AskFilterResult> result;
};

// Stores the value and tells whether it differed, so a setter can skip its signal on an equal
// write.
template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

}  // namespace

AskFiltersServices AskFiltersServices::system(QThreadPool* pool) {
    // `quit` is left at its default here, a token that never asks for a stop, until setQuitToken()
    // replaces it.
    AskFiltersServices services;
    services.pool = pool;
    services.search = [](IndexStore& store, const std::string& scanId, const AskFilterCriteria& criteria,
                         std::stop_token stop) {
        // Desktop search knows no path here: an opened rule ends with every
        // candidate unknown, and the card says why.
        return AskFilterSearch::askFilterSearch(store, scanId, criteria, AskFilterLimits::rows,
                                                AskFilterLimits::openedChecks, HomeFolder::path(),
                                                &SpotlightReading::system(), std::move(stop));
    };
    services.desktopSearch = SpotlightReading::system().hasSearch();
    services.guessing = std::make_shared<const AskFilterAI>();
    services.now = [] {
        // The cast is explicit because the system clock may tick finer than microseconds, and
        // chrono does not drop precision implicitly.
        return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    };
    return services;
}

AskFiltersModel::AskFiltersModel(AskFiltersServices services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

AskFiltersModel::~AskFiltersModel() {
    // Pool work may outlive the model; asking it to stop keeps it from finishing a search that has
    // nowhere to land.
    cancelSearch();
    cancelGapFill();
}

AskFiltersModel& AskFiltersModel::shared() {
    // Allocated and never deleted, so no destructor runs during static teardown.
    static AskFiltersModel* model = new AskFiltersModel(AskFiltersServices::system());
    return *model;
}

AskFiltersModel* AskFiltersModel::create(QQmlEngine*, QJSEngine*) {
    auto* model = &shared();
    // Without this the QML engine would take ownership of the object and delete it, while shared()
    // still hands it out.
    QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    return model;
}

std::vector<AskFilterChip> AskFiltersModel::activeChips() const {
    std::vector<AskFilterChip> modelChips;
    // Collected before the parse's chips are walked, since those need to know which slots a model
    // chip fills. A removed model chip is not recorded, so the implicit chip of its slot is not
    // displaced by it.
    std::set<std::string> modelSlots;
    for (const auto& chip : aiChips_) {
        if (removed_.contains(chip.id())) continue;
        modelSlots.insert(chip.id());
        modelChips.push_back(chip);
    }
    std::vector<AskFilterChip> active;
    if (parse_) {
        for (const auto& chip : parse_->chips) {
            const std::string slot = chip.id();
            if (removed_.contains(slot)) continue;
            // Only an implicit chip gives way. One that came from the question's own words stays,
            // even beside a model chip with the same id.
            if (chip.origin == AskFilterOrigin::implicit && modelSlots.contains(slot)) continue;
            active.push_back(chip);
        }
    }
    active.insert(active.end(), modelChips.begin(), modelChips.end());
    return active;
}

std::vector<LargeFileRow> AskFiltersModel::rows() const {
    std::vector<LargeFileRow> rows;
    if (!result_) return rows;
    rows.reserve(result_->rows.size());
    for (const auto& row : result_->rows) rows.push_back(row.largeFileRow());
    return rows;
}

std::int64_t AskFiltersModel::maxBytes() const {
    if (!result_ || result_->rows.empty()) return 0;
    // Relies on the search returning its rows largest first; nothing here sorts them.
    return result_->rows.front().bytes;
}

FileDateField AskFiltersModel::dateField() const {
    for (const auto& chip : activeChips()) {
        // The clause is a variant: get_if gives null for chips that are not date ranges. A single
        // modified date decides, whatever other dates are active.
        const auto* date = std::get_if<AskFilterClause::DateRange>(&chip.clause.value);
        if (date && date->field == AskDateField::modified) return FileDateField::modified;
    }
    return FileDateField::added;
}

bool AskFiltersModel::hasOpenedChip() const {
    for (const auto& chip : activeChips()) {
        if (chip.id() == "date.opened") return true;
    }
    return false;
}

std::optional<AskFiltersModel::Opened> AskFiltersModel::lastOpened(const std::string& path) const {
    // Without an opened chip the answer is none even for a listed path, which differs from an
    // Opened whose date is empty.
    if (!result_ || !hasOpenedChip()) return std::nullopt;
    for (const auto& row : result_->rows) {
        if (row.path == path) return Opened{row.lastOpened, row.neverOpened};
    }
    return std::nullopt;
}

void AskFiltersModel::start(AskFilterParse parse, std::shared_ptr<IndexStore> store, std::string scanId) {
    // A gap fill for the previous question must not add its chips to this one. The stopped request
    // will not reset aiRunning_ when it lands, so that is done below.
    cancelGapFill();
    setParse(std::move(parse));
    setRemoved({});
    setAiChips({});
    setAiError(std::nullopt);
    setAiRunning(false);
    setSelection({});
    setSkipped({});
    // Last, because run() reads the active chips at once: they must already reflect the new parse
    // with no removals and no model chips. The previous result stays until the new one lands.
    run(std::move(store), std::move(scanId));
}

void AskFiltersModel::run(std::shared_ptr<IndexStore> store, std::string scanId) {
    cancelSearch();
    advanceGeneration();
    const std::uint64_t generation = generation_;
    // The chips are copied into criteria now, so later changes to them do not affect a search
    // already running.
    AskFilterCriteria criteria(activeChips());
    setIsLoading(true);
    setFailed(false);
    setStopped(false);
    setVisibleCount(pageSize);
    // A fresh stop for each run. The work and its landing hold the same object, so replacing
    // search_ later does not revive a run that was stopped.
    search_ = std::make_shared<LinkedStop>(services_.quit);
    runDetached(
        services_.pool, this,
        [search = services_.search, store = std::move(store), scanId = std::move(scanId),
         criteria = std::move(criteria), stop = search_]() -> SearchOutcome {
            try {
                return {search(*store, scanId, criteria, stop->token())};
            } catch (...) {
                // Every exception becomes an empty outcome, cancellation included. The landing
                // step tells them apart: a cancelled run is ignored, any other shows as failed.
                return {};
            }
        },
        [this, generation, stop = search_](DetachedResult<SearchOutcome> done) {
            SearchOutcome outcome = std::move(done).valueOr({});
            // Only the latest run that nobody cancelled lands.
            if (generation != generation_ || stop->stopped()) return;
            if (outcome.result) {
                // The result is stored before loading ends, so whoever reacts to isLoadingChanged
                // already finds the new rows.
                setResult(std::move(outcome.result));
                LargeFilesSelection kept = selection_;
                // Picks are narrowed to the rows of the new result; a file that is no longer
                // listed must not stay picked unseen.
                kept.keep(rows());
                setSelection(std::move(kept));
            } else {
                // The earlier result is left in place on failure; the flag alone reports it.
                setFailed(true);
            }
            setIsLoading(false);
        });
}

void AskFiltersModel::remove(const AskFilterChip& chip, std::shared_ptr<IndexStore> store,
                             std::string scanId) {
    auto removed = removed_;
    // Removal is by id, so it hides the parse's chip and the model's chip of that slot together,
    // and lasts until start() or clear().
    removed.insert(chip.id());
    setRemoved(std::move(removed));
    run(std::move(store), std::move(scanId));
}

void AskFiltersModel::clear() {
    cancelSearch();
    cancelGapFill();
    // Raises the number without starting a run, so a search that is already on its way back finds
    // itself outdated.
    advanceGeneration();
    setParse(std::nullopt);
    setResult(std::nullopt);
    setRemoved({});
    setAiChips({});
    setIsLoading(false);
    setAiRunning(false);
    setFailed(false);
    setStopped(false);
    setSelection({});
    setSkipped({});
}

void AskFiltersModel::cancel() {
    if (!isLoading_) return;
    cancelSearch();
    advanceGeneration();
    setIsLoading(false);
    setResult(std::nullopt);
}

void AskFiltersModel::stop() {
    if (!isLoading_) return;
    // The loading check has to come before this call, since cancel() ends loading. The stopped
    // flag is what sets this apart from a plain cancel().
    cancel();
    setStopped(true);
}

void AskFiltersModel::fillGaps(std::shared_ptr<IndexStore> store, std::string scanId) {
    // One request at a time, and only when the parser left words unread.
    if (!parse_ || parse_->unparsed.empty() || aiRunning_) return;
    setAiRunning(true);
    setAiError(std::nullopt);
    gapFill_ = std::make_shared<LinkedStop>(services_.quit);
    // A copy, used for the request and again for its chips, so both rest on the same reading of
    // the question.
    const AskFilterParse parse = *parse_;
    runDetached(
        services_.pool, this,
        [guessing = services_.guessing, parse, today = services_.now(), stop = gapFill_]() -> GapFillOutcome {
            try {
                return {guessing->guess(parse, today, stop->token()), nullptr};
            } catch (...) {
                return {std::nullopt, std::current_exception()};
            }
        },
        [this, parse, stop = gapFill_, store = std::move(store),
         scanId = std::move(scanId)](DetachedResult<GapFillOutcome> done) {
            GapFillOutcome outcome = std::move(done).valueOr({});
            // A request cancelled meanwhile changes nothing, whatever it gave.
            if (stop->stopped()) return;
            gapFill_.reset();
            setAiRunning(false);
            if (!outcome.guess) {
                setAiError(AIErrorText::describe(outcome.error));
                return;
            }
            setAiChips(outcome.guess->chips(parse, services_.now(), Calendar::system()));
            // A guess can arrive and still yield no chip. That counts as a message to the user,
            // and no search is repeated for it.
            if (aiChips_.empty()) {
                setAiError(std::string(noFilterFound));
                return;
            }
            run(store, scanId);
        });
}

void AskFiltersModel::toggle(const std::string& path) {
    if (!result_) return;
    for (const auto& row : result_->rows) {
        if (row.path != path) continue;
        // Returns before the refusals are cleared, so clicking a row that cannot be picked changes
        // nothing.
        if (row.kind.isListOnly()) return;
        setSkipped({});
        LargeFilesSelection picked = selection_;
        picked.toggle(path);
        setSelection(std::move(picked));
        return;
    }
}

void AskFiltersModel::clearSelection() {
    setSkipped({});
    setSelection({});
}

void AskFiltersModel::showMore() {
    const auto count = static_cast<int>(result_ ? result_->rows.size() : 0);
    // Capped at the rows there are: with 60 rows the count goes 25, 50, 60.
    setVisibleCount(std::min(visibleCount_ + pageSize, count));
}

void AskFiltersModel::plan(VelmoraAppState& state, std::function<void(std::optional<ReclaimPlan>)> then) {
    std::vector<LargeFilesPlanner::Pick> picks;
    for (auto& pick : selection_.picks(rows())) picks.push_back({std::move(pick.path), pick.bytes});
    // The number this plan must still match when it comes back. If it was asked as 4 and a pick
    // changes meanwhile, the count is 5 and the plan is dropped without calling `then`.
    const std::uint64_t asked = ++planGeneration_;
    PlanReviews::buildPicks(state, state.home(), std::move(picks), this,
                            [this, asked, then = std::move(then)](LargeFilesPlan planned) {
                                if (asked != planGeneration_) return;
                                setSkipped(std::move(planned.refused));
                                then(std::move(planned.plan));
                            });
}

void AskFiltersModel::advanceGeneration() {
    ++generation_;
    Q_EMIT generationChanged();
}

void AskFiltersModel::cancelSearch() {
    if (search_) search_->stop();
    search_.reset();
}

void AskFiltersModel::cancelGapFill() {
    if (gapFill_) gapFill_->stop();
    gapFill_.reset();
}

void AskFiltersModel::setParse(std::optional<AskFilterParse> value) {
    if (assign(parse_, std::move(value))) Q_EMIT parseChanged();
}

void AskFiltersModel::setRemoved(std::set<std::string> value) {
    if (assign(removed_, std::move(value))) Q_EMIT removedChanged();
}

void AskFiltersModel::setAiChips(std::vector<AskFilterChip> value) {
    if (assign(aiChips_, std::move(value))) Q_EMIT aiChipsChanged();
}

void AskFiltersModel::setResult(std::optional<AskFilterResult> value) {
    if (assign(result_, std::move(value))) Q_EMIT resultChanged();
}

void AskFiltersModel::setIsLoading(bool value) {
    if (assign(isLoading_, value)) Q_EMIT isLoadingChanged();
}

void AskFiltersModel::setFailed(bool value) {
    if (assign(failed_, value)) Q_EMIT failedChanged();
}

void AskFiltersModel::setAiRunning(bool value) {
    if (assign(aiRunning_, value)) Q_EMIT aiRunningChanged();
}

void AskFiltersModel::setAiError(std::optional<std::string> value) {
    if (assign(aiError_, std::move(value))) Q_EMIT aiErrorChanged();
}

void AskFiltersModel::setVisibleCount(int value) {
    if (assign(visibleCount_, value)) Q_EMIT visibleCountChanged();
}

void AskFiltersModel::setSelection(LargeFilesSelection value) {
    if (!assign(selection_, std::move(value))) return;
    // Raised only when the picks really changed, so an equal write leaves a plan under way valid.
    ++planGeneration_;
    Q_EMIT selectionChanged();
}

void AskFiltersModel::setSkipped(std::vector<LargeFilesPlan::Refusal> value) {
    if (assign(skipped_, std::move(value))) Q_EMIT skippedChanged();
}

void AskFiltersModel::setStopped(bool value) {
    if (assign(stopped_, value)) Q_EMIT stoppedChanged();
}

}  // namespace velmora
