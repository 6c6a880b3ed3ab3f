// What the outcome view of a reclaim shows, worked out from the session's
// values: the headline, the summary pills, the three tiles, the item rows in
// display order (failed first, larger first, equal sizes in plan order, at
// most 200) with their status pills and sizes, the bytes of the run still in
// the Trash and the first four paths an undo could not put back. Pure: no
// state, no reads besides the home folder that abbreviates locations and the
// existence test of the Trash copies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimOutcome.hpp"
#include "Action/ReclaimUndoResult.hpp"
#include "Ledger/ReclaimFigures.hpp"

namespace velmora {

struct ReclaimOutcomeContent {
    static constexpr std::size_t rowLimit = 200;
    static constexpr std::size_t undoFailureLimit = 4;

    struct Headline {
        std::string text;
        std::string symbol;
        std::string color;  // a colour role of the theme
        bool operator==(const Headline&) const = default;
    };
    // A pill: text, tone (ok, danger, blue, grey, warn), symbol and help, either may be empty.
    struct PillText {
        std::string text;
        std::string tone;
        std::string symbol;
        std::string help;
        bool operator==(const PillText&) const = default;
    };
    struct Row {
        std::string title;
        // The failure's reason, or the item's location.
        std::string line;
        std::string lineHelp;
        bool failed = false;
        bool gone = false;
        PillText status;
        std::string sizeText;
    };
    struct UndoFailure {
        std::string text;  // "name: reason"
        std::string help;  // the whole path
    };

    Headline headline;
    std::vector<PillText> pills;
    // The trashed items whose copies the Trash still holds.
    std::int64_t inTrashBytes = 0;
    std::string freedText;
    std::string doneText;    // "7/9"
    std::string failedText;  // "2"
    std::vector<Row> rows;
    std::string moreText;  // "+1 more items", or empty
    std::vector<UndoFailure> undoFailures;

    static ReclaimOutcomeContent make(const ReclaimOutcome& outcome,
                                      const std::optional<ReclaimUndoResult>& undo, bool removesWorktrees,
                                      bool updatingTotals, const ReclaimFigures::Exists& exists = {});

    static Headline headlineOf(const ReclaimOutcome& outcome, bool removesWorktrees);
    static std::string freedTextOf(const ReclaimOutcome& outcome, bool updatingTotals);
    // Items that are anything but failed.
    static std::size_t doneCount(const ReclaimOutcome& outcome);
    // Indexes into the outcome's items in display order (all of them).
    static std::vector<std::size_t> order(const ReclaimOutcome& outcome);
    static PillText statusPill(const ReclaimItemOutcome& item);
    static std::string sizeText(const ReclaimItemOutcome& item, bool updatingTotals);
    // Where a non-failed item was: its path with the home folder as "~", a
    // Docker part "inside Docker's disk image", or the stored path.
    static std::string location(const ReclaimPlanItem& item);
};

}  // namespace velmora
