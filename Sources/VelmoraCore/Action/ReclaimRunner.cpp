/*
 * Carries a reclaim plan through the action engine and translates the engine's result into one
 * status per item plus the index edits that follow from it. execute() takes the lock, settles
 * killed runs, registers the reclaim, narrows the plan to what may and can still run, and hands it
 * to the engine; outcomeOf() then matches the result to the items by path. executeReviewed()
 * shares the lock, the settling and the engine but returns the raw result. The edits are only
 * collected here: run() passes them on to updateIndex() once execute() has returned.
 */
#include "Action/ReclaimRunner.hpp"
#include "Action/KilledRuns.hpp"
#include "Action/ReclaimRunError.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/ReclaimTokenGuard.hpp"
#include "Action/ScannedItems.hpp"
#include "Action/UndoLogWriteError.hpp"

#include <climits>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "Model/FreedBytes.hpp"
#include "Platform/RandomUUID.hpp"
#include "Trash/SystemTrashClient.hpp"

namespace velmora {

namespace {

using Status = ReclaimItemOutcome::Status;

// Recognises a line break at `i`, which must be inside the text, and sets `length` to its bytes
// only when it returns true. Besides the ASCII breaks it knows the UTF-8 forms of U+0085, U+2028
// and U+2029.
bool isLineBreakAt(const std::string& text, std::size_t i, std::size_t& length) {
    // A plain char may be signed, and then a byte such as 0xC2 would never equal the constants
    // below.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    // Tested before the single characters, so that CR LF counts as one break of two bytes.
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        length = 2;
        return true;
    }
    if (c == '\n' || c == '\v' || c == '\f' || c == '\r') {
        length = 1;
        return true;
    }
    if (c == 0xC2 && i + 1 < text.size() && byte(i + 1) == 0x85) {
        length = 2;
        return true;
    }
    if (c == 0xE2 && i + 2 < text.size() && byte(i + 1) == 0x80 &&
        (byte(i + 2) == 0xA8 || byte(i + 2) == 0xA9)) {
        length = 3;
        return true;
    }
    return false;
}

// A moved item's status: what the move measured, if it did, and whether
// that is more than the user reviewed of what the scan found, or short of
// what moved.
Status trashedStatus(const ReclaimPlanItem& item, const ReclaimResult& result) {
    const auto measured = result.freedBytes.find(item.path);
    if (measured == result.freedBytes.end()) return Status::trashed();
    // With a scanned size of 100 and a measure of 130 the status gets 130 against 100 reviewed.
    // Without scan facts the measure stands for both, so no excess shows.
    const std::int64_t reviewed = item.scanned ? item.sizeBytes : measured->second;
    return Status::trashed(measured->second, reviewed, !result.measuredInPart.contains(item.path));
}

}  // namespace

// Wraps the plain executor as a stoppable one; the next constructor wraps that as an executor of
// items, and the third does the actual set-up.
ReclaimRunner::ReclaimRunner(IndexStore& store, ActionEngine::Executor execute,
                             std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog,
                             Options options)
    : ReclaimRunner(store, ActionEngine::stoppable(std::move(execute)), std::move(trashClient),
                    std::move(undoLog), std::move(options)) {}

ReclaimRunner::ReclaimRunner(IndexStore& store, ActionEngine::StoppableExecutor execute,
                             std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog,
                             Options options)
    : ReclaimRunner(store, ActionEngine::ofItems(std::move(execute)), std::move(trashClient),
                    std::move(undoLog), std::move(options)) {}

// The order of the members matters here: `engine_` is declared before `now_`, so it copies
// options.now before `now_` moves it away. `undoLog_` likewise takes its copy before the engine
// gets the pointer.
ReclaimRunner::ReclaimRunner(IndexStore& store, ActionEngine::ItemExecutor execute,
                             std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog,
                             Options options)
    : store_(store),
      trashClient_(std::move(trashClient)),
      undoLog_(undoLog),
      engine_(std::move(execute), std::move(undoLog),
              options.now ? options.now : ActionEngine::Clock(&std::chrono::system_clock::now),
              options.log ? *options.log : Logger::scan()),
      walk_(std::move(options.walk)),
      measureBudget_(options.measureBudget),
      fileExists_(std::move(options.fileExists)),
      protection_(std::move(options.protection)),
      pause_(std::move(options.pause)),
      now_(options.now ? std::move(options.now) : ActionEngine::Clock(&std::chrono::system_clock::now)),
      newPlanId_(options.newPlanId ? std::move(options.newPlanId)
                                   : std::function<std::string()>(&randomUUIDText)),
      log_(options.log ? *options.log : Logger::scan()),
      mode_(options.mode),
      beforeRun_(std::move(options.beforeRun)) {
    // An empty option stands for the default. The defaults are filled in here, once all members
    // are initialised, because some come from member functions.
    if (!trashClient_) trashClient_ = std::make_shared<SystemTrashClient>();
    if (!walk_) walk_ = defaultWalk();
    if (!fileExists_) fileExists_ = [](const std::string& path) { return ReclaimPlan::entryExists(path); };
    if (!protection_) protection_ = defaultProtection();
    engine_.setRefusal(options.neverReclaimed ? std::move(options.neverReclaimed) : defaultNeverReclaimed());
    if (options.trashBatch) engine_.setTrashBatch(std::move(options.trashBatch));
}

ReclaimRunner::ReclaimRunner(IndexStore& store, ActionEngine::Executor execute,
                             std::shared_ptr<TrashClient> trashClient, std::shared_ptr<UndoLogStore> undoLog)
    : ReclaimRunner(store, std::move(execute), std::move(trashClient), std::move(undoLog), Options{}) {}

ReclaimRunner::~ReclaimRunner() {
    // Walks that ran over their budget were asked to stop; they still use the store.
    std::lock_guard guard(unfinishedLock_);
    // Destroying a jthread requests its stop and joins it, so this returns only when the last walk
    // has ended.
    unfinished_.clear();
}

void ReclaimRunner::keepUnfinished(std::jthread worker) {
    std::lock_guard guard(unfinishedLock_);
    unfinished_.push_back(std::move(worker));
}

std::shared_ptr<IndexActivity::Token> ReclaimRunner::beginReclaim() const {
    return IndexActivity::beginReclaim(store_, pause_);
}

// outcomeOf() asks this because a clone swap leaves a file at the item's path: its original is in
// the Trash, yet its index rows must stay.
bool ReclaimRunner::isCloneSwap(const ReclaimPlanItem& item) {
    return item.cleanCommand.kind == CleanCommand::Kind::duplicate &&
           item.cleanCommand.mode == DuplicateMode::clone;
}

// Breaks at the very start are skipped, so "\n\n  disk full \nmore" gives "disk full". Trimming
// comes after the line is chosen: a first line of blanks alone gives an empty string.
std::string ReclaimRunner::plainReason(const std::string& text) {
    std::optional<std::string> first;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size() && !first) {
        std::size_t length = 0;
        if (!isLineBreakAt(text, i, length)) {
            ++i;
            continue;
        }
        if (i > start) first = text.substr(start, i - start);
        i += length;
        start = i;
    }
    if (!first && start < text.size()) first = text.substr(start);
    const std::string line = first.value_or(text);
    const auto begin = line.find_first_not_of(" \t");
    if (begin == std::string::npos) return {};
    const auto end = line.find_last_not_of(" \t");
    return line.substr(begin, end - begin + 1);
}

std::string ReclaimRunner::resolvedPath(const std::string& path) {
    if (char* real = realpath(path.c_str(), nullptr)) {
        std::string resolved(real);
        std::free(real);
        return resolved;
    }
    // The entry itself may already be gone, so only its parent is resolved and the last component
    // put back: with "/link" pointing to "/real", "/link/gone" becomes "/real/gone". If the parent
    // does not resolve either, the path is returned unchanged.
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return path;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    char* real = realpath(parent.c_str(), nullptr);
    if (!real) return path;
    std::string resolvedParent(real);
    std::free(real);
    // Otherwise an entry directly under the root would come out as "//name".
    if (resolvedParent == "/") resolvedParent.clear();
    return resolvedParent + "/" + path.substr(slash + 1);
}

std::vector<ReclaimIndexEdit> ReclaimRunner::removedEdits(const ReclaimPlanItem& item) {
    const auto path = item.filePath();
    // An item without a file path has no place in the tree to remove, so only its list entry goes.
    if (!path) return {ReclaimIndexEdit::listOnly(item.path)};
    const std::string resolved = resolvedPath(*path);
    if (resolved == *path) return {ReclaimIndexEdit::removed(*path)};
    // The index may know the item under either spelling, so both are removed.
    return {ReclaimIndexEdit::removed(resolved), ReclaimIndexEdit::removed(*path)};
}

std::vector<ReclaimIndexEdit> ReclaimRunner::partlyRemovedEdits(const ReclaimPlanItem& item,
                                                                const std::vector<std::string>& removed) {
    const auto path = item.filePath();
    if (!path) return {};
    const std::string resolved = resolvedPath(*path);
    std::vector<ReclaimIndexEdit> edits;
    // The folder itself still stands and gets no edit. For "/link/a" resolving to "/real/a", a
    // removed "b/c" yields "/real/a/b/c" and then "/link/a/b/c".
    for (const auto& relative : removed) {
        if (resolved != *path) edits.push_back(ReclaimIndexEdit::removed(resolved + "/" + relative));
        edits.push_back(ReclaimIndexEdit::removed(*path + "/" + relative));
    }
    return edits;
}

ReclaimPlan ReclaimRunner::withoutRepeatedItems(const ReclaimPlan& plan) {
    std::vector<ReclaimPlanItem> kept;
    // The pointers refer to the items of `plan`, which stays unchanged here; pointers into `kept`
    // would dangle as it grows.
    std::map<std::string, std::vector<const CleanCommand*>> seen;
    for (const auto& item : plan.items) {
        auto& commands = seen[item.path];
        bool repeated = false;
        // The same path with a different command is not a repeat, so both items stay.
        for (const auto* command : commands) repeated = repeated || *command == item.cleanCommand;
        if (repeated) continue;
        commands.push_back(&item.cleanCommand);
        kept.push_back(item);
    }
    return plan.replacingItems(std::move(kept));
}

ReclaimOutcome ReclaimRunner::execute(const ReclaimPlan& plan, std::stop_token stop) {
    // Before anything is looked at: a second run moves nothing.
    const ReclaimRunLock oneRun(store_.databasePath());
    // What a killed run left is on record as it is on the disk before this one runs.
    KilledRuns::settle(store_, log_);
    // Declared after the lock, so on return or on a throw the registration ends before the lock is
    // released.
    ReclaimTokenGuard guard(beginReclaim());

    const ReclaimPlan guarded = plan.applyingProtection(protection_());
    // Relies on newly protected items being appended after those the plan already held: with 2
    // before and 3 now, only the third is taken. The min keeps the start within the list if it
    // came back shorter.
    std::vector<ProtectedPlanItem> newlyProtected(
        guarded.protectedItems.begin() +
            static_cast<std::ptrdiff_t>(std::min(plan.protectedItems.size(), guarded.protectedItems.size())),
        guarded.protectedItems.end());
    // Two selectors may reach the same row: a repeated item would only come
    // back as gone and hide the first one's Trash copy from undo.
    const ReclaimPlan live = withoutRepeatedItems(guarded.checkingExistence(fileExists_));

    // Stands in as the result when no item is left to run, so that outcomeOf() still reports the
    // gone and the protected ones.
    ReclaimResult result{live.id, mode_, {}, {}, {}, {}, {}, {}, false};
    const bool engineRan = !live.items.empty();
    if (engineRan) {
        // The check sees the narrowed plan and runs outside the try, so what it throws reaches the
        // caller as it is.
        if (beforeRun_) beforeRun_(live);
        // A copy, so that attaching the scan's facts leaves the items of `live` as the plan gave
        // them.
        ReclaimPlan toRun{live.id, live.scanId, live.createdAt, live.items, {}, {}};
        ScannedItems::attachBeforeRunning(store_, live.scanId, toRun.items);
        try {
            result = engine_.execute(toRun, mode_, std::move(stop));
        } catch (const UndoLogWriteError& error) {
            // The items ran but the run is not on record as a whole: its
            // outcome still says what moved. The id counts only when a
            // progress row of it is in the undo log.
            throw ReclaimRunError(
                error.what(), outcomeOf(plan, live, error.result(), newlyProtected, error.progressSaved()));
        }
    }
    // With nothing to run the engine was never called, so the plan id is not listed as a recorded
    // run.
    return outcomeOf(plan, live, result, newlyProtected, engineRan);
}

ReclaimOutcome ReclaimRunner::outcomeOf(const ReclaimPlan& plan, const ReclaimPlan& live,
                                        const ReclaimResult& result,
                                        const std::vector<ProtectedPlanItem>& newlyProtected,
                                        bool recorded) const {
    // Results are matched by path. The map points into `result`, and emplace keeps the first
    // failure when a path failed more than once.
    std::map<std::string, const ReclaimItemFailure*> failures;
    for (const auto& failure : result.failedItems) failures.emplace(failure.item.path, &failure);
    std::set<std::string> gone;
    for (const auto& item : result.alreadyGoneItems) gone.insert(item.path);
    std::set<std::string> succeeded;
    for (const auto& item : result.succeededItems) succeeded.insert(item.path);

    ReclaimOutcome outcome(plan.scanId, {}, result.trashURLs);
    const auto add = [&](const ReclaimPlanItem& item, Status status, std::vector<ReclaimIndexEdit> edits) {
        outcome.items.push_back({item, std::move(status)});
        outcome.pendingEdits.insert(outcome.pendingEdits.end(), edits.begin(), edits.end());
    };
    for (const auto& item : live.items) {
        // The order of the branches decides: a failure outranks the other lists, and an item found
        // in none of them was not run and gets no status.
        if (const auto failure = failures.find(item.path); failure != failures.end()) {
            // A deletion stopped part-way still took what it deleted out of the scan.
            const auto partly = result.partlyRemoved.find(item.path);
            add(item,
                Status::failed(plainReason(failure->second->errorDescription), failure->second->retriable),
                partly == result.partlyRemoved.end() ? std::vector<ReclaimIndexEdit>{}
                                                     : partlyRemovedEdits(item, partly->second));
        } else if (gone.contains(item.path)) {
            add(item, Status::alreadyGone(), removedEdits(item));
        } else if (!succeeded.contains(item.path)) {
            continue;
        } else if (result.trashURLs.contains(item.path)) {
            // What the move measured, where it measured; else the planned size.
            add(item, trashedStatus(item, result),
                isCloneSwap(item) ? std::vector<ReclaimIndexEdit>{} : removedEdits(item));
        } else if (const auto path = item.filePath(); path && fileExists_(*path)) {
            add(item, Status::cleanedUnmeasured(), {});
            outcome.pendingMeasure.push_back(item);
        } else {
            // A tool that said what it freed is taken at its word.
            add(item, Status::cleaned(FreedBytes::of(item, result.freedBytes)), removedEdits(item));
        }
    }
    for (const auto& item : live.alreadyGone) add(item, Status::alreadyGone(), removedEdits(item));
    // Protected items were not touched, so they bring a status but no edits.
    for (const auto& held : newlyProtected) add(held.item, Status::protectedBy(held.reason), {});
    if (recorded) outcome.planIds.push_back(live.id);
    outcome.stopped = result.stopped;
    // The items as the plan gave them, not as the run checked them.
    std::set<std::string> notRun;
    for (const auto& item : result.notRunItems) notRun.insert(item.path);
    for (const auto& item : live.items)
        if (notRun.contains(item.path)) outcome.notRun.push_back(item);
    // What failed items freed part-way is kept apart, since their status carries only the reason
    // and whether a retry makes sense.
    outcome.partlyFreedBytes = FreedBytes::ofFailures(result.failedItems, result.freedBytes);
    return outcome;
}

ReclaimOutcome ReclaimRunner::run(const ReclaimPlan& plan) {
    // The lock and the registration have ended before updateIndex() starts. If execute() throws,
    // the index is not updated here, and the pending edits travel in the ReclaimRunError.
    return updateIndex(execute(plan));
}

ReclaimResult ReclaimRunner::executeReviewed(const ReclaimPlan& plan, std::stop_token stop) {
    const ReclaimRunLock oneRun(store_.databasePath());
    KilledRuns::settle(store_, log_);
    // Called under the lock and before the engine, as in execute(), so a refusal leaves everything
    // in place.
    if (beforeRun_) beforeRun_(plan);
    ReclaimPlan toRun = plan;
    ScannedItems::attachBeforeRunning(store_, plan.scanId, toRun.items);
    // An UndoLogWriteError is not wrapped here: the caller gets it with the engine's own result
    // rather than a ReclaimRunError.
    return engine_.execute(toRun, mode_, std::move(stop));
}

}  // namespace velmora
