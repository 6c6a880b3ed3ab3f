// Runs an approved plan item by item through the clean-command executor,
// sorts every item into succeeded, failed or already gone, and records the
// run in the undo log: before the first item (a run that cannot be recorded
// moves nothing), after every item, and at its end, so that what moved is on
// record whatever stops the run (a signal, a kill, a failed write). The
// Trash's info files are made durable once a second of the run and right
// before the record is finished, not once per item. It makes
// no safety decision of its own: protection, existence checks and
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
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The executor that does not hear of a stop, as one that is told and goes on.
    static StoppableExecutor stoppable(Executor executor);
    // The sentence for an item that must not run, or nothing.
    using Refusal = std::function<std::optional<std::string>(const ReclaimPlanItem& item)>;

    ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog,
                 Clock now = &std::chrono::system_clock::now, Logger& log = Logger::scan());
    ActionEngine(StoppableExecutor executor, std::shared_ptr<UndoLogStore> undoLog,
                 Clock now = &std::chrono::system_clock::now, Logger& log = Logger::scan());

    // Runs every item in plan order, one at a time; per-item errors end up in
    // the result. The plan's undo row is saved, marked interrupted, before the
    // first item; each finished item appends its step to it, and the final
    // entry replaces it. A stop request is seen between items (and by the
    // executor, which may end a long deletion part-way): the item at hand
    // finishes, the rest are not run, and the result and the entry are marked
    // interrupted, also when the stop came during the last item. When a progress write
    // fails, the run stops the same way (it could no longer record what it
    // does). Throws when the first write fails (nothing ran then) or the final
    // one does: an UndoLogWriteError that carries the run's result (its
    // progress row is saved). The mode is recorded; it does not change what
    // the items do.
    ReclaimResult execute(const ReclaimPlan& plan, ReclaimMode mode, std::stop_token stop = {});

    // Makes the run's moves to the Trash durable, given the items' places in
    // the Trash as paths (those moved since the last call); false when it
    // could not. Called after an item's step is recorded once a second of
    // the run (by its clock) has passed since the last call, and after the
    // last item before the record is finished. By default
    // FreedesktopTrash::flush.
    using Flush = std::function<bool(const std::vector<std::string>& trashedPaths)>;
    void setFlush(Flush flush) { flush_ = std::move(flush); }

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

    // The run so far: its record as the undo log keeps it (the engine's
    // fields aside), the items that were already gone, what deletions
    // stopped part-way had deleted, and the places in the Trash of the moves
    // since the Trash was last flushed, at `flushedAt`.
    struct RunState {
        UndoLogEntry record;
        std::vector<ReclaimPlanItem> alreadyGone;
        std::map<std::string, std::vector<std::string>> partlyRemoved;
        std::vector<std::string> unflushed;
        std::chrono::system_clock::time_point flushedAt;
    };
    // `withheld`: why the item may not run in this plan, decided before the run.
    UndoLogStep runItem(const ReclaimPlanItem& item, std::optional<std::string> withheld, RunState& run,
                        const std::stop_token& stop) const;
    // Flushes the Trash moves of the run not flushed yet.
    void flushTrash(RunState& run) const;

    StoppableExecutor executor_;
    std::shared_ptr<UndoLogStore> undoLog_;
    Clock now_;
    Logger& log_;
    Refusal refusal_;
    Flush flush_;
};

}  // namespace velmora
