// Runs an approved plan item by item through the clean-command executor,
// sorts every item into succeeded, failed or already gone, and records the
// run in the undo log: before the first item (a run that cannot be recorded
// moves nothing), after every item, and at its end, so that what moved is on
// record whatever stops the run (a signal, a kill, a failed write). Trash
// moves that follow one another are carried out in batches (up to
// itemsPerBatch moves, or what one second of the run stages), in an order a
// power cut cannot break: the record names its items as moving and where
// they go, their info files are written and synced, the items are renamed
// and the renames synced,
// and the record takes their steps, each record write on the disk before
// the next step; so the syncs are paid once per batch, not once per item.
// It makes no safety decision of its own: protection, existence checks and
// confirmations belong to its callers, the re-checks right before a deletion
// to the executor, and the refusal its caller hands it (the never-reclaimed
// rules) is asked right before each item.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimResult.hpp"
#include "Action/UndoLogStore.hpp"
#include "CleanCommands/CleanCommandResult.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/Logger.hpp"
#include "Model/ReclaimMode.hpp"
#include "Trash/TrashMoveBatch.hpp"

namespace velmora {

class ActionEngine {
public:
    // Executes one item's clean command at the item's path (a URL text);
    // throws TrashError, CleanCommandExecutorError, DuplicateActionError or
    // any other error.
    using Executor = std::function<CleanCommandResult(const CleanCommand& command, const std::string& url)>;
    // The same, told when the run is asked to stop (a long deletion may then end part-way).
    using StoppableExecutor = std::function<CleanCommandResult(const CleanCommand& command,
                                                               const std::string& url, std::stop_token stop)>;
    // The same for the plan item itself, so that its Trash move or deletion
    // acts only on what the scan found there (ReclaimPlanItem::scanned).
    using ItemExecutor = std::function<CleanCommandResult(const ReclaimPlanItem& item, std::stop_token stop)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The executor that does not hear of a stop, as one that is told and goes on.
    static StoppableExecutor stoppable(Executor executor);
    // The executor of a command at a URL, given each item's command and URL.
    static ItemExecutor ofItems(StoppableExecutor executor);
    // The sentence for an item that must not run, or nothing.
    using Refusal = std::function<std::optional<std::string>(const ReclaimPlanItem& item)>;

    ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog,
                 Clock now = &std::chrono::system_clock::now, Logger& log = Logger::scan());
    ActionEngine(StoppableExecutor executor, std::shared_ptr<UndoLogStore> undoLog,
                 Clock now = &std::chrono::system_clock::now, Logger& log = Logger::scan());
    ActionEngine(ItemExecutor executor, std::shared_ptr<UndoLogStore> undoLog,
                 Clock now = &std::chrono::system_clock::now, Logger& log = Logger::scan());

    // Runs every item in plan order, one at a time; per-item errors end up in
    // the result. The plan's undo row is saved, marked interrupted, before the
    // first item; each finished item appends its step to it (the Trash moves
    // of a batch together, once carried out), and the final entry replaces
    // it. A stop request is seen between items (and by the executor, which
    // may end a long deletion part-way): the item at hand finishes, a batch
    // of staged moves is carried out, the rest are not run, and the result
    // and the entry are marked interrupted, also when the stop came during
    // the last item. When a progress write fails, the run stops the same
    // way (it could no longer record what it does); a batch whose moves
    // could not be recorded as about to happen is not carried out. Throws
    // when the first write fails (nothing ran then) or the final one does:
    // an UndoLogWriteError that carries the run's result (its progress row
    // is saved). The mode is recorded; it does not change what the items do.
    ReclaimResult execute(const ReclaimPlan& plan, ReclaimMode mode, std::stop_token stop = {});

    // The batch that the executor stages its Trash moves in (a staged
    // `trashed` result): the engine carries it out, and the executor must
    // be given the same batch. None by default: every move the executor
    // reports has happened.
    static constexpr std::size_t defaultItemsPerBatch = 100;
    static constexpr std::chrono::seconds batchTime{1};
    void setTrashBatch(std::shared_ptr<TrashMoveBatch> batch,
                       std::size_t itemsPerBatch = defaultItemsPerBatch) {
        batch_ = std::move(batch);
        itemsPerBatch_ = itemsPerBatch;
    }

    // Asked for each item right before it runs: a refused item is not run
    // and fails with the sentence, not retriable. None by default.
    void setRefusal(Refusal refusal) { refusal_ = std::move(refusal); }

    // Whether running the item again may succeed: not for refused git or
    // Docker commands and refused duplicate actions; yes for everything else.
    static bool isRetriable(const std::exception_ptr& error);
    // The one sentence shown for the error.
    static std::string errorDescription(const std::exception_ptr& error);
    // The failure a run's record names for the item it was running when it
    // was recorded last (a kill leaves it so).
    static std::string interruptedItemDescription();

private:
    // Throws NeverReclaimedError with the refusal's sentence for a refused item.
    void refuseIfNeeded(const ReclaimPlanItem& item) const;

    // An item whose step waits for its batch of Trash moves to be carried
    // out: a staged move, or an item that ended without moving meanwhile.
    struct PendingStep {
        ReclaimPlanItem item;
        UndoLogStep step;
        bool staged = false;
    };
    // The run so far: its record as the undo log keeps it (the engine's
    // fields aside), the items that were already gone or not run, what
    // deletions stopped part-way had deleted, the steps of the batch not yet
    // carried out and when its first move was staged, and whether the record
    // can still be kept.
    struct RunState {
        std::string planId;
        UndoLogEntry record;
        std::vector<ReclaimPlanItem> alreadyGone;
        std::vector<ReclaimPlanItem> notRun;
        std::map<std::string, std::vector<std::string>> partlyRemoved;
        std::set<std::string> measuredInPart;
        std::vector<PendingStep> pending;
        std::chrono::system_clock::time_point batchOpenedAt;
        bool recording = true;
        // The entry as it stands, naming the items in flight as ones that may have moved.
        std::function<UndoLogEntry(bool interrupted, const std::vector<ReclaimPlanItem>& inFlight)> entryNow;
    };
    // Runs the plan's items until the end, a stop or a record that cannot
    // be kept; returns how many were run or found not to be run.
    std::size_t runItems(const ReclaimPlan& plan, RunState& run, const std::stop_token& stop) const;
    // Adds a finished item's step to the record and appends it to the undo
    // log; a failed write stops the run.
    void record(RunState& run, UndoLogStep step, const std::optional<ReclaimPlanItem>& next) const;
    // The run's result, its final entry written.
    ReclaimResult finished(ReclaimMode mode, RunState& run, bool stopped) const;
    // `withheld`: why the item may not run in this plan, decided before the
    // run. `staged` tells a Trash move that waits for the batch.
    UndoLogStep runItem(const ReclaimPlanItem& item, std::optional<std::string> withheld, RunState& run,
                        const std::stop_token& stop, bool& staged) const;
    // Whether the batch holds as many moves as it may, or the run's clock
    // has passed a batch's time since its first move was staged.
    bool batchIsDue(const RunState& run) const;
    // Carries out the batch and records its steps; `next`: the item the run
    // goes on with, if any.
    void carryOutBatch(RunState& run, const std::vector<ReclaimPlanItem>& next) const;
    // The moves of the batch, up to their renames; false when the run must
    // stop because the record could not say they were about to happen.
    bool moveBatch(RunState& run, std::vector<PendingStep>& pending) const;
    // Records the batch's items as moving and where they go; false (nothing
    // moves) when that cannot be written.
    bool recordMoving(RunState& run, std::vector<PendingStep>& pending) const;
    // Turns a staged move's outcome into its step: moved, gone or failed.
    void endMove(RunState& run, PendingStep& waiting, const TrashMoveBatch::Outcome& outcome) const;
    // Turns the waiting step into the failure of its item.
    void failed(PendingStep& waiting, const std::exception_ptr& error) const;

    ItemExecutor executor_;
    std::shared_ptr<UndoLogStore> undoLog_;
    Clock now_;
    Logger& log_;
    Refusal refusal_;
    std::shared_ptr<TrashMoveBatch> batch_;
    std::size_t itemsPerBatch_ = defaultItemsPerBatch;
};

}  // namespace velmora
