/*
 * Runs the check and the pre-plan re-check on a thread pool and keeps their results as page state
 * that notifies on change. refresh() cancels the previous run, takes a new generation number and
 * starts a worker; partial lists reach apply() and the closing report reaches finish(), both of
 * which drop anything from an older generation. review() sends the selected folders through the
 * re-check and hands the approved ones to PlanReviews. Fields are touched on the main thread,
 * while workers get copies and a shared CancelFlag. Code that edits the selection must call
 * updateSummary() afterwards, as the summary is stored, not computed on reading.
 */
#include "Features/Projects/ProjectsModel.hpp"

#include <algorithm>
#include <map>

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

#include "IndexStore/IndexStore.hpp"
#include "Projects/ProjectCatalog.hpp"
#include "State/Detached.hpp"
#include "State/PlanReviews.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedIndex.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

namespace {

// The live environment of a check or re-check: no usage history is read,
// and the home folder is the application's.
UnusedEnvironment unusedEnvironment(const std::string& home) {
    UnusedThresholds thresholds = UnusedThresholds::standard();
    thresholds.readsKnowledgeC = false;
    UnusedEnvironment environment = UnusedEnvironment::system(thresholds);
    // An empty home leaves the home folder that system() chose.
    if (!home.empty()) environment.homeDirectory = home;
    return environment;
}

}  // namespace

// The lambdas capture nothing and build their index and environment on each call, so a worker
// shares no such object with another run.
ProjectsModel::Environment ProjectsModel::Environment::system() {
    Environment environment;
    environment.check = [](const std::shared_ptr<IndexStore>& store, const std::string& scanId,
                           const std::string& home, const std::function<bool()>& isCancelled,
                           const Update& onUpdate) {
        // Without an index there is nothing to scan; the empty report still goes through finish(),
        // which ends the checking state.
        if (!store) return ProjectScanner::Report{};
        const ProjectScanner scanner{std::make_shared<UnusedIndex>(*store), scanId, unusedEnvironment(home),
                                     ProjectLimits::standard()};
        return scanner.run(isCancelled, onUpdate);
    };
    environment.recheck = [](const std::shared_ptr<IndexStore>& store, const std::string& scanId,
                             const std::string& home,
                             const std::vector<ProjectBuildRecheck::Request>& requests) {
        const auto env = unusedEnvironment(home);
        std::vector<std::string> markers;
        // Without a store the re-check still runs, just with no marker folders to go by.
        if (store) markers = ProjectScanner::markerDirs(UnusedIndex(*store), scanId, env.homeDirectory);
        return ProjectBuildRecheck(env).check(requests, markers);
    };
    environment.now = [] { return std::chrono::system_clock::now(); };
    return environment;
}

// One way only: nothing sets the value back, so each run needs its own flag.
void ProjectsModel::CancelFlag::set() {
    const std::lock_guard guard(lock_);
    value_ = true;
}

bool ProjectsModel::CancelFlag::isSet() const {
    const std::lock_guard guard(lock_);
    // Either source stops the run: a later refresh through value_, or the application's quit
    // through the linked token.
    return value_ || quit_.stopped();
}

ProjectsModel::ProjectsModel(QObject* parent) : ProjectsModel(Environment::system(), parent) {}

ProjectsModel::ProjectsModel(Environment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)) {}

ProjectsModel& ProjectsModel::shared() {
    static ProjectsModel* model = new ProjectsModel();  // lives as long as the process
    return *model;
}

void ProjectsModel::setScanId(std::optional<std::string> value) {
    // Comparing before the move is what keeps this silent on an equal value; the other guarded
    // setters below follow the same pattern.
    if (scanId_ == value) return;
    scanId_ = std::move(value);
    Q_EMIT scanIdChanged();
}

void ProjectsModel::setRecords(Records value) {
    if (records_ == value) return;
    records_ = std::move(value);
    Q_EMIT recordsChanged();
}

void ProjectsModel::setIsChecking(bool value) {
    if (isChecking_ == value) return;
    isChecking_ = value;
    Q_EMIT isCheckingChanged();
}

void ProjectsModel::setTruncated(bool value) {
    if (truncated_ == value) return;
    truncated_ = value;
    Q_EMIT truncatedChanged();
}

void ProjectsModel::setGitMissing(bool value) {
    if (gitMissing_ == value) return;
    gitMissing_ = value;
    Q_EMIT gitMissingChanged();
}

void ProjectsModel::setCheckedAt(std::optional<std::chrono::system_clock::time_point> value) {
    if (checkedAt_ == value) return;
    checkedAt_ = value;
    Q_EMIT checkedAtChanged();
}

void ProjectsModel::setLeftOut(std::vector<ProjectBuildRecheck::Refusal> value) {
    if (leftOut_ == value) return;
    leftOut_ = std::move(value);
    Q_EMIT leftOutChanged();
}

void ProjectsModel::setIsPlanning(bool value) {
    if (isPlanning_ == value) return;
    isPlanning_ = value;
    Q_EMIT isPlanningChanged();
}

// Replaces without comparing, so listeners are told even when the selection is equal. The summary
// is left as it was.
void ProjectsModel::setSelection(ProjectSelection value) {
    selection_ = std::move(value);
    Q_EMIT selectionChanged();
}

void ProjectsModel::setExpanded(std::set<std::string> value) {
    expanded_ = std::move(value);
    Q_EMIT expandedChanged();
}

void ProjectsModel::setQuery(std::string value) {
    if (query_ == value) return;
    query_ = std::move(value);
    Q_EMIT queryChanged();
}

void ProjectsModel::setSort(ProjectSort value) {
    if (sort_ == value) return;
    sort_ = value;
    Q_EMIT sortChanged();
}

void ProjectsModel::setSummary(ProjectSelection::Summary value) {
    if (summary_ == value) return;
    summary_ = value;
    Q_EMIT summaryChanged();
}

std::optional<double> ProjectsModel::progress() const {
    // The empty test also keeps the division below from having a zero divisor. With 3 of 4 records
    // ready the result is 0.75.
    if (!isChecking_ || records_.empty()) return std::nullopt;
    const auto ready = std::count_if(records_.begin(), records_.end(), [](const ProjectRecord& record) {
        return record.phase == ProjectRecord::Phase::ready;
    });
    return static_cast<double>(ready) / static_cast<double>(records_.size());
}

ProjectsModel::Records ProjectsModel::rows() const {
    return ProjectCatalog::rows(records_, query_, sort_);
}

void ProjectsModel::toggle(const ProjectRecord& record) {
    // Edits the member in place, so setSelection() and its signal are bypassed and the signal is
    // sent by hand.
    selection_.toggle(record);
    Q_EMIT selectionChanged();
    updateSummary();
}

void ProjectsModel::toggleExpanded(const std::string& root) {
    auto expanded = expanded_;
    // erase() returns how many entries it removed; 0 means the row was closed, so it is opened.
    if (!expanded.erase(root)) expanded.insert(root);
    setExpanded(std::move(expanded));
}

void ProjectsModel::updateSummary() {
    setSummary(selection_.summary(records_));
}

// Can be called freely, as it starts a check only when the scan or index revision differs from the
// last run's, or when that run left neither a check going nor a finish time. While a workflow runs
// it does nothing.
void ProjectsModel::loadIfNeeded(VelmoraAppState& state) {
    const auto& current = state.currentScanId();
    if (!current || state.workflow().isRunning()) return;
    if (scanId_ == current && revision_ == state.indexRevision() && (isChecking_ || checkedAt_)) return;
    refresh(state);
}

void ProjectsModel::refresh(VelmoraAppState& state) {
    const auto current = state.currentScanId();
    if (!current) return;
    // Asks the old workers to stop, but they may already have queued results. The new generation
    // number is what makes apply() and finish() ignore those.
    cancel_->set();
    const std::int64_t run = ++generation_;
    const bool otherScan = scanId_ != current;
    // Another scan's rows and open panels mean nothing here, so they go at once. On the same scan
    // the old rows stay visible until the new run sends its first list.
    if (otherScan) {
        setRecords({});
        setExpanded({});
    }
    // A new index revision drops the selection even on the same scan. The comparison must come
    // before revision_ is updated below.
    if (otherScan || revision_ != state.indexRevision()) setSelection({});
    setScanId(current);
    revision_ = state.indexRevision();
    setIsChecking(true);
    setCheckedAt(std::nullopt);
    setLeftOut({});
    // A fresh flag, not a reset one: the old workers still hold the old flag and must go on seeing
    // it set. Shared ownership keeps it valid for them after cancel_ moves on.
    auto cancel = std::make_shared<CancelFlag>(state.quitToken());
    cancel_ = cancel;

    // Each partial list comes from a scanner worker and is applied on the
    // main thread only while this run is the current one and still checking.
    QPointer<ProjectsModel> guard(this);
    // Captures a guarded pointer and the run number, since the queued call may execute after the
    // model is gone or a newer run has begun.
    Update onUpdate = [guard, run](const Records& records) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, run, records] {
                // The generation alone would not stop a partial list that arrives after finish(),
                // because the run number is still current then. The checking flag does, so the
                // final records are not overwritten by older ones.
                if (!guard || !guard->isChecking_) return;
                guard->apply(records, run);
            },
            Qt::QueuedConnection);
    };
    // Everything the worker needs is copied in, so it does not read the model's fields and a later
    // setEnvironment() leaves this run unaffected.
    auto work = [check = environment_.check, store = state.sharedStore(), scanId = *current,
                 home = state.home(), cancel, onUpdate = std::move(onUpdate)] {
        return check(
            store, scanId, home, [cancel] { return cancel->isSet(); }, onUpdate);
    };
    runDetached(
        state.pool() != nullptr ? state.pool() : QThreadPool::globalInstance(), this, std::move(work),
        [this, run](DetachedResult<ProjectScanner::Report> report) {
            // A check that threw ends with the records it had sent.
            finish(report.ok() ? std::move(*report) : ProjectScanner::Report{records_, false, false, true},
                   run);
        });
}

void ProjectsModel::apply(Records records, std::int64_t run) {
    if (run != generation_) return;
    setRecords(std::move(records));
    // Prunes against the records just stored, so it has to follow setRecords(). Pruning happens in
    // place, hence the signal here and the new summary after it.
    selection_.prune(records_);
    Q_EMIT selectionChanged();
    updateSummary();
}

void ProjectsModel::finish(ProjectScanner::Report report, std::int64_t run) {
    if (run != generation_) return;
    // The records are stored before checking ends. Otherwise a first check would briefly show the
    // page no records and no check running, which it presents as an empty result.
    apply(std::move(report.records), run);
    setTruncated(report.truncated);
    setGitMissing(report.gitMissing);
    setIsChecking(false);
    setCheckedAt(environment_.now ? environment_.now() : std::chrono::system_clock::now());
}

void ProjectsModel::review(VelmoraAppState& state) {
    auto requests = selection_.planRequests(records_);
    // One review at a time; with nothing to request, the planning state is not entered.
    if (requests.empty() || isPlanning_) return;
    setIsPlanning(true);

    // Every folder of every record: the larger size and the first label win.
    std::map<std::string, std::int64_t> sizes;
    std::map<std::string, std::string> labels;
    for (const auto& record : records_) {
        for (const auto& folder : record.folders) {
            // emplace() leaves an existing entry alone and returns it, so a path listed with 10
            // and then 30 bytes ends with 30.
            auto [size, added] = sizes.emplace(folder.path, folder.bytes);
            if (!added) size->second = std::max(size->second, folder.bytes);
            // The relative folder and the project's name make the label: "build" under a record
            // named app gives "build in app".
            labels.emplace(folder.path, folder.relative(record.root) + " in " + record.name());
        }
    }
    const std::string scanId = state.currentScanId().value_or(std::string());
    auto work = [recheck = environment_.recheck, store = state.sharedStore(), scanId, home = state.home(),
                 requests] { return recheck(store, scanId, home, requests); };
    // The application state may be destroyed while the re-check runs, so it is held by a guarded
    // pointer and tested before use.
    QPointer<VelmoraAppState> target(&state);
    runDetached(state.pool() != nullptr ? state.pool() : QThreadPool::globalInstance(), this, std::move(work),
                [this, target, requests, sizes = std::move(sizes),
                 labels = std::move(labels)](DetachedResult<ProjectBuildRecheck::Result> result) {
                    if (!result.ok()) {
                        setIsPlanning(false);
                        // Nothing was checked, so nothing may be planned.
                        std::vector<ProjectBuildRecheck::Refusal> refused;
                        for (const auto& request : requests)
                            refused.push_back({request.folder, result.error()});
                        setLeftOut(std::move(refused));
                        return;
                    }
                    // Refused folders are published even if others were approved; the plan below
                    // is built from the approved ones alone.
                    setLeftOut(result->refused);
                    if (!target) {
                        setIsPlanning(false);
                        return;
                    }
                    // Still planning until the plan of the approved folders arrives.
                    QPointer<ProjectsModel> self(this);
                    PlanReviews::of(*target).review(
                        [approved = result->approved, sizes, labels](const AppPlanBuilder& plans) {
                            return plans.planForProjectFolders(approved, sizes, labels);
                        },
                        [self](PlanReviews::Answer) {
                            if (self) self->setIsPlanning(false);
                        });
                });
}

}  // namespace velmora
