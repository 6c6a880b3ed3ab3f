// What the History page shows of the listed reclaims (the state's undo-log
// history, newest first) with the ledger's entries and the current scan's
// regrowth: the four key figures and one row per run (its mode pill, the
// summary of its sources, the detail line, the bytes it reclaimed less what
// was put back, the change of free space it measured (a fall read as one)
// with the help behind it and the explanation of a shortfall, its regrowth,
// its re-create commands, its items still in the Trash, and for a run that
// was interrupted what it had moved and what may have moved). The figures
// follow ReclaimFigures, as the outcome view does. Pure but for the
// existence test of the Trash locations, which is passed in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Ledger/ReclaimLedgerEntry.hpp"
#include "Ledger/RegrowthReport.hpp"
#include "Model/UndoLogEntry.hpp"

namespace velmora {

struct HistoryContent {
    struct Row {
        std::string planId;
        std::string modeText;  // "permanent", "trash", the cleaning tool ("docker"), or "trash + docker"
        std::string modeTone;  // blue, danger, or grey for a run only tools cleaned
        std::string summary;
        std::string detail;
        bool detailWarns = false;  // the run has failed items
        std::string bytesText;
        std::string measuredText;  // "+2.00 GB free", "Free space fell 1.00 GB", or empty without readings
        bool measuredShort = false;
        std::string measuredHelp;
        std::optional<RunRegrowth> regrowth;
        std::vector<std::string> recreateCommands;
        std::string recreateText;  // the commands joined by line breaks
        std::vector<std::string> existingTrashPaths;
        std::string showHelp;
        // A run that did not get to its end: the line of what had moved and
        // what may have, and the help that lists their paths.
        bool interrupted = false;
        std::string interruptedText;
        std::string interruptedHelp;
    };

    std::int64_t reclaimedTotal = 0;
    // The items whose newest listed run failed them: a failure that a later
    // run (its Retry) carried out again is that run's to count.
    std::int64_t failedTotal = 0;
    std::optional<std::int64_t> measuredTotal;
    std::string reclaimedText;
    std::string measuredTotalLabel;  // "Free space gained", or "Free space fell" for a fall
    std::string measuredTotalText;   // "-" without readings; a fall by its size
    std::string runsText;
    std::string failedText;
    std::string failedPill;  // "none" or "needs attention"
    std::string failedTone;  // ok or warn
    std::vector<Row> rows;

    using Exists = std::function<bool(const std::string& path)>;

    static HistoryContent make(const std::vector<UndoLogEntry>& history,
                               const std::map<std::string, ReclaimLedgerEntry>& ledger,
                               const RegrowthReport& regrowth, const Exists& exists);
    // The Trash locations of the runs' items, each once, in order: the paths
    // `make` asks `exists` about.
    static std::vector<std::string> trashPaths(const std::vector<UndoLogEntry>& history);

    // The run's source names, each once: up to three joined by ", ", then
    // " and N more"; "Empty reclaim" without any.
    static std::string summaryOf(const UndoLogEntry& entry);
    // An interrupted run's line: "Stopped before the end · moved: a, b and
    // 2 more · may have moved: c" ("nothing had moved" without moved items).
    static std::string interruptedTextOf(const UndoLogEntry& entry);
    // Every path the interrupted run moved ("Moved: …") and may have moved
    // ("May have moved: …"), one a line.
    static std::string interruptedHelpOf(const UndoLogEntry& entry);
    // The planned and measured figures, what of the run the Trash still
    // holds (the entry's own count when not given) and the explanation of a
    // shortfall that the Trash does not account for.
    static std::string measuredHelpOf(const ReclaimLedgerEntry& entry,
                                      std::optional<std::int64_t> stillInTrashBytes = std::nullopt);
    // The header's info text, in this system's words.
    static std::string infoText();
};

}  // namespace velmora
