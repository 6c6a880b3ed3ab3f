// The figures of a finished reclaim, for the outcome view and History.
#include "Ledger/ReclaimFigures.hpp"

#include <algorithm>

#include "Action/ToolCleanedWording.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/FileURLPath.hpp"
#include "Model/L10n.hpp"
#include "Ledger/ShortfallRule.hpp"

namespace velmora::ReclaimFigures {

namespace {

using Kind = ReclaimItemOutcome::Status::Kind;
using Reason = SpaceShortfall::Reason;

// Without a recorded location the copy is assumed to be there, as nothing says where to look. A
// recorded location that yields no file path counts as gone.
bool copyStillThere(const std::map<std::string, std::string>& trashURLs, const std::string& itemURL,
                    const Exists& exists) {
    const auto found = trashURLs.find(itemURL);
    if (found == trashURLs.end()) return true;
    const auto path = FileURLPath::of(found->second);
    return path && exists(*path);
}

// "**Bold.** Text [link](url)" as "Bold. Text link".
std::string plain(const std::string& markdown) {
    std::string out;
    for (std::size_t at = 0; at < markdown.size();) {
        if (markdown.compare(at, 2, "**") == 0) {
            at += 2;
            continue;
        }
        if (markdown[at] == '[') {
            const auto close = markdown.find("](", at);
            // An unfinished link leaves end at npos, and the bracket is then copied like ordinary
            // text.
            const auto end = close == std::string::npos ? close : markdown.find(')', close);
            if (end != std::string::npos) {
                out += markdown.substr(at + 1, close - at - 1);
                at = end + 1;
                continue;
            }
        }
        out += markdown[at++];
    }
    return out;
}

}  // namespace

// The run names items by file URL while the ledger keeps plain paths, so the URL is converted
// before the search. Without a ledger entry, or with a URL that gives no path, the item counts as
// not put back.
bool isPutBack(const ReclaimLedgerEntry* ledger, const std::string& itemURL) {
    if (ledger == nullptr) return false;
    const auto path = FileURLPath::of(itemURL);
    return path && std::find(ledger->restoredPaths.begin(), ledger->restoredPaths.end(), *path) !=
                       ledger->restoredPaths.end();
}

std::int64_t reclaimedBytes(const UndoLogEntry& run, const ReclaimLedgerEntry* ledger) {
    // What each item freed, as its tool reported it, less what was put back;
    // a failure counts what it deleted before it stopped.
    std::int64_t total = run.reclaimedBytes();
    for (const auto& item : run.succeededItems) {
        if (isPutBack(ledger, item.path)) total -= run.freedBy(item);
    }
    return total;
}

// Names how a run removed its items. Failed items are counted as well, so a tool that failed still
// shows in the mode. A run without tool-cleaned items, even an empty one, is a Trash run unless
// its mode is permanent.
RunMode runMode(const UndoLogEntry& run) {
    if (run.mode == ReclaimMode::permanent)
        return {RunMode::Kind::permanent, std::string(rawValue(run.mode))};
    // The pointers refer to items inside the run, which outlives this function's use of them.
    std::vector<const ReclaimPlanItem*> byTool;
    std::size_t items = 0;
    const auto add = [&](const ReclaimPlanItem& item) {
        ++items;
        if (ToolCleanedWording::isToolCleaned(item)) byTool.push_back(&item);
    };
    for (const auto& item : run.succeededItems) add(item);
    for (const auto& failure : run.failedItems) add(failure.item);
    const std::string trash(rawValue(ReclaimMode::trash));
    if (byTool.empty()) return {RunMode::Kind::trash, trash};
    // The general word stands in when soleTool gives no single name.
    const std::string tools = ToolCleanedWording::soleTool(byTool).value_or(L10n::tr("tools"));
    if (byTool.size() == items) return {RunMode::Kind::tools, tools};
    return {RunMode::Kind::trashAndTools, trash + " + " + tools};
}

RunFigures ofRun(const UndoLogEntry& run, const ReclaimLedgerEntry* ledger) {
    RunFigures figures;
    figures.reclaimedBytes = reclaimedBytes(run, ledger);
    figures.mode = runMode(run);
    // Without a ledger entry there is no measurement, so the measured, credited and change fields
    // keep their defaults.
    if (ledger == nullptr) return figures;
    figures.measuredBytes = ledger->measuredFreedBytes();
    // The same expected gain feeds the credited bytes and the change line, so the two cannot
    // disagree.
    const std::int64_t expected = expectedGain(*ledger);
    figures.creditedBytes = credited(figures.measuredBytes, expected);
    if (figures.measuredBytes) figures.changeLine = changeLine(*figures.measuredBytes, expected);
    return figures;
}

std::int64_t inTrashBytes(const ReclaimOutcome& outcome, const Exists& exists) {
    std::int64_t total = 0;
    for (const auto& entry : outcome.items) {
        // The recorded size counts only while the copy exists, so emptying the Trash lowers the
        // total.
        if (entry.status.kind == Kind::trashed && copyStillThere(outcome.trashURLs, entry.item.path, exists))
            total += entry.item.sizeBytes;
    }
    return total;
}

std::int64_t inTrashBytes(const UndoLogEntry& run, const Exists& exists) {
    if (run.mode == ReclaimMode::permanent) return 0;
    std::int64_t total = 0;
    // The contains test is needed because copyStillThere answers true for an item with no
    // location, which would count tool-cleaned items as trashed.
    for (const auto& item : run.succeededItems) {
        // Only items that went to the Trash have a location there.
        if (run.trashURLs.contains(item.path) && copyStillThere(run.trashURLs, item.path, exists))
            total += item.sizeBytes;
    }
    return total;
}

// Splits a measured change into the run's part and the rest, which add up to the gain. With 600
// expected, a gain of 900 gives 600 and 300, a gain of 400 gives 400 and 0, and a gain of -50
// gives 0 and -50. A negative expectation counts as 0, which also keeps the clamp's bounds in
// order.
Credit credit(std::int64_t gainBytes, std::int64_t expectedBytes) {
    const std::int64_t run = std::clamp<std::int64_t>(gainBytes, 0, std::max<std::int64_t>(0, expectedBytes));
    return {run, gainBytes - run};
}

// With an expected gain the headline figure is the run's part, which is never negative, and any
// remainder moves to the note. Without one the raw change is shown, and a fall gets its own title
// and a positive amount.
Change change(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes) {
    if (expectedBytes) {
        const auto part = credit(gainBytes, *expectedBytes);
        Change shown{false, L10n::tr("Free space"), ByteUnits::formatSigned(part.run), part.others != 0, {}};
        if (shown.othersIncluded) {
            shown.note = L10n::tr("{} changed while it ran, other programs included",
                                  ByteUnits::formatSigned(part.others));
        }
        return shown;
    }
    if (gainBytes < 0) return {true, L10n::tr("Free space fell"), ByteUnits::format(-gainBytes, " "), false, {}};
    return {false, L10n::tr("Free space"), ByteUnits::formatSigned(gainBytes), false, {}};
}

// The one-line form of change, using the same split. For a gain of 900 with 600 expected it
// mentions 600 as free and 300 as changed by other causes.
std::string changeLine(std::int64_t gainBytes, std::optional<std::int64_t> expectedBytes) {
    if (expectedBytes) {
        const auto part = credit(gainBytes, *expectedBytes);
        if (part.others == 0) return L10n::tr("{} free", ByteUnits::formatSigned(part.run));
        return L10n::tr("{} free, {} changed while it ran, other programs included",
                        ByteUnits::formatSigned(part.run), ByteUnits::formatSigned(part.others));
    }
    if (gainBytes < 0) return L10n::tr("Free space fell {}", ByteUnits::format(-gainBytes, " "));
    return L10n::tr("{} free", ByteUnits::formatSigned(gainBytes));
}

// Items in the Trash still occupy the volume, so their bytes are not expected as free space: 1000
// removed with 400 in the Trash leaves 600. A negative Trash figure counts as 0 and cannot raise
// the expectation.
std::int64_t expectedGain(const ReclaimOutcome& outcome) {
    return SpaceShortfall::removedBytesOf(outcome) - std::max<std::int64_t>(0, SpaceShortfall::inTrashBytesOf(outcome));
}

std::int64_t expectedGain(const ReclaimLedgerEntry& entry) {
    return entry.removedBytes() - std::max<std::int64_t>(0, entry.inTrashBytes());
}

// An unmeasured run stays absent instead of becoming 0, which would read as a run that freed
// nothing.
std::optional<std::int64_t> credited(std::optional<std::int64_t> gainBytes, std::int64_t expectedBytes) {
    if (!gainBytes) return std::nullopt;
    return credit(*gainBytes, expectedBytes).run;
}

// Extends SpaceShortfall::evaluate for runs after which free space fell. If bytes were removed and
// the gain is negative, the result is always a shortfall that names other writes, whether or not
// evaluate found one. For 500 removed, 200 in the Trash and a gain of -100, an empty result from
// evaluate becomes the reasons inTrash(200) and otherWrites.
std::optional<SpaceShortfall> shortfall(std::int64_t removedBytes, std::int64_t inTrashBytes,
                                        std::int64_t gainBytes, std::optional<int> localSnapshots,
                                        std::int64_t purgeableBytes, bool sharesBlocks) {
    auto found = SpaceShortfall::evaluate(removedBytes, inTrashBytes, gainBytes, localSnapshots, purgeableBytes,
                                          sharesBlocks);
    if (gainBytes >= 0 || removedBytes <= 0) return found;
    if (!found) found = SpaceShortfall{removedBytes, gainBytes, {}};
    // The Trash is added only when there are no reasons yet, so a list that evaluate has filled is
    // not given a second Trash reason.
    if (found->reasons.empty() && inTrashBytes > 0) found->reasons.push_back(Reason::inTrash(inTrashBytes));
    const bool writes = std::any_of(found->reasons.begin(), found->reasons.end(),
                                    [](const Reason& reason) { return reason.kind == Reason::Kind::otherWrites; });
    if (!writes) {
        // Right after the Trash, where the fixed order of the reasons puts it.
        auto at = found->reasons.begin();
        if (at != found->reasons.end() && at->kind == Reason::Kind::inTrash) ++at;
        found->reasons.insert(at, Reason::otherWrites());
    }
    return found;
}

std::optional<SpaceShortfall> shortfallOf(const ReclaimOutcome& outcome, std::int64_t gainBytes,
                                          std::optional<int> localSnapshots, std::int64_t purgeableBytes) {
    // Failed items are kept out of the block-sharing test so that they do not explain a shortfall
    // in what was removed.
    std::vector<ReclaimPlanItem> notFailed;
    for (const auto& entry : outcome.items) {
        if (!entry.isFailure()) notFailed.push_back(entry.item);
    }
    return shortfall(SpaceShortfall::removedBytesOf(outcome), SpaceShortfall::inTrashBytesOf(outcome), gainBytes,
                     localSnapshots, purgeableBytes, SpaceShortfall::sharesBlocks(notFailed));
}

std::optional<SpaceShortfall> shortfallOf(const ReclaimLedgerEntry& entry) {
    const auto gain = entry.measuredFreedBytes();
    // Without a measured gain there is nothing to compare with the removed bytes.
    if (!gain) return std::nullopt;
    std::vector<ReclaimPlanItem> items;
    for (const auto& item : entry.items) {
        // Only the path is carried over, so the block-sharing test has to judge these items by
        // path alone. The snapshot count is passed as unknown and the purgeable bytes as 0.
        ReclaimPlanItem plan;
        plan.path = item.path;
        items.push_back(std::move(plan));
    }
    return shortfall(entry.removedBytes(), entry.inTrashBytes(), *gain, std::nullopt, 0,
                     SpaceShortfall::sharesBlocks(items));
}

// Tells whether the shortfall's reasons can serve as an explanation. A fall in free space or an
// empty reason list does not qualify. If the Trash is the only reason, the answer is false while
// 200 bytes are still there and true once the figure is 0.
bool explains(const std::optional<SpaceShortfall>& shortfall, std::int64_t stillInTrashBytes) {
    if (!shortfall || shortfall->gainBytes < 0 || shortfall->reasons.empty()) return false;
    return !shortfall->isOnlyTrash() || stillInTrashBytes <= 0;
}

// Puts the headline first and each paragraph on a line of its own; only the paragraphs have their
// bold marks and link addresses removed.
std::string plainExplanation(const SpaceShortfall& shortfall) {
    std::string text = shortfall.headline();
    for (const auto& paragraph : shortfall.paragraphs()) text += "\n" + plain(paragraph);
    return text;
}

}  // namespace velmora::ReclaimFigures
