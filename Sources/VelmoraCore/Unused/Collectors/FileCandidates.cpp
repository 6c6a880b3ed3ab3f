/*
 * Turns one indexed file into the parts of a proposal: the date it was added, the signal for that
 * date and the candidate that carries all signals. The functions keep no state, and the caller
 * decides beforehand whether the date counts as old.
 */
#include "Unused/Collectors/FileCandidates.hpp"

#include "Unused/UnusedFormat.hpp"

namespace velmora::FileCandidates {

std::optional<UnusedDate> addedAt(const std::optional<SpotlightInfo>& info, const UnusedIndexEntry& entry) {
    // The index's date also serves when a Spotlight record exists but holds no date, and the
    // result is none when neither has one.
    return info && info->dateAdded ? info->dateAdded : entry.addedAt;
}

UnusedSignal added(UnusedDate added, bool older, std::string olderText, bool strong, UnusedDate now) {
    // Only this branch uses `olderText` and `strong`; a recent date writes its own text and is
    // never strong.
    if (older) {
        return {UnusedSignalKind::dateAdded,
                UnusedVerdict::unused,
                added,
                std::move(olderText),
                "Date Added",
                strong,
                std::nullopt};
    }
    return {UnusedSignalKind::dateAdded,
            UnusedVerdict::active,
            added,
            "Added " + UnusedFormat::ago(added, now),
            "Date Added",
            false,
            std::nullopt};
}

UnusedCandidate trashCandidate(const UnusedIndexEntry& entry, UnusedKind kind,
                               std::vector<UnusedSignal> signals) {
    UnusedCandidate candidate;
    candidate.path = entry.path;
    const auto slash = entry.path.rfind('/');
    candidate.title = slash == std::string::npos ? entry.path : entry.path.substr(slash + 1);
    candidate.allocSize = entry.allocSize;
    candidate.kind = kind;
    candidate.signals = std::move(signals);
    candidate.action = UnusedAction::trash(entry.path);
    candidate.safety = ReclaimSafety::confirm;
    return candidate;
}

}  // namespace velmora::FileCandidates
