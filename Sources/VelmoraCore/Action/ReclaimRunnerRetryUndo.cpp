// Retry of a run's retriable failures, and undo: trashed items go back to
// their places with a move that never replaces, their .trashinfo files go,
// and the index rows the run removed are written back.
#include <fmt/format.h>

#include "Action/ReclaimRunError.hpp"
#include "Action/ReclaimRunLock.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimTokenGuard.hpp"
#include "CleanCommands/TrashRestoreError.hpp"
#include "CleanCommands/TrashRestorer.hpp"
#include "Clones/DuplicateAction.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "Model/DescribeError.hpp"
#include "Model/FileURLPath.hpp"

namespace velmora {

namespace {

using Status = ReclaimItemOutcome::Status;

constexpr const char* kOccupied = "Something is already at this path.";
constexpr const char* kNotInTrash = "No longer in the Trash.";

// Adapts the runner's existence function to the interface TrashRestorer takes. It keeps a
// reference, so the function must outlive it.
class ExistenceTest : public FileExistence {
public:
    explicit ExistenceTest(const ReclaimRunner::FileExists& test) : test_(test) {}
    bool exists(const std::string& path) const override { return test_(path); }

private:
    const ReclaimRunner::FileExists& test_;
};

// Turns a caught exception into the sentence shown for an item. An occupied place and a missing
// trashed item get the same texts as the checks in undo(), other restore refusals their own; the
// rest falls through to describeError().
std::string describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const TrashRestoreError& refused) {
        if (refused.kind() == TrashRestoreError::Kind::originalOccupied) return kOccupied;
        if (refused.kind() == TrashRestoreError::Kind::trashedItemMissing) return kNotInTrash;
        return refused.what();
    } catch (...) {
    }
    return describeError(error);
}

// The character after the folder must be a slash: with folder /a/b, both /a/b and /a/b/c match,
// but /a/bc does not.
bool pathAtOrBelow(const std::string& path, const std::string& folder) {
    return path == folder || (path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/');
}

}  // namespace

// Runs the retriable items as a new plan, with its own id, on the same scan. Without any, the
// outcome comes back unchanged and nothing is executed.
ReclaimOutcome ReclaimRunner::executeRetry(const ReclaimOutcome& outcome) {
    std::vector<ReclaimPlanItem> again;
    for (const auto& entry : outcome.items) {
        if (entry.isRetriable()) again.push_back(entry.item);
    }
    if (again.empty()) return outcome;

    const ReclaimPlan plan{newPlanId_(), outcome.scanId, now_(), std::move(again), {}, {}};
    try {
        return merged(outcome, execute(plan));
    } catch (const ReclaimRunError& error) {
        // The error of the new run knows only the retried items, so it is thrown again with the
        // whole outcome merged in.
        throw ReclaimRunError(error.what(), merged(outcome, error.outcome()));
    }
}

// Each fresh entry replaces the first retriable entry of the same path, and entries that were not
// retried keep their status and position. Receipts, pending work and plan ids are appended, so
// older ones stay first.
ReclaimOutcome ReclaimRunner::merged(const ReclaimOutcome& outcome, ReclaimOutcome fresh) {
    ReclaimOutcome merged = outcome;
    for (auto& entry : fresh.items) {
        for (auto& old : merged.items) {
            if (old.item.path == entry.item.path && old.isRetriable()) {
                old = std::move(entry);
                break;
            }
        }
    }
    for (const auto& [url, trashURL] : fresh.trashURLs) merged.trashURLs[url] = trashURL;
    const auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    append(merged.receipts, fresh.receipts);
    append(merged.pendingEdits, fresh.pendingEdits);
    append(merged.pendingMeasure, fresh.pendingMeasure);
    append(merged.planIds, fresh.planIds);
    // An earlier index error stays unless the new run brought its own.
    if (fresh.indexError) merged.indexError = fresh.indexError;
    merged.partlyFreedBytes += fresh.partlyFreedBytes;
    return merged;
}

// The index update also runs when nothing was retriable, so edits and measurements still pending
// in the outcome are carried out.
ReclaimOutcome ReclaimRunner::retry(const ReclaimOutcome& outcome) { return updateIndex(executeRetry(outcome)); }

// Works in two phases: files are moved back item by item, then the index receipts are undone. A
// failed item is noted and the loop goes on, so one refusal does not hold up the others.
ReclaimRunner::Undone ReclaimRunner::undo(ReclaimOutcome outcome) {
    // A put-back moves items as a run does: never beside a run on the index.
    const ReclaimRunLock oneRun(store_.databasePath());
    ReclaimTokenGuard guard(beginReclaim());
    ReclaimUndoResult result;
    std::vector<std::string> movedBack;
    std::vector<ReclaimIndexPatch::Restored> walked;
    const ExistenceTest existence(fileExists_);

    for (auto& entry : outcome.items) {
        if (entry.status.kind != Status::Kind::trashed) continue;
        const auto trashURL = outcome.trashURLs.find(entry.item.path);
        // A trashed entry without a recorded place in the trash is passed over and appears neither
        // as restored nor as failed.
        if (trashURL == outcome.trashURLs.end()) continue;
        const std::string& url = entry.item.path;
        const auto path = entry.item.filePath();
        const auto trashed = FileURLPath::of(trashURL->second);
        if (!path || !trashed) {
            result.failed.push_back({url, kNotInTrash});
            continue;
        }
        try {
            // A clone swap branches off before the existence checks, so a file at its path does
            // not count as an occupied place. It adds nothing to movedBack or walked.
            if (isCloneSwap(entry.item)) {
                DuplicateAction::undoClone(*path, trashURL->second, *trashClient_);
                result.restored.push_back(url);
                entry.status = Status::restored(entry.freedBytes());
                continue;
            }
            if (fileExists_(*path)) {
                result.failed.push_back({url, kOccupied});
                continue;
            }
            if (!fileExists_(*trashed)) {
                result.failed.push_back({url, kNotInTrash});
                continue;
            }
            VelmoraTrashedItem item;
            item.originalURL = url;
            item.trashedURL = trashURL->second;
            TrashRestorer::restore(item, *trashClient_, existence);
        } catch (...) {
            result.failed.push_back({url, describe(std::current_exception())});
            continue;
        }
        result.restored.push_back(url);
        movedBack.push_back(*path);
        // The freed bytes are read from the old status before the assignment replaces it.
        entry.status = Status::restored(entry.freedBytes());
        // This walk has no time budget, and its empty stop token never asks it to stop. If it
        // finds nothing the item still counts as restored, and its path is still passed on in
        // movedBack.
        if (auto found = walk_(outcome.scanId, url, {})) {
            walked.push_back({std::move(found->canonicalPath), std::move(found->records)});
        }
    }

    if (!result.restored.empty()) {
        bool allWritten = true;
        // Receipts are appended as patches are written, so going backwards undoes the newest patch
        // first.
        for (auto receipt = outcome.receipts.rbegin(); receipt != outcome.receipts.rend(); ++receipt) {
            std::vector<ReclaimIndexPatch::Restored> selected;
            for (const auto& folder : walked) {
                for (const auto& indexed : receipt->indexedPaths) {
                    // A receipt gets only the walked folders at or below one of its indexed paths;
                    // the break keeps a folder that matches two of them from being added twice.
                    if (pathAtOrBelow(folder.path, indexed)) {
                        selected.push_back(folder);
                        break;
                    }
                }
            }
            try {
                ReclaimIndexPatch::undoReclaim(store_, *receipt, selected, movedBack);
            } catch (...) {
                const std::string description = describe(std::current_exception());
                log_.error(fmt::format("undo index update failed: {}", description));
                outcome.indexError = description;
                // The first receipt that fails ends the loop, and the receipts then stay in the
                // outcome.
                allWritten = false;
                break;
            }
        }
        if (allWritten) outcome.receipts.clear();
    }
    return {std::move(outcome), std::move(result)};
}

}  // namespace velmora
