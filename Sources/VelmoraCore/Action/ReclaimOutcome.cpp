/*
 * Derives totals, counts and filtered lists from the outcome's items at each call. Nothing is
 * cached, so a copy whose items a retry or an undo has updated answers from its own statuses. Two
 * helpers carry the item queries: countOf matches one exact status kind, and selected copies the
 * items a test keeps, in their order.
 */
#include "Action/ReclaimOutcome.hpp"

#include <algorithm>

namespace velmora {

namespace {

using Kind = ReclaimItemOutcome::Status::Kind;

std::size_t countOf(const std::vector<ReclaimItemOutcome>& items, Kind kind) {
    return static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), [kind](const auto& item) { return item.status.kind == kind; }));
}

template <class Predicate>
std::vector<ReclaimItemOutcome> selected(const std::vector<ReclaimItemOutcome>& items, Predicate keep) {
    std::vector<ReclaimItemOutcome> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out), keep);
    return out;
}

}  // namespace

std::int64_t ReclaimOutcome::freedBytes() const {
    std::int64_t total = 0;
    for (const auto& item : items) total += item.freedBytes();
    // Held outside the items: a deletion stopped part-way ends as a failed item, yet its bytes are
    // gone from the disk.
    total += partlyFreedBytes;
    return total;
}

std::int64_t ReclaimOutcome::plannedBytes() const {
    std::int64_t total = 0;
    for (const auto& item : items) {
        // Sizes 10 cleaned, 20 failed and 5 already gone give 30.
        if (item.status.kind != Kind::alreadyGone) total += item.item.sizeBytes;
    }
    return total;
}

std::size_t ReclaimOutcome::unmeasuredCount() const { return countOf(items, Kind::cleanedUnmeasured); }

std::vector<ReclaimItemOutcome> ReclaimOutcome::failures() const {
    return selected(items, [](const auto& item) { return item.isFailure(); });
}

std::vector<ReclaimItemOutcome> ReclaimOutcome::retriable() const {
    return selected(items, [](const auto& item) { return item.isRetriable(); });
}

std::vector<ReclaimItemOutcome> ReclaimOutcome::alreadyGone() const {
    return selected(items, [](const auto& item) { return item.status.kind == Kind::alreadyGone; });
}

std::size_t ReclaimOutcome::trashedCount() const { return countOf(items, Kind::trashed); }

std::size_t ReclaimOutcome::restoredCount() const { return countOf(items, Kind::restored); }

bool ReclaimOutcome::isPartial() const {
    const std::size_t failed = countOf(items, Kind::failed);
    // One failure in three items is partial; three in three, or no items, is not.
    return failed > 0 && failed < items.size();
}

bool ReclaimOutcome::onlyTrash() const {
    // Failed items do not make this false.
    return countOf(items, Kind::cleaned) == 0 && countOf(items, Kind::cleanedUnmeasured) == 0;
}

}  // namespace velmora
