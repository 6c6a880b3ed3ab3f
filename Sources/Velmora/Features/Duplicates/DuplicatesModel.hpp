// The Duplicates page's shared model, kept for the life of the process so
// that a search outlives its page: the search of the current scan (run on the
// worker pool, stopped on request or at quit), its result, the copy the user
// keeps and the mode per group, the selected and the opened groups, the files
// the last plan left out, and the plans the page hands to the reclaim review.
// The sidebar's badge reads `scanId`, `result` and `choices` whether or not
// the page is shown. Main thread only; every field notifies only on a real
// change. Only the search work and the re-check run off the main thread, and
// what they send back is applied only while no newer search started.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QObject>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateLeftover.hpp"
#include "Duplicates/DuplicatePlan.hpp"
#include "Duplicates/DuplicateSearchProgress.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "Features/Duplicates/DuplicateStays.hpp"
#include "Features/Duplicates/DuplicatesEnvironment.hpp"
#include "State/LinkedStop.hpp"

namespace velmora {

class IndexStore;

class DuplicatesModel : public QObject {
    Q_OBJECT

public:
    struct Phase {
        enum class Kind { idle, searching, done, stopped, failed };
        Kind kind = Kind::idle;
        std::optional<DuplicateSearchProgress> progress;  // searching only; none until the first report

        static Phase searching(std::optional<DuplicateSearchProgress> progress = std::nullopt) {
            return {Kind::searching, progress};
        }
        bool isSearching() const { return kind == Kind::searching; }
        bool operator==(const Phase&) const = default;
    };

    struct Summary {
        std::int64_t groups = 0;  // selected groups of the result
        std::int64_t files = 0;   // files the plan would act on
        std::int64_t bytes = 0;   // what those groups free
        bool operator==(const Summary&) const = default;
    };

    // The one search's stop: set by the model, read by the search work. Quit
    // sets it too. The candidate query stops on its token.
    class CancelFlag {
    public:
        explicit CancelFlag(std::stop_token quit) : stop_(std::move(quit)) {}
        void set();
        bool isSet() const;
        std::stop_token token() const { return stop_.token(); }

    private:
        mutable std::mutex lock_;
        bool value_ = false;
        LinkedStop stop_;
    };

    explicit DuplicatesModel(QObject* parent = nullptr);
    explicit DuplicatesModel(DuplicatesEnvironment environment, QObject* parent = nullptr);
    static DuplicatesModel& shared();

    // The shared model takes the application's pool, quit and home once the
    // state exists; until then it searches on the global pool.
    void setEnvironment(DuplicatesEnvironment environment) { environment_ = std::move(environment); }

    const Phase& phase() const { return phase_; }
    const std::optional<std::string>& scanId() const { return scanId_; }
    const std::optional<DuplicateSearchResult>& result() const { return result_; }
    // The user's choice per group id; a group without one keeps its default.
    const std::map<std::string, DuplicateChoice>& choices() const { return choices_; }
    const std::set<std::string>& selection() const { return selection_; }
    void setSelection(std::set<std::string> value);
    const std::set<std::string>& expanded() const { return expanded_; }
    const std::vector<DuplicatePlan::Refusal>& skipped() const { return skipped_; }
    // The last review left out every copy it would have removed: nothing is
    // left to review until the picks change.
    bool nothingPlanned() const { return nothingPlanned_; }
    void setSkipped(std::vector<DuplicatePlan::Refusal> value);

    // Starts a search of the scan on the pool unless one is not due: never
    // while a cleanup is busy; unforced, never again for the model's own scan
    // once it has a result, searches, was stopped or failed.
    void searchIfNeeded(std::shared_ptr<IndexStore> store, const std::string& scanId, bool force);
    void stop();
    // Brings the result up to date with the disk after a cleanup, an undo or
    // a put-back (on the pool), from the result as the search found it: a
    // group whose copies came back is listed again. A copy that came apart
    // asks for a forced search instead.
    void revalidate(std::shared_ptr<IndexStore> store);

    DuplicateChoice choice(const DuplicateGroup& group) const;
    void setKeep(const std::string& keep, const DuplicateGroup& group);
    void setMode(DuplicateMode mode, const DuplicateGroup& group);
    // The group may be replaced by clones of that copy: it is eligible, the
    // path is one of its copies, and every file lies on that copy's device.
    static bool cloneAllowed(const DuplicateGroup& group, const std::string& keep);

    void toggle(const DuplicateGroup& group);
    void toggleExpanded(const std::string& groupId);
    bool allSelected() const;
    void toggleAll();
    // The selected groups; the files that stay are not counted.
    Summary summary() const;
    // What the figures leave out as staying: the page sets it from the home
    // and the protection list (choicesChanged follows a change).
    const DuplicateStays& stays() const { return stays_; }
    void setStays(DuplicateStays value);

    // The plan of the selected groups; the refused files go to `skipped`.
    // None without a scan or when every file was refused. `gate` is the
    // application's (VelmoraAppState::neverReclaimedRules).
    std::optional<ReclaimPlan> plan(const std::optional<std::string>& scanId,
                                    const NeverReclaimedPaths& gate);
    // A one-item plan that resolves an unfinished swap; none without a scan.
    std::optional<ReclaimPlan> plan(const DuplicateLeftover& leftover, const std::optional<std::string>& scanId) const;

    // The newest reclaim of the history this result was searched after or
    // re-checked for, so a cleanup that ended while the page was away is
    // still re-checked when it is shown again.
    const std::optional<std::int64_t>& historyMark() const { return historyMark_; }
    void setHistoryMark(std::optional<std::int64_t> mark) { historyMark_ = mark; }
    // The same for the index revision (an undo or a put-back changes the
    // index without a new reclaim in the history).
    const std::optional<std::int64_t>& indexMark() const { return indexMark_; }
    void setIndexMark(std::optional<std::int64_t> mark) { indexMark_ = mark; }
    // Raised by every search start and stop.
    std::int64_t generation() const { return generation_; }

    // The shell's least, kept for the badge's tests.
    void setScanId(std::optional<std::string> value);
    void setResult(std::optional<DuplicateSearchResult> value);
    void setChoices(std::map<std::string, DuplicateChoice> value);
    void choose(const std::string& groupId, DuplicateChoice choice);

Q_SIGNALS:
    void phaseChanged();
    void scanIdChanged();
    void resultChanged();
    void choicesChanged();
    void selectionChanged();
    void expandedChanged();
    void skippedChanged();

private:
    using Outcome = std::optional<DuplicateSearchResult>;

    void setPhase(Phase value);
    void setExpanded(std::set<std::string> value);
    void applyOutcome(std::int64_t generation, const std::shared_ptr<CancelFlag>& cancel, bool ok, Outcome outcome);
    void applyRevalidation(DuplicateSearchResult::Revalidation revalidation, const std::shared_ptr<IndexStore>& store);
    // Keeps of selection and choices only the groups the result holds.
    void pruneTo(const DuplicateSearchResult& result);

    DuplicatesEnvironment environment_;
    DuplicateStays stays_;
    Phase phase_;
    std::optional<DuplicateSearchResult> result_;
    std::optional<std::string> scanId_;
    std::map<std::string, DuplicateChoice> choices_;
    std::set<std::string> selection_;
    std::set<std::string> expanded_;
    std::vector<DuplicatePlan::Refusal> skipped_;
    bool nothingPlanned_ = false;
    std::shared_ptr<CancelFlag> cancel_;
    std::int64_t generation_ = 0;
    // Raised whenever the result is replaced, so a re-check of an older one is dropped.
    std::int64_t resultRevision_ = 0;
    std::optional<std::int64_t> historyMark_;
    std::optional<std::int64_t> indexMark_;
    // The result as the last search of the scan found it.
    std::optional<DuplicateSearchResult> searched_;
};

}  // namespace velmora
