// The one filter search of the process: which chips are in force, the index
// search that runs on them off the GUI thread (only the latest run lands),
// paging 25 rows at a time, the user's picks and the reclaim plan they make,
// and, only when the user asks, the gap-filler's extra chips. Created on
// first use and kept for the life of the process, so a search survives
// leaving the Ask page; QML reaches the same object.
//
// Threading: GUI thread only. The search and the gap fill run on the pool;
// their pool work captures values and the shared store, never this model,
// and stops on its own stop or on the application's quit. Each field
// notifies only when the value written differs from the stored one.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QThreadPool>

#include "Action/ReclaimPlan.hpp"
#include "Ask/AskFilterChip.hpp"
#include "Ask/AskFilterCriteria.hpp"
#include "Ask/AskFilterParse.hpp"
#include "Ask/AskFilterResult.hpp"
#include "DateRange/FileDateField.hpp"
#include "Features/Ask/AskFilterGuessing.hpp"
#include "LargeFiles/LargeFileRow.hpp"
#include "LargeFiles/LargeFilesPlan.hpp"
#include "LargeFiles/LargeFilesSelection.hpp"
#include "Model/Date.hpp"
#include "State/LinkedStop.hpp"

class QQmlEngine;
class QJSEngine;

namespace velmora {

class IndexStore;
class VelmoraAppState;

// What the model reads of the world.
struct AskFiltersServices {
    using Search = std::function<AskFilterResult(IndexStore&, const std::string& scanId,
                                                 const AskFilterCriteria& criteria, std::stop_token stop)>;

    // The pool the search and the gap fill run on (the application's, which quitting drains).
    QThreadPool* pool = nullptr;
    // One filter search; runs off the GUI thread and may throw.
    Search search;
    // What fills the gaps of a question.
    std::shared_ptr<const AskFilterGuessing> guessing;
    // Now, for the gap filler and its chips.
    std::function<Date()> now;
    // The application's quit: running work stops on it.
    std::stop_token quit;
    // Whether a desktop search records when files were opened (none on Linux).
    bool desktopSearch = false;

    // The index's filter search (200 rows, 300 opened checks, the home folder,
    // desktop search that knows no path) and the on-device gap-filler.
    static AskFiltersServices system(QThreadPool* pool = nullptr);
};

class AskFiltersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int pageSize = 25;
    static constexpr const char* noFilterFound = "Apple Intelligence found no filter in these words.";

    explicit AskFiltersModel(AskFiltersServices services, QObject* parent = nullptr);
    ~AskFiltersModel() override;

    static AskFiltersModel& shared();
    // QML's singleton is the shared model, owned by C++.
    static AskFiltersModel* create(QQmlEngine* engine, QJSEngine* script);
    // The application hands the shared model its pool and its quit at start.
    void setPool(QThreadPool* pool) { services_.pool = pool; }
    void setQuitToken(std::stop_token quit) { services_.quit = std::move(quit); }

    // Fields.
    const std::optional<AskFilterParse>& parse() const { return parse_; }
    const std::set<std::string>& removed() const { return removed_; }
    const std::vector<AskFilterChip>& aiChips() const { return aiChips_; }
    const std::optional<AskFilterResult>& result() const { return result_; }
    bool isLoading() const { return isLoading_; }
    bool failed() const { return failed_; }
    bool aiRunning() const { return aiRunning_; }
    const std::optional<std::string>& aiError() const { return aiError_; }
    int visibleCount() const { return visibleCount_; }
    const LargeFilesSelection& selection() const { return selection_; }
    const std::vector<LargeFilesPlan::Refusal>& skipped() const { return skipped_; }
    std::uint64_t generation() const { return generation_; }
    bool stopped() const { return stopped_; }

    // Derived on every read.
    // The parse's chips not removed (an implicit chip left out where a model
    // chip fills its slot), then the model chips not removed.
    std::vector<AskFilterChip> activeChips() const;
    std::vector<LargeFileRow> rows() const;
    // The first row's bytes (the largest), or 0.
    std::int64_t maxBytes() const;
    // `modified` once an active chip is a modified date, else `added`.
    FileDateField dateField() const;
    bool hasOpenedChip() const;
    bool desktopSearch() const { return services_.desktopSearch; }
    struct Opened {
        std::optional<Date> date;
        bool never = false;
        bool operator==(const Opened&) const = default;
    };
    // With an opened chip in force, the last-opened facts of the row at the path.
    std::optional<Opened> lastOpened(const std::string& path) const;

    // Operations; the store and scan are the state's index and current scan.
    void start(AskFilterParse parse, std::shared_ptr<IndexStore> store, std::string scanId);
    void run(std::shared_ptr<IndexStore> store, std::string scanId);
    void remove(const AskFilterChip& chip, std::shared_ptr<IndexStore> store, std::string scanId);
    void clear();
    // While a search runs: abandons it and drops the shown result.
    void cancel();
    // While a search runs: cancel(), and the search counts as stopped.
    void stop();
    void fillGaps(std::shared_ptr<IndexStore> store, std::string scanId);
    // A row picked or unpicked (list-only kinds cannot be picked); the
    // refusals of the last plan go.
    void toggle(const std::string& path);
    void clearSelection();
    void showMore();
    // The plan of the picked rows through the Large Files planner, built on
    // the state's worker pool; on the main thread its refusals go to
    // `skipped` and `then` gets the plan (none without a scan or an accepted
    // pick), only while the state lives. A plan whose picks or scan changed
    // meanwhile, or that a newer plan overtook, is dropped.
    void plan(VelmoraAppState& state, std::function<void(std::optional<ReclaimPlan>)> then);

Q_SIGNALS:
    void parseChanged();
    void removedChanged();
    void aiChipsChanged();
    void resultChanged();
    void isLoadingChanged();
    void failedChanged();
    void aiRunningChanged();
    void aiErrorChanged();
    void visibleCountChanged();
    void selectionChanged();
    void skippedChanged();
    void generationChanged();
    void stoppedChanged();

private:
    void setParse(std::optional<AskFilterParse> value);
    void setRemoved(std::set<std::string> value);
    void setAiChips(std::vector<AskFilterChip> value);
    void setResult(std::optional<AskFilterResult> value);
    void setIsLoading(bool value);
    void setFailed(bool value);
    void setAiRunning(bool value);
    void setAiError(std::optional<std::string> value);
    void setVisibleCount(int value);
    void setSelection(LargeFilesSelection value);
    void setSkipped(std::vector<LargeFilesPlan::Refusal> value);
    void setStopped(bool value);
    void advanceGeneration();
    void cancelSearch();
    void cancelGapFill();

    AskFiltersServices services_;
    std::optional<AskFilterParse> parse_;
    std::set<std::string> removed_;
    std::vector<AskFilterChip> aiChips_;
    std::optional<AskFilterResult> result_;
    bool isLoading_ = false;
    bool failed_ = false;
    bool aiRunning_ = false;
    std::optional<std::string> aiError_;
    int visibleCount_ = pageSize;
    LargeFilesSelection selection_;
    std::vector<LargeFilesPlan::Refusal> skipped_;
    std::uint64_t generation_ = 0;
    // Raised by every plan asked for and every change of the picks.
    std::uint64_t planGeneration_ = 0;
    bool stopped_ = false;
    std::shared_ptr<LinkedStop> search_;
    std::shared_ptr<LinkedStop> gapFill_;
};

}  // namespace velmora
