// The state behind the Large Files page: the filter, the current scan's
// largest files that match it (at most 500, largest first), whether a load
// runs, its progress and failure, how many rows the list shows, the picked
// rows and the picks the last plan left out. A load runs the index's
// large-file query on a worker pool and streams its partial lists in; every
// load and every cancel raises the generation, and a report or result of an
// older generation is dropped. A load whose key (scan, index revision,
// filter) is unchanged does nothing unless forced. Main thread only; the
// query's reports hop to the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "LargeFiles/LargeFileRow.hpp"
#include "LargeFiles/LargeFilesFilter.hpp"
#include "LargeFiles/LargeFilesPlan.hpp"
#include "LargeFiles/LargeFilesQuery.hpp"
#include "LargeFiles/LargeFilesSelection.hpp"

class QThreadPool;

namespace velmora {

class IndexStore;
class VelmoraAppState;

class LargeFilesModel : public QObject {
    Q_OBJECT
    // Created in QML only by tests, which give a page a model of its own.
    QML_ELEMENT

public:
    // The index read, on a worker; tests script it.
    using Query = std::function<std::vector<LargeFileRow>(IndexStore&, const std::string& scanId,
                                                          const LargeFilesFilter&, std::int64_t limit,
                                                          const LargeFilesQuery::Options&)>;

    // `home`: the folder the query's exclusion rule reads (the current user's when empty).
    explicit LargeFilesModel(Query query = {}, std::string home = {}, QObject* parent = nullptr);
    // Stops a running load: nothing is left to take its answer.
    ~LargeFilesModel() override;

    // The one model of the application's run, so the page keeps its list between visits.
    static LargeFilesModel& shared();
    // LargeFilesQuery::largeFiles with the home folder, the time of the call and the system calendar.
    static Query indexQuery(std::string home);

    // Starts a load of the filter's rows, or does nothing when the same key
    // was loaded (or is loading) and `force` is false.
    void load(QThreadPool* pool, std::shared_ptr<IndexStore> store, const std::string& scanId,
              std::optional<std::int64_t> expected, std::int64_t revision, bool force);
    // A hundred more rows shown, never more than there are.
    void showMore();
    // Stops a running load; rows and fraction stay as they are, the next request loads again.
    void cancel();
    // Picks or unpicks a row, and forgets the last plan's refusals.
    void toggle(const std::string& path);
    void clearSelection();
    // Plans the picked rows as one reclaim plan on the state's worker pool
    // (it reads the index); on the main thread the picks it left out land in
    // `skipped` and `then` gets the plan (none when nothing could be
    // planned), only while the state lives. A plan whose picks or scan
    // changed meanwhile, or that a newer plan overtook, is dropped: `then`
    // is not called.
    void plan(VelmoraAppState& state, std::function<void(std::optional<ReclaimPlan>)> then);
    // The same planning for the picks as they stand, without a review: its
    // refusals land in `skipped`, so that picks the plan would leave out
    // alone are known before "Review & reclaim" is pressed.
    void check(VelmoraAppState& state);

    LargeFilesFilter filter = LargeFilesFilter::defaultFilter();
    // A new filter, told only when it differs (the page then loads it).
    void setFilter(const LargeFilesFilter& value);
    const std::vector<LargeFileRow>& rows() const { return rows_; }
    bool isLoading() const { return isLoading_; }
    const std::optional<double>& fraction() const { return fraction_; }
    bool failed() const { return failed_; }
    std::int64_t visibleCount() const { return visibleCount_; }
    const LargeFilesSelection& selection() const { return selection_; }
    const std::vector<LargeFilesPlan::Refusal>& skipped() const { return skipped_; }
    const std::optional<std::string>& loadedKey() const { return loadedKey_; }

    // The key of a load: scan, revision, the scan's listed record count and
    // every field of the filter. A scan's rows land after it became current
    // (a rescan's id is shown while it runs): the count tells the loads apart.
    static std::string loadKey(const std::string& scanId, std::int64_t revision,
                               const LargeFilesFilter& filter,
                               std::optional<std::int64_t> expected = std::nullopt);

Q_SIGNALS:
    void changed();

private:
    // Plans the picks; on the main thread stores the refusals and hands the
    // plan on, unless the picks changed meanwhile.
    void judge(VelmoraAppState& state, std::function<void(LargeFilesPlan)> then);
    void apply(const StreamProgress<std::vector<LargeFileRow>>& progress, std::uint64_t generation);
    void finish(std::optional<std::vector<LargeFileRow>> rows, std::uint64_t generation);

    Query query_;
    std::string home_;
    std::vector<LargeFileRow> rows_;
    bool isLoading_ = false;
    std::optional<double> fraction_;
    bool failed_ = false;
    std::int64_t visibleCount_ = 100;
    LargeFilesSelection selection_;
    std::vector<LargeFilesPlan::Refusal> skipped_;
    std::shared_ptr<std::stop_source> stop_;
    std::uint64_t generation_ = 0;
    // Raised by every plan asked for and every change of the picks.
    std::uint64_t planGeneration_ = 0;
    std::optional<std::string> loadedKey_;
};

}  // namespace velmora
