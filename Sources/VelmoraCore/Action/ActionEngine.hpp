// Runs an approved plan item by item through the clean-command executor,
// sorts every item into succeeded, failed or already gone, and records the
// run in the undo log: before the first item (a run that cannot be recorded
// moves nothing), after every item, and at its end, so that what moved is on
// record whatever stops the run (a signal, a kill, a failed write). It makes
// no safety decision of its own: protection, existence checks and
// confirmations belong to its callers, the re-checks right before a deletion
// to the executor, and the refusal its caller hands it (the never-reclaimed
// rules) is asked right before each item.
#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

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
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // The sentence for an item that must not run, or nothing.
    using Refusal = std::function<std::optional<std::string>(const ReclaimPlanItem& item)>;

    ActionEngine(Executor executor, std::shared_ptr<UndoLogStore> undoLog, Clock now = &std::chrono::system_clock::now,
                 Logger& log = Logger::scan());

    // Runs every item in plan order, one at a time; per-item errors end up in
    // the result. The plan's undo row is saved, marked interrupted, before the
    // first item and again after each one; the final entry replaces it. A stop
    // request is seen between items: the item at hand finishes, the rest are
    // not run and the entry stays marked interrupted. When a progress write
    // fails, the run stops the same way (it could no longer record what it
    // does). Throws when the first write fails (nothing ran then) or the final
    // one does: an UndoLogWriteError that carries the run's result (its
    // progress row is saved). The mode is recorded; it does not change what
    // the items do.
    ReclaimResult execute(const ReclaimPlan& plan, ReclaimMode mode, std::stop_token stop = {});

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

    Executor executor_;
    std::shared_ptr<UndoLogStore> undoLog_;
    Clock now_;
    Logger& log_;
    Refusal refusal_;
};

}  // namespace velmora
