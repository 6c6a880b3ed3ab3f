/*
 * Runs the page's loads and plans on workers and takes their answers back on the main thread. A
 * load passes through load, then apply for each partial list, then finish for the full result,
 * with `generation_` telling a current answer from an outdated one. Planning has its own counter,
 * `planGeneration_`, so a changed pick voids a pending plan without touching a running load. State
 * is set before `changed` is emitted, so listeners read the new values.
 */
#include "Features/LargeFiles/LargeFilesModel.hpp"

#include <chrono>
#include <utility>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include <fmt/format.h>

#include "LargeFiles/LargeFilesPaging.hpp"
#include "LargeFiles/LargeFilesPlanner.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora {

LargeFilesModel::LargeFilesModel(Query query, std::string home, QObject* parent)
    : QObject(parent), home_(home.empty() ? HomeFolder::path() : std::move(home)) {
    // Set in the body because `query_` is declared before `home_`: in the initializer list it
    // would be built from a home folder that does not exist yet.
    query_ = query ? std::move(query) : indexQuery(home_);
}

LargeFilesModel::~LargeFilesModel() {
    if (stop_) stop_->request_stop();
}

LargeFilesModel& LargeFilesModel::shared() {
    // Created by the first call and never deleted, so no destructor runs during static teardown at
    // exit.
    static LargeFilesModel* model = new LargeFilesModel();
    return *model;
}

LargeFilesModel::Query LargeFilesModel::indexQuery(std::string home) {
    return
        [home = std::move(home)](IndexStore& store, const std::string& scanId, const LargeFilesFilter& filter,
                                 std::int64_t limit, const LargeFilesQuery::Options& options) {
            // Read inside the lambda, so each query measures file ages from its own start, not
            // from when the model was built.
            const Date now =
                std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
            return LargeFilesQuery::largeFiles(store, scanId, filter, limit, home, now, Calendar::system(),
                                               options);
        };
}

// A missing count becomes "-" and a missing kind "*", so neither can be mistaken for a real value
// such as a count of 0.
std::string LargeFilesModel::loadKey(const std::string& scanId, std::int64_t revision,
                                     const LargeFilesFilter& filter, std::optional<std::int64_t> expected) {
    // The scope's folder last: it is the only field that may hold a "|".
    return fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", scanId, revision,
                       expected ? std::to_string(*expected) : "-", filter.minSize.bytes(),
                       static_cast<int>(static_cast<LargeFileAge::Value>(filter.age)),
                       static_cast<int>(filter.dateField), filter.kind ? filter.kind->rawValue() : "*",
                       filter.scope.folderPath() ? "in " + *filter.scope.folderPath() : "everywhere");
}

void LargeFilesModel::load(QThreadPool* pool, std::shared_ptr<IndexStore> store, const std::string& scanId,
                           std::optional<std::int64_t> expected, std::int64_t revision, bool force) {
    const std::string key = loadKey(scanId, revision, filter, expected);
    if (!force && loadedKey_ == key) return;
    // Recorded before the work starts, so a second request with the same key is already ignored
    // while this one runs.
    loadedKey_ = key;
    if (stop_) stop_->request_stop();
    const std::uint64_t generation = ++generation_;
    stop_ = std::make_shared<std::stop_source>();
    isLoading_ = true;
    failed_ = false;
    fraction_.reset();
    visibleCount_ = LargeFilesPaging::pageSize;
    Q_EMIT changed();

    LargeFilesQuery::Options options;
    options.expected = expected;
    options.stop = stop_->get_token();
    // Reports come on the query's thread; each hops to the main thread.
    QPointer<LargeFilesModel> self(this);
    // Posted to the application object, since the model may be gone by then; `self` is tested only
    // on the main thread, where the model lives.
    options.onUpdate = [self, generation](const StreamProgress<std::vector<LargeFileRow>>& progress) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, progress] {
                if (self) self->apply(progress, generation);
            },
            Qt::QueuedConnection);
    };
    // The worker gets copies of the query, filter and options, so a filter change on the main
    // thread cannot reach a running read. It asks for the full `keep` rows; `visibleCount_` limits
    // only what is shown.
    runDetached(
        pool, this,
        [query = query_, store = std::move(store), scanId, filter = filter, options] {
            return query(*store, scanId, filter, LargeFilesPaging::keep, options);
        },
        [this, generation](DetachedResult<std::vector<LargeFileRow>> result) {
            finish(result ? std::optional(std::move(*result)) : std::nullopt, generation);
        });
}

void LargeFilesModel::apply(const StreamProgress<std::vector<LargeFileRow>>& progress,
                            std::uint64_t generation) {
    // The `isLoading_` test drops a report that arrives after its own load has finished, which
    // would put a partial list back over the final one.
    if (generation != generation_ || !isLoading_) return;
    rows_ = progress.value;
    fraction_ = progress.fraction();
    // Picks are matched against complete lists only: a partial list may still lack a picked file,
    // and matching it would lose that pick.
    if (progress.done) selection_.keep(rows_);
    Q_EMIT changed();
}

void LargeFilesModel::finish(std::optional<std::vector<LargeFileRow>> rows, std::uint64_t generation) {
    if (generation != generation_) return;
    if (rows) {
        rows_ = std::move(*rows);
        selection_.keep(rows_);
    } else {
        failed_ = true;
        // With the key forgotten, the same request loads again without `force`. The rows stay as
        // the last report left them.
        loadedKey_.reset();
    }
    isLoading_ = false;
    fraction_.reset();
    Q_EMIT changed();
}

void LargeFilesModel::setFilter(const LargeFilesFilter& value) {
    if (value == filter) return;
    filter = value;
    Q_EMIT changed();
}

void LargeFilesModel::showMore() {
    const auto shown = LargeFilesPaging::next(visibleCount_, static_cast<std::int64_t>(rows_.size()));
    if (shown == visibleCount_) return;
    visibleCount_ = shown;
    Q_EMIT changed();
}

void LargeFilesModel::cancel() {
    if (!isLoading_) return;
    if (stop_) stop_->request_stop();
    // A report or result already queued now carries an old generation and is dropped; the stop
    // request alone could not hold it back.
    ++generation_;
    isLoading_ = false;
    loadedKey_.reset();
    Q_EMIT changed();
}

void LargeFilesModel::toggle(const std::string& path) {
    // Voids a plan still being built for the previous picks, so its refusals cannot land beside
    // the new selection.
    ++planGeneration_;
    skipped_.clear();
    selection_.toggle(path);
    Q_EMIT changed();
}

void LargeFilesModel::clearSelection() {
    ++planGeneration_;
    skipped_.clear();
    selection_.clear();
    Q_EMIT changed();
}

// Shared by plan and check. The picks are taken from the current rows and the request is numbered:
// if plan 4 is running and a row is toggled, the counter becomes 5 and the answer to 4 is dropped.
// Refusals are stored and announced before `then` runs, so it already finds `skipped_` up to date.
void LargeFilesModel::judge(VelmoraAppState& state, std::function<void(LargeFilesPlan)> then) {
    std::vector<LargeFilesPlanner::Pick> picks;
    for (const auto& pick : selection_.picks(rows_)) picks.push_back({pick.path, pick.bytes});
    const std::uint64_t asked = ++planGeneration_;
    PlanReviews::buildPicks(state, home_, std::move(picks), this,
                            [this, asked, then = std::move(then)](LargeFilesPlan planned) {
                                if (asked != planGeneration_) return;
                                skipped_ = planned.refused;
                                Q_EMIT changed();
                                then(std::move(planned));
                            });
}

void LargeFilesModel::plan(VelmoraAppState& state, std::function<void(std::optional<ReclaimPlan>)> then) {
    judge(state, [then = std::move(then)](LargeFilesPlan planned) { then(std::move(planned.plan)); });
}

void LargeFilesModel::check(VelmoraAppState& state) {
    // Returns before the counter is raised, so a check without picks does not void a plan under
    // way.
    if (selection_.picks(rows_).empty()) return;
    judge(state, [](const LargeFilesPlan&) {});
}

}  // namespace velmora
