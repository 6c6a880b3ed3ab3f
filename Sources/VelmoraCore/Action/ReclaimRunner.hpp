// Runs a reviewed reclaim plan end to end for the application: takes the
// index's reclaim lock (one run at a time per index, across processes:
// ReclaimRunLock), settles what runs killed before their end left
// (KilledRuns), registers the reclaim with the index activity registry,
// re-reads the protection list and re-checks which items still exist right
// before the run, executes the rest
// through the action engine (which asks the never-reclaimed rules again right
// before each item, also for retries and reviewed runs), and turns the result into one status per item
// with the index edits still to apply. The index update measures what tool
// commands left and patches the index; retry runs the retriable failures
// again and undo moves trashed items back with their index rows.
//
// A runner holds no state between calls apart from walks that ran over their
// time budget, which it joins when it goes away. Per-item errors never stop a
// run; updateIndex() never throws, and undo() only when the lock is held.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "Action/ActionEngine.hpp"
#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimUndoResult.hpp"
#include "Action/UndoLogStore.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/Logger.hpp"
#include "Model/ReclaimMode.hpp"
#include "Model/ScanRecord.hpp"
#include "Protection/ProtectionList.hpp"
#include "Trash/TrashClient.hpp"

namespace velmora {

class ReclaimRunner {
public:
    // A fresh walk of one folder: its canonical path and the records of what
    // is there now, for the given scan.
    struct Walked {
        std::string canonicalPath;
        std::vector<ScanRecord> records;
    };
    // (scan id, item URL, stop) -> the walk, or nothing when it failed. Must not throw.
    using Walk = std::function<std::optional<Walked>(const std::string& scanId, const std::string& url,
                                                     std::stop_token stop)>;
    using FileExists = std::function<bool(const std::string& path)>;
    using ProtectionReader = std::function<ProtectionList()>;

    static constexpr double defaultMeasureBudget = 20;

    struct Options {
        Walk walk;  // empty: the default walk
        double measureBudget = defaultMeasureBudget;
        FileExists fileExists;                   // empty: ReclaimPlan::entryExists
        ProtectionReader protection;             // empty: protection.json beside the index, read for planning
        IndexActivity::Pause pause;              // the wait between token attempts; empty: a real pause
        ActionEngine::Clock now;                 // empty: the system clock
        std::function<std::string()> newPlanId;  // ids of retry plans; empty: random UUIDs
        // Asked right before each item runs (execute, retry and reviewed
        // runs alike); empty: the never-reclaimed rules of the home folder
        // and this index (NeverReclaimedPaths::forStore).
        ActionEngine::Refusal neverReclaimed;
        Logger* log = nullptr;  // empty: Logger::scan()
        // The mode the engine runs and records; `execute` must remove the
        // same way (the clean-command executor set to this mode).
        ReclaimMode mode = ReclaimMode::trash;
        // The batch `execute` stages its Trash moves in, which the engine
        // carries out (the clean-command executor given the same batch);
        // empty: every move happens at once.
        std::shared_ptr<TrashMoveBatch> trashBatch;
        // Called once a run holds the lock, with the items about to run,
        // before anything moves (execute and reviewed runs alike): what it
        // throws ends the run with nothing moved. Empty: no such check.
        std::function<void(const ReclaimPlan&)> beforeRun;
    };

    // `execute` runs one item's clean command (the clean-command executor's
    // dispatch); `trashClient` is the executor's Trash, which clone swaps are
    // put back through (the system Trash when none is given).
    ReclaimRunner(IndexStore& store, ActionEngine::StoppableExecutor execute,
                  std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog,
                  Options options);
    ReclaimRunner(IndexStore& store, ActionEngine::Executor execute, std::shared_ptr<TrashClient> trashClient,
                  std::shared_ptr<UndoLogStore> undoLog, Options options);
    // The executor of whole plan items (the production one checks each
    // item against what the scan found).
    ReclaimRunner(IndexStore& store, ActionEngine::ItemExecutor execute,
                  std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog,
                  Options options);
    ReclaimRunner(IndexStore& store, ActionEngine::Executor execute, std::shared_ptr<TrashClient> trashClient,
                  std::shared_ptr<UndoLogStore> undoLog);
    // The runner over an open index used by the application and the command
    // line: the clean-command executor with the system Trash and its
    // production services, in `mode`, the undo log in the same database, the
    // standard walk, existence test, budget and protection reader, and the
    // program's gate (NeverReclaimedPaths::forStore when none is given)
    // asked before each item and by the Trash move and the permanent
    // deletion with the real path they act on.
    static std::unique_ptr<ReclaimRunner> system(IndexStore& store, ReclaimMode mode = ReclaimMode::trash,
                                                 std::optional<NeverReclaimedPaths> gate = std::nullopt);
    ~ReclaimRunner();
    ReclaimRunner(const ReclaimRunner&) = delete;
    ReclaimRunner& operator=(const ReclaimRunner&) = delete;

    // One run without the index update: the outcome carries the pending edits
    // and measurements. While another run holds the index's reclaim lock it
    // throws ReclaimLockError and moves nothing (the lock is held until the
    // items have run). When the engine's final undo-log write fails after the
    // items ran, throws a ReclaimRunError that holds the outcome (its plan id
    // listed only when a progress row of the run was saved) and reads as the
    // write error; the registration has ended by then. A stop request ends
    // the run after the item at hand (the outcome says so and names what
    // was not run).
    ReclaimOutcome execute(const ReclaimPlan& plan, std::stop_token stop = {});
    // Measures the pending items (each within the budget), applies every
    // pending edit in one store call and empties both pending lists. A failed
    // patch sets indexError; nothing is thrown.
    ReclaimOutcome updateIndex(ReclaimOutcome outcome);
    // execute() and then updateIndex().
    ReclaimOutcome run(const ReclaimPlan& plan);
    // The plan's items run through the engine as they are, in the runner's
    // mode, and recorded in the undo log: none of execute()'s registration,
    // re-checks or statuses, for a front end that re-checked the plan itself
    // and reports the engine's result. A stop request ends the run after the
    // item at hand. Throws what the engine throws, and ReclaimLockError as
    // execute() does.
    ReclaimResult executeReviewed(const ReclaimPlan& plan, std::stop_token stop = {});

    // Runs the retriable failures again as a new plan and merges the result
    // in; the outcome unchanged when there are none. Throws what execute()
    // throws; a ReclaimRunError then holds the merged outcome.
    ReclaimOutcome executeRetry(const ReclaimOutcome& outcome);
    // executeRetry() and then updateIndex().
    ReclaimOutcome retry(const ReclaimOutcome& outcome);

    struct Undone {
        ReclaimOutcome outcome;
        ReclaimUndoResult result;
    };
    // Moves the trashed items back (never over something at their paths),
    // walks them, and writes their index rows back from the receipts, under
    // the index's reclaim lock: while another run holds it, throws
    // ReclaimLockError and puts nothing back (the outcome may be undone later).
    Undone undo(ReclaimOutcome outcome);

    // The walk runners make by default: the scan engine's walk of one folder
    // into records of the scan, with the protection list's skipped paths
    // left out. The store must outlive the walk.
    static Walk standardWalk(IndexStore& store);

    // A duplicate replaced by a clone of the kept file.
    static bool isCloneSwap(const ReclaimPlanItem& item);
    // The first non-empty line of an error text, without spaces and tabs
    // around it; the whole text when it has no such line.
    static std::string plainReason(const std::string& text);
    // The index edits of an item that is no longer at its path.
    static std::vector<ReclaimIndexEdit> removedEdits(const ReclaimPlanItem& item);
    // The index edits of a folder whose deletion stopped part-way: what it
    // deleted inside, given relative to the folder, leaves the scan (under
    // the folder's resolved path too, when that differs).
    static std::vector<ReclaimIndexEdit> partlyRemovedEdits(const ReclaimPlanItem& item,
                                                            const std::vector<std::string>& removed);
    // The path with symbolic links resolved, also when its last component no
    // longer exists.
    static std::string resolvedPath(const std::string& path);
    // The plan without later items that repeat an earlier item's path and
    // command (two selectors may reach the same row).
    static ReclaimPlan withoutRepeatedItems(const ReclaimPlan& plan);

private:
    struct Measured;

    std::shared_ptr<IndexActivity::Token> beginReclaim() const;
    // The item statuses and index edits of an engine result; the run's id in
    // planIds when it is on record.
    ReclaimOutcome outcomeOf(const ReclaimPlan& plan, const ReclaimPlan& live, const ReclaimResult& result,
                             const std::vector<ProtectedPlanItem>& newlyProtected, bool recorded) const;
    static ReclaimOutcome merged(const ReclaimOutcome& outcome, ReclaimOutcome fresh);
    std::optional<Measured> cleanedWithoutWalk(const ReclaimPlanItem& item) const;
    Measured measuredEdits(const ReclaimPlanItem& item, const std::string& scanId);
    void applyEdits(const std::vector<ReclaimIndexEdit>& edits, ReclaimOutcome& outcome);
    void keepUnfinished(std::jthread worker);

    Walk defaultWalk();
    ProtectionReader defaultProtection();
    ActionEngine::Refusal defaultNeverReclaimed() const;

    IndexStore& store_;
    std::shared_ptr<TrashClient> trashClient_;
    std::shared_ptr<UndoLogStore> undoLog_;
    ActionEngine engine_;
    Walk walk_;
    double measureBudget_;
    FileExists fileExists_;
    ProtectionReader protection_;
    IndexActivity::Pause pause_;
    ActionEngine::Clock now_;
    std::function<std::string()> newPlanId_;
    Logger& log_;
    ReclaimMode mode_;
    std::function<void(const ReclaimPlan&)> beforeRun_;

    std::mutex unfinishedLock_;
    std::vector<std::jthread> unfinished_;  // walks that ran over their budget
};

}  // namespace velmora
