// The History page's figures and rows.
#include "Features/History/HistoryContent.hpp"

#include <algorithm>
#include <set>
#include <utility>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/SourceTitle.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

namespace {

std::string bytes(std::int64_t value) {
    return ByteUnits::format(value, " ");
}

// The succeeded items that the ledger lists as put back.
std::size_t putBackCount(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger) {
    // Counting over the succeeded items keeps this number at or below the item count that the
    // detail line shows before it.
    return static_cast<std::size_t>(std::count_if(
        entry.succeededItems.begin(), entry.succeededItems.end(),
        [&](const ReclaimPlanItem& item) { return ReclaimFigures::isPutBack(ledger, item.path); }));
}

// A count of zero leaves its part out, except for the items: a run with three succeeded items and
// one failed reads as its date, "3 items" and "1 failed". The item count covers the succeeded
// items only.
std::string detailOf(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger) {
    std::string detail = formatShortDate(std::chrono::time_point_cast<Date::duration>(entry.createdAt));
    detail +=
        " · " + L10n::plural(static_cast<std::int64_t>(entry.succeededItems.size()), "{} item", "{} items");
    if (!entry.failedItems.empty()) detail += " · " + L10n::tr("{} failed", entry.failedItems.size());
    if (const auto back = putBackCount(entry, ledger)) detail += " · " + L10n::tr("{} put back", back);
    return detail;
}

// The path of an item: its file path, else its text as planned.
std::string pathOf(const ReclaimPlanItem& item) {
    return FileURLPath::of(item.path).value_or(item.path);
}

// The path for people, every character written out.
std::string shownPath(const ReclaimPlanItem& item) {
    return VisibleName::of(pathOf(item));
}

// The items' last path components, written out: up to three joined by ", ",
// then " and N more".
std::string namesOf(const std::vector<const ReclaimPlanItem*>& items) {
    std::string names;
    for (std::size_t i = 0; i < items.size() && i < 3; ++i) {
        const std::string path = pathOf(*items[i]);
        const auto slash = path.find_last_of('/');
        // A path that ends in a slash has nothing after it and is kept whole instead of giving an
        // empty name: "/a/b" gives "b", while "/a/b/" stays as it is.
        const std::string name = slash == std::string::npos || slash + 1 == path.size() ? path : path.substr(slash + 1);
        names += (i == 0 ? "" : ", ") + VisibleName::of(name);
    }
    // Five items give three names and " and 2 more"; exactly three give no tail.
    if (items.size() > 3) names += " and " + std::to_string(items.size() - 3) + " more";
    return names;
}

// The pointers refer to the entry's own items, so they hold only while the entry lives and its
// items stay unchanged. This form lets namesOf take these items and those of mayHaveMoved alike.
std::vector<const ReclaimPlanItem*> movedItems(const UndoLogEntry& entry) {
    std::vector<const ReclaimPlanItem*> items;
    for (const auto& item : entry.succeededItems) items.push_back(&item);
    return items;
}

// The items whose newest run among `history` (newest first) failed them.
std::int64_t failedItemsOf(const std::vector<UndoLogEntry>& history) {
    // Holds the paths that newer runs have dealt with, whether they succeeded or failed there.
    // This works only with the newest run first: if "/a" failed in an old run and succeeded in a
    // newer one, the newer run enters it here and the old failure is not counted.
    std::set<std::string> later;
    std::int64_t failed = 0;
    for (const auto& entry : history) {
        for (const auto& failure : entry.failedItems) {
            if (!later.contains(failure.item.path)) ++failed;
        }
        // The paths are entered only after the run's own failures have been counted, so a run
        // never hides its own failures.
        for (const auto& failure : entry.failedItems) later.insert(failure.item.path);
        for (const auto& item : entry.succeededItems) later.insert(item.path);
    }
    return failed;
}

std::string toneOf(ReclaimFigures::RunMode::Kind kind) {
    using Kind = ReclaimFigures::RunMode::Kind;
    if (kind == Kind::permanent) return "danger";
    // A run only tools cleaned put nothing in the Trash.
    return kind == Kind::tools ? "grey" : "blue";
}

HistoryContent::Row rowOf(const UndoLogEntry& entry, const ReclaimLedgerEntry* ledger,
                          const RunRegrowth* regrowth, const HistoryContent::Exists& exists) {
    HistoryContent::Row row;
    const auto figures = ReclaimFigures::ofRun(entry, ledger);
    row.planId = entry.planId;
    row.modeText = figures.mode.text;
    row.modeTone = toneOf(figures.mode.kind);
    row.summary = HistoryContent::summaryOf(entry);
    row.detail = detailOf(entry, ledger);
    row.detailWarns = !entry.failedItems.empty();
    row.bytesText = bytes(figures.reclaimedBytes);
    if (ledger != nullptr) {
        // Without readings the measured fields keep their defaults, so the row shows no change at
        // all instead of a change of zero.
        if (figures.measuredBytes) {
            row.measuredText = figures.changeLine;
            row.measuredShort = ledger->isShort();
            row.measuredHelp =
                HistoryContent::measuredHelpOf(*ledger, ReclaimFigures::inTrashBytes(entry, exists));
        }
    }
    if (regrowth != nullptr) row.regrowth = *regrowth;
    for (const auto& removal : entry.worktreeRemovals) {
        auto command = removal.recreateCommand();
        if (!command) continue;
        if (!row.recreateText.empty()) row.recreateText += '\n';
        // The text takes its copy before the command is moved into the list; after the move its
        // content could no longer be relied on.
        row.recreateText += *command;
        row.recreateCommands.push_back(std::move(*command));
    }
    for (const auto& [item, trashURL] : entry.trashURLs) {
        const auto path = FileURLPath::of(trashURL);
        // A location without a file path, or one that the existence test denies, is left out.
        // Whether any remain decides both the help text below and whether the page offers to show
        // them.
        if (path && exists(*path)) row.existingTrashPaths.push_back(*path);
    }
    if (entry.interrupted) {
        row.interrupted = true;
        row.interruptedText = HistoryContent::interruptedTextOf(entry);
        row.interruptedHelp = HistoryContent::interruptedHelpOf(entry);
    }
    row.showHelp = row.existingTrashPaths.empty()
                       ? L10n::tr("Nothing from this reclaim is still in the Trash")
                       : L10n::tr(PlatformWords::system().adapt("Reveal the trashed items in Finder"));
    return row;
}

}  // namespace

std::string HistoryContent::summaryOf(const UndoLogEntry& entry) {
    std::vector<std::string> names;
    // The linear search keeps the names in the order they first appear, which a sorted set would
    // lose. A source with both succeeded and failed items is named once, at its place among the
    // succeeded ones.
    const auto add = [&](const ReclaimPlanItem& item) {
        const std::string name = sourceTitle(item);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    for (const auto& item : entry.succeededItems) add(item);
    for (const auto& failure : entry.failedItems) add(failure.item);
    if (names.empty()) return L10n::tr("Empty reclaim");
    std::string summary;
    for (std::size_t i = 0; i < names.size() && i < 3; ++i) summary += (i == 0 ? "" : ", ") + names[i];
    // The rest is counted in distinct source names, not in items.
    if (names.size() > 3) summary += " and " + std::to_string(names.size() - 3) + " more";
    return summary;
}

std::string HistoryContent::interruptedTextOf(const UndoLogEntry& entry) {
    const auto moved = movedItems(entry);
    // A permanent run deletes what a Trash run moves.
    const bool deletes = entry.mode == ReclaimMode::permanent;
    std::string text = L10n::tr("Stopped before the end");
    if (moved.empty()) {
        text += " · " + (deletes ? L10n::tr("nothing had been deleted") : L10n::tr("nothing had moved"));
    } else {
        text += " · " +
                (deletes ? L10n::tr("deleted: {}", namesOf(moved)) : L10n::tr("moved: {}", namesOf(moved)));
    }
    const auto mayHave = entry.mayHaveMoved();
    // The uncertain items get their own part even when none is known to have moved, so the line
    // may say that nothing had moved and then name what may have.
    if (!mayHave.empty()) {
        text += " · " + (deletes ? L10n::tr("may have been deleted: {}", namesOf(mayHave))
                                 : L10n::tr("may have moved: {}", namesOf(mayHave)));
    }
    return text;
}

std::string HistoryContent::interruptedHelpOf(const UndoLogEntry& entry) {
    std::string help;
    const auto add = [&](const std::string& line) { help += (help.empty() ? "" : "\n") + line; };
    const bool deletes = entry.mode == ReclaimMode::permanent;
    for (const auto* item : movedItems(entry))
        add(deletes ? L10n::tr("Deleted: {}", shownPath(*item)) : L10n::tr("Moved: {}", shownPath(*item)));
    for (const auto* item : entry.mayHaveMoved()) {
        add(deletes ? L10n::tr("May have been deleted: {}", shownPath(*item))
                    : L10n::tr("May have moved: {}", shownPath(*item)));
    }
    // This is reached only when both lists are empty. With uncertain items alone the help lists
    // just those and makes no claim that nothing moved.
    if (help.empty()) {
        add(deletes ? L10n::tr("Nothing had been deleted when the run stopped.")
                    : L10n::tr("Nothing had moved when the run stopped."));
    }
    return help;
}

std::string HistoryContent::measuredHelpOf(const ReclaimLedgerEntry& entry,
                                           std::optional<std::int64_t> stillInTrashBytes) {
    const auto gain = entry.measuredFreedBytes();
    // Without a measured gain there is nothing to compare with the plan, so the help stays empty.
    if (!gain) return {};
    const auto change = ReclaimFigures::change(*gain, ReclaimFigures::expectedGain(entry));
    std::string help = L10n::tr("Planned {}. Free space {}, measured before and after.",
                                bytes(entry.plannedBytes), change.value);
    if (change.othersIncluded) help += " " + change.note + ".";
    // A given zero is used as it is; only a missing value falls back to the ledger's count. A
    // Trash that was emptied since the run thus drops the sentence below.
    const std::int64_t inTrash = stillInTrashBytes.value_or(entry.inTrashBytes());
    if (inTrash > 0) help += "\n" + bytes(inTrash) + " went to the Trash and stays used until it is emptied.";
    const auto shortfall = ReclaimFigures::shortfallOf(entry);
    // The same Trash figure decides whether the shortfall still needs explaining. The dereference
    // relies on explains being false when there is no shortfall.
    if (ReclaimFigures::explains(shortfall, inTrash)) help += "\n" + ReclaimFigures::plainExplanation(*shortfall);
    return help;
}

std::string HistoryContent::infoText() {
    // The words are adapted to the platform first, so tr receives the adapted sentence.
    return L10n::tr(PlatformWords::system().adapt(
        "Every reclaim, with what moved where. Trash reclaims can be put back from Finder."));
}

std::vector<std::string> HistoryContent::trashPaths(const std::vector<UndoLogEntry>& history) {
    std::vector<std::string> paths;
    std::set<std::string> seen;
    for (const auto& entry : history) {
        for (const auto& [item, trashURL] : entry.trashURLs) {
            const auto path = FileURLPath::of(trashURL);
            // insert tells whether the path was new, so a repeated location keeps its first place.
            // Locations are decoded here as in rowOf, because a caller that tests only these paths
            // would take any other path for gone.
            if (path && seen.insert(*path).second) paths.push_back(*path);
        }
    }
    return paths;
}

// Goes through the history once for the rows and the sums, then words the totals. Ledger entries
// and regrowth are matched by plan id; a run without either still gets its row and counts towards
// the reclaimed bytes. The existence test is used only during the call and is not kept in the
// result.
HistoryContent HistoryContent::make(const std::vector<UndoLogEntry>& history,
                                    const std::map<std::string, ReclaimLedgerEntry>& ledger,
                                    const RegrowthReport& regrowth, const Exists& exists) {
    HistoryContent content;
    for (const auto& entry : history) {
        const auto found = ledger.find(entry.planId);
        const ReclaimLedgerEntry* measured = found == ledger.end() ? nullptr : &found->second;
        const auto figures = ReclaimFigures::ofRun(entry, measured);
        content.reclaimedTotal += figures.reclaimedBytes;
        // Only the runs' own part counts towards the free space gained.
        if (figures.creditedBytes)
            content.measuredTotal = content.measuredTotal.value_or(0) + *figures.creditedBytes;
        const auto grown = regrowth.byRun.find(entry.planId);
        content.rows.push_back(
            rowOf(entry, measured, grown == regrowth.byRun.end() ? nullptr : &grown->second, exists));
    }
    // Failures are counted over the whole history at once, since whether one counts depends on the
    // newer runs.
    content.failedTotal = failedItemsOf(history);
    content.reclaimedText = bytes(content.reclaimedTotal);
    const auto total = ReclaimFigures::change(content.measuredTotal.value_or(0));
    content.measuredTotalLabel = total.fell ? total.label : L10n::tr("Free space gained");
    // The sum stays unset until some run has credited bytes, so "-" means that nothing was
    // measured, while a measured sum of zero is shown as a value.
    content.measuredTotalText = content.measuredTotal ? total.value : "-";
    content.runsText = std::to_string(history.size());
    content.failedText = std::to_string(content.failedTotal);
    const bool failed = content.failedTotal >= 1;
    content.failedPill = failed ? L10n::tr("needs attention") : L10n::tr("none");
    content.failedTone = failed ? "warn" : "ok";
    return content;
}

}  // namespace velmora
