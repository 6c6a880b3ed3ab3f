// The figures a finished reclaim is told by, the same in the outcome view of
// a run and on the History page: the bytes a run reclaimed less what was put
// back out of the Trash, the bytes of it still in the Trash (its copies
// there, looked up, so an emptied Trash holds nothing), the measured change
// of free space worded as a rise or as a fall, and the shortfall to explain.
// Pure but for the existence test, which is passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimOutcome.hpp"
#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Ledger/SpaceShortfall.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora::ReclaimFigures {

using Exists = std::function<bool(const std::string& path)>;

// What the run freed (each succeeded item what its tool reported, else its
// planned size, and what failures deleted before they stopped), without the
// items whose paths the ledger entry lists as put back.
std::int64_t reclaimedBytes(const UndoLogEntry& run, const ReclaimLedgerEntry* ledger);

// The planned sizes of the trashed items whose copy is still in the Trash.
// A trashed item without a known Trash location counts as still there.
std::int64_t inTrashBytes(const ReclaimOutcome& outcome, const Exists& exists);
std::int64_t inTrashBytes(const UndoLogEntry& run, const Exists& exists);

// A measured change of free space: a rise (or none) as the signed figure, a
// fall as its size under the words "Free space fell". A change that cannot be
// the run's is not credited to it: a rise clearly more than it could give
// back (ShortfallRule::exceeds), or a fall by a clear gap (isShort); it is
// the change "while it ran, other programs included", as a signed figure.
struct Change {
    bool fell = false;
    std::string label;  // "Free space", "Free space fell" or "Free space changed by"
    std::string value;  // "+252.0 MB", or "438.7 MB" for a fall
    bool othersIncluded = false;
    std::string note;  // "while it ran, other programs included" beside a change not credited

    bool operator==(const Change&) const = default;
};
// `expectedBytes`: what the run could give back; none credits every change.
Change change(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes = std::nullopt);
// One line: "+252.0 MB free", "Free space fell 438.7 MB", or "Free space
// changed by +638.2 MB while it ran, other programs included" (also for a
// fall that cannot be the run's).
std::string changeLine(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes = std::nullopt);
// What a run could give back: what it removed less what it left in the Trash.
std::int64_t expectedGain(const ReclaimOutcome& outcome);
std::int64_t expectedGain(const ReclaimLedgerEntry& entry);
// A measured change that can be the run's (none is never credited).
bool credited(std::optional<std::int64_t> gainBytes, std::int64_t expectedBytes);

// The shortfall of SpaceShortfall::evaluate, and also a fall of free space
// during a run that removed something: a run frees space or leaves it as
// it was, so a fall means other programs wrote meanwhile.
std::optional<SpaceShortfall> shortfall(std::int64_t removedBytes, std::int64_t inTrashBytes,
                                        std::int64_t gainBytes, std::optional<int> localSnapshots,
                                        std::int64_t purgeableBytes, bool sharesBlocks);
// The shortfall of a run's outcome with the gain measured around it: what
// it removed, what it moved to the Trash, and whether a non-failed item
// lies in a pnpm store.
std::optional<SpaceShortfall> shortfallOf(const ReclaimOutcome& outcome, std::int64_t gainBytes,
                                          std::optional<int> localSnapshots, std::int64_t purgeableBytes);
// The shortfall of a measured ledger entry (none without both readings).
std::optional<SpaceShortfall> shortfallOf(const ReclaimLedgerEntry& entry);

// Whether the explanation is offered: the shortfall has reasons, and they go
// beyond the Trash, or the Trash no longer holds the run's bytes (so no
// Trash note stands beside the figure to say it).
bool explains(const std::optional<SpaceShortfall>& shortfall, std::int64_t stillInTrashBytes);

// The explanation as plain lines: the headline, then one line per reason
// with the Markdown marks and links taken out.
std::string plainExplanation(const SpaceShortfall& shortfall);

}  // namespace velmora::ReclaimFigures
