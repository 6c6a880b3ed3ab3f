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

// Whether the ledger entry lists the item (its path URL) as put back out of
// the Trash; false without an entry.
bool isPutBack(const ReclaimLedgerEntry* ledger, const std::string& itemURL);

// What the run freed (each succeeded item what its tool reported, else its
// planned size, and what failures deleted before they stopped), without the
// items whose paths the ledger entry lists as put back.
std::int64_t reclaimedBytes(const UndoLogEntry& run, const ReclaimLedgerEntry* ledger);

// How a run left, the same in History's pill and the MCP history: "permanent";
// the tool that cleaned every item ("npm"), or "tools" for several; "trash +
// npm" when some items went to the Trash beside them; else "trash".
struct RunMode {
    enum class Kind { permanent, trash, tools, trashAndTools };
    Kind kind = Kind::trash;
    std::string text;
    bool operator==(const RunMode&) const = default;
};
RunMode runMode(const UndoLogEntry& run);

// One listed run by the ledger's rule, which History and the MCP history
// both follow: what it reclaimed less what was put back (reclaimedBytes),
// how it left, the measured change of free space, the run's credit of it
// and the line that says both ("+10.0 MB free, -290.0 MB changed while it
// ran, other programs included"; empty without a measurement).
struct RunFigures {
    std::int64_t reclaimedBytes = 0;
    RunMode mode;
    std::optional<std::int64_t> measuredBytes;
    std::optional<std::int64_t> creditedBytes;
    std::string changeLine;
};
RunFigures ofRun(const UndoLogEntry& run, const ReclaimLedgerEntry* ledger);

// The planned sizes of the trashed items whose copy is still in the Trash.
// A trashed item without a known Trash location counts as still there.
std::int64_t inTrashBytes(const ReclaimOutcome& outcome, const Exists& exists);
std::int64_t inTrashBytes(const UndoLogEntry& run, const Exists& exists);

// A run frees space or leaves it as it was: of a measured change of free
// space, the run is credited with no more than it could give back and never
// with less than nothing; the rest changed while it ran, other programs
// included (a download, an update, space the system freed).
struct Credit {
    std::int64_t run = 0;
    std::int64_t others = 0;  // signed: what other programs used (negative) or freed
    bool operator==(const Credit&) const = default;
};
Credit credit(std::int64_t gainBytes, std::int64_t expectedBytes);

// A measured change of free space. With what the run could give back, the
// run's credit as a signed figure, and the rest beside it as "-290.0 MB
// changed while it ran, other programs included". Without it (a sum of
// credits), a rise (or none) as the signed figure, a fall as its size under
// the words "Free space fell".
struct Change {
    bool fell = false;
    std::string label;  // "Free space" or "Free space fell"
    std::string value;  // "+252.0 MB", or "438.7 MB" for a fall
    bool othersIncluded = false;
    std::string note;  // "+263.1 MB changed while it ran, other programs included", or empty

    bool operator==(const Change&) const = default;
};
// `expectedBytes`: what the run could give back; none credits every change.
Change change(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes = std::nullopt);
// One line: "+252.0 MB free", "+10.0 MB free, -290.0 MB changed while it
// ran, other programs included", or without what the run could give back
// "Free space fell 438.7 MB".
std::string changeLine(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes = std::nullopt);
// What a run could give back: what it removed less what it left in the Trash.
std::int64_t expectedGain(const ReclaimOutcome& outcome);
std::int64_t expectedGain(const ReclaimLedgerEntry& entry);
// The run's credit of a measured change (none without a measurement).
std::optional<std::int64_t> credited(std::optional<std::int64_t> gainBytes, std::int64_t expectedBytes);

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

// Whether the explanation of why free space rose less is offered: free space
// did not fall (a fall is what other programs did, and says so), the
// shortfall has reasons, and they go beyond the Trash, or the Trash no
// longer holds the run's bytes (so no Trash note stands beside the figure).
bool explains(const std::optional<SpaceShortfall>& shortfall, std::int64_t stillInTrashBytes);

// The explanation as plain lines: the headline, then one line per reason
// with the Markdown marks and links taken out.
std::string plainExplanation(const SpaceShortfall& shortfall);

}  // namespace velmora::ReclaimFigures
