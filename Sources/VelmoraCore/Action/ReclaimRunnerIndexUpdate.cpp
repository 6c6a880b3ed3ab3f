// The index update after a reclaim run: what tool commands left is measured
// by a fresh walk within the time budget, and all edits go to the index in
// one patch.
#include <fmt/format.h>

#include <cmath>

#include "Action/ActionEngine.hpp"
#include "Action/BudgetedRun.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimTokenGuard.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"

namespace velmora {

namespace {

using Status = ReclaimItemOutcome::Status;

}  // namespace

struct ReclaimRunner::Measured {
    Status status;
    std::vector<ReclaimIndexEdit> edits;
};

// An empty result means the item's path still exists and has to be walked. Otherwise the planned
// size counts as freed in full: an item without a file path gets a list-only edit, a vanished one
// the edits of a removal.
std::optional<ReclaimRunner::Measured> ReclaimRunner::cleanedWithoutWalk(const ReclaimPlanItem& item) const {
    const auto path = item.filePath();
    if (!path) return Measured{Status::cleaned(item.sizeBytes), {ReclaimIndexEdit::listOnly(item.path)}};
    if (fileExists_(*path)) return std::nullopt;
    return Measured{Status::cleaned(item.sizeBytes), removedEdits(item)};
}

ReclaimRunner::Measured ReclaimRunner::measuredEdits(const ReclaimPlanItem& item, const std::string& scanId) {
    if (auto known = cleanedWithoutWalk(item)) return std::move(*known);
    // Shared by both failures below, the spent budget and the failed walk: no freed size is
    // claimed, and the only edit is the list-only one.
    const Measured unmeasured{Status::cleanedUnmeasured(), {ReclaimIndexEdit::listOnly(item.path)}};

    // Declared outside the call so that a walk still running at the deadline can be handed to
    // keepUnfinished(). Destroying a joinable jthread here would join it and wait past the budget.
    std::jthread worker;
    // The walk, scan id and path are copied into the task because it may outlive this call.
    const Walk walk = walk_;
    const std::string url = item.path;
    auto walked = withinBudget<std::optional<Walked>>(
        measureBudget_, [walk, scanId, url](std::stop_token stop) { return walk(scanId, url, stop); }, worker);
    // Two levels of optional: the outer one is empty when the budget ran out, the inner one when
    // the walk itself failed.
    if (!walked) {
        keepUnfinished(std::move(worker));
        // Casting an infinite or NaN budget to an integer would be undefined, so the log shows 0
        // for it.
        const double seconds = std::isfinite(measureBudget_) ? std::max(measureBudget_, 0.0) : 0.0;
        log_.error(fmt::format("reclaim: measuring {} took over {} s; left to the next scan",
                               item.filePath().value_or(item.path), static_cast<long long>(seconds)));
        return unmeasured;
    }
    if (!*walked) return unmeasured;

    const Walked& found = **walked;
    std::int64_t remaining = 0;
    for (const auto& record : found.records) remaining += record.allocSize;
    std::vector<ReclaimIndexEdit> edits{ReclaimIndexEdit::cleaned(found.canonicalPath, found.records)};
    if (found.canonicalPath != item.filePath()) edits.push_back(ReclaimIndexEdit::listOnly(item.path));
    // An item planned at 500 bytes with 120 left freed 380. If 600 are left, the difference is
    // -100 and 0 is reported.
    const std::int64_t freed = item.sizeBytes - remaining;
    return {Status::cleaned(freed < 1 ? 0 : freed), std::move(edits)};
}

// A failed patch is logged and kept in indexError instead of thrown, so the caller still gets the
// item statuses.
void ReclaimRunner::applyEdits(const std::vector<ReclaimIndexEdit>& edits, ReclaimOutcome& outcome) {
    if (edits.empty()) return;
    try {
        outcome.receipts.push_back(ReclaimIndexPatch::applyReclaim(store_, outcome.scanId, edits));
    } catch (...) {
        const std::string description = ActionEngine::errorDescription(std::current_exception());
        log_.error(fmt::format("reclaim index update failed: {}", description));
        outcome.indexError = description;
    }
}

ReclaimOutcome ReclaimRunner::updateIndex(ReclaimOutcome outcome) {
    ReclaimTokenGuard guard(beginReclaim());
    std::vector<ReclaimIndexEdit> edits = std::move(outcome.pendingEdits);
    const std::vector<ReclaimPlanItem> toMeasure = std::move(outcome.pendingMeasure);
    for (const auto& item : toMeasure) {
        Measured measured = measuredEdits(item, outcome.scanId);
        for (auto& entry : outcome.items) {
            // Only the first entry still unmeasured takes the result. Once it has a measured
            // status it no longer matches, so a second item of the same path reaches the next
            // entry.
            if (entry.item.path == item.path && entry.status.kind == Status::Kind::cleanedUnmeasured) {
                entry.status = measured.status;
                break;
            }
        }
        edits.insert(edits.end(), measured.edits.begin(), measured.edits.end());
    }
    // Both lists were moved from above; clearing them makes sure a later retry does not carry
    // these edits over again.
    outcome.pendingEdits.clear();
    outcome.pendingMeasure.clear();
    applyEdits(edits, outcome);
    return outcome;
}

}  // namespace velmora
