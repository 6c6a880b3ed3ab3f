// The Projects page's shared model, kept for the life of the process so that
// a check outlives its page: the git repositories of the current scan, found
// and checked on the worker pool and published while their build folders are
// sized and git is asked; the page's filter, order, open rows and selection;
// and the review that checks the picked build folders again right before
// they become one plan. The sidebar's badge reads `scanId` and `records`
// whether or not the page is shown. Main thread only; edits of `selection`
// and `expanded` always notify, every other field only on a real change.
// What a check sends back is applied only while it is the current run.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <QObject>

#include "Projects/ProjectBuildRecheck.hpp"
#include "Projects/ProjectRecord.hpp"
#include "Projects/ProjectScanner.hpp"
#include "Projects/ProjectSelection.hpp"
#include "Projects/ProjectSort.hpp"
#include "State/LinkedStop.hpp"

namespace velmora {

class IndexStore;
class VelmoraAppState;

class ProjectsModel : public QObject {
    Q_OBJECT

public:
    using Records = std::vector<ProjectRecord>;
    using Update = std::function<void(const Records&)>;
    // The check of one scan: runs on a worker, calls `onUpdate` from any
    // thread with whole record lists, stops soon once `isCancelled` answers.
    using Check = std::function<ProjectScanner::Report(const std::shared_ptr<IndexStore>&, const std::string& scanId,
                                                       const std::string& home,
                                                       const std::function<bool()>& isCancelled,
                                                       const Update& onUpdate)>;
    // The re-check of the picked folders right before planning, on a worker.
    using Recheck = std::function<ProjectBuildRecheck::Result(
        const std::shared_ptr<IndexStore>&, const std::string& scanId, const std::string& home,
        const std::vector<ProjectBuildRecheck::Request>&)>;

    struct Environment {
        Check check;
        Recheck recheck;
        std::function<std::chrono::system_clock::time_point()> now;
        // The live ones: the project scanner and the build-folder re-check
        // over the index, with the unused-detection environment that reads
        // no usage history, and the system clock.
        static Environment system();
    };

    // The one check's stop: set by the next refresh, read by the workers
    // under its lock. The application's quit sets it too.
    class CancelFlag {
    public:
        explicit CancelFlag(std::stop_token quit = {}) : quit_(std::move(quit)) {}
        void set();
        bool isSet() const;

    private:
        mutable std::mutex lock_;
        bool value_ = false;
        LinkedStop quit_;
    };

    explicit ProjectsModel(QObject* parent = nullptr);
    explicit ProjectsModel(Environment environment, QObject* parent = nullptr);
    static ProjectsModel& shared();
    void setEnvironment(Environment environment) { environment_ = std::move(environment); }

    const Records& records() const { return records_; }
    const std::optional<std::string>& scanId() const { return scanId_; }
    bool isChecking() const { return isChecking_; }
    bool truncated() const { return truncated_; }
    bool gitMissing() const { return gitMissing_; }
    const std::optional<std::chrono::system_clock::time_point>& checkedAt() const { return checkedAt_; }
    const std::vector<ProjectBuildRecheck::Refusal>& leftOut() const { return leftOut_; }
    bool isPlanning() const { return isPlanning_; }
    const ProjectSelection& selection() const { return selection_; }
    const std::set<std::string>& expanded() const { return expanded_; }
    const std::string& query() const { return query_; }
    ProjectSort sort() const { return sort_; }
    const ProjectSelection::Summary& summary() const { return summary_; }

    // The fraction of records that are ready, while a check of some runs.
    std::optional<double> progress() const;
    // The listed records: filtered by the query, in the chosen order.
    Records rows() const;

    void loadIfNeeded(VelmoraAppState& state);
    void refresh(VelmoraAppState& state);
    void toggle(const ProjectRecord& record);
    void toggleExpanded(const std::string& root);
    // The page's own edits (select idle, select all, clear); always notified.
    // Follow each by updateSummary().
    void setSelection(ProjectSelection value);
    void updateSummary();
    void setQuery(std::string value);
    void setSort(ProjectSort value);
    void setLeftOut(std::vector<ProjectBuildRecheck::Refusal> value);
    void review(VelmoraAppState& state);

    // The shell's least, kept for the badge's tests.
    void setScanId(std::optional<std::string> value);
    void setRecords(Records value);

Q_SIGNALS:
    void recordsChanged();
    void scanIdChanged();
    void isCheckingChanged();
    void truncatedChanged();
    void gitMissingChanged();
    void checkedAtChanged();
    void leftOutChanged();
    void isPlanningChanged();
    void selectionChanged();
    void expandedChanged();
    void queryChanged();
    void sortChanged();
    void summaryChanged();

private:
    void apply(Records records, std::int64_t run);
    void finish(ProjectScanner::Report report, std::int64_t run);
    void setIsChecking(bool value);
    void setTruncated(bool value);
    void setGitMissing(bool value);
    void setCheckedAt(std::optional<std::chrono::system_clock::time_point> value);
    void setIsPlanning(bool value);
    void setSummary(ProjectSelection::Summary value);
    void setExpanded(std::set<std::string> value);

    Environment environment_;
    Records records_;
    std::optional<std::string> scanId_;
    bool isChecking_ = false;
    bool truncated_ = false;
    bool gitMissing_ = false;
    std::optional<std::chrono::system_clock::time_point> checkedAt_;
    std::vector<ProjectBuildRecheck::Refusal> leftOut_;
    bool isPlanning_ = false;
    ProjectSelection selection_;
    std::set<std::string> expanded_;
    std::string query_;
    ProjectSort sort_;
    ProjectSelection::Summary summary_;
    std::shared_ptr<CancelFlag> cancel_ = std::make_shared<CancelFlag>();
    std::int64_t generation_ = 0;
    std::optional<std::int64_t> revision_;
};

}  // namespace velmora
