// The outcome view's words and order.
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"

#include <algorithm>

#include "Action/ReclaimRunner.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/SourceTitle.hpp"
#include "Docker/DockerPruneKind.hpp"
#include "Ledger/SpaceShortfall.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/FileExistence.hpp"

namespace velmora {

namespace {

using Kind = ReclaimItemOutcome::Status::Kind;

// Counts the items whose status is any of the given kinds, so related kinds can be counted as one.
std::size_t countOf(const ReclaimOutcome& outcome, std::initializer_list<Kind> kinds) {
    return static_cast<std::size_t>(
        std::count_if(outcome.items.begin(), outcome.items.end(), [&](const auto& item) {
            return std::find(kinds.begin(), kinds.end(), item.status.kind) != kinds.end();
        }));
}

// A path without a slash is returned whole.
std::string lastComponent(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the run removed, in words. What went to the Trash is not freed yet:
// a run whose tools also cleaned says each apart.
std::string removedWords(const ReclaimOutcome& outcome, bool removesWorktrees) {
    // A run that removes worktrees never takes this wording; when everything went to the Trash it
    // reads "Freed" through the last line.
    if (outcome.onlyTrash() && !removesWorktrees)
        return L10n::tr("Moved {} to the Trash", formatBytes(outcome.freedBytes()));
    const std::int64_t trashed = SpaceShortfall::inTrashBytesOf(outcome);
    // Freed bytes include those in the Trash, so they are subtracted to keep them from being told
    // twice: 10 GB freed with 4 GB in the Trash reads as 6 GB freed and 4 GB moved.
    if (!outcome.onlyTrash() && trashed > 0) {
        return L10n::tr("Freed {}", formatBytes(outcome.freedBytes() - trashed)) + " · " +
               L10n::tr("Moved {} to the Trash", formatBytes(trashed));
    }
    return L10n::tr("Freed {}", formatBytes(outcome.freedBytes()));
}

}  // namespace

// The first rule that fits gives the headline, from put back, through gone and failed, to plain
// success. Each later rule relies on the earlier ones having been ruled out.
ReclaimOutcomeContent::Headline ReclaimOutcomeContent::headlineOf(const ReclaimOutcome& outcome,
                                                                  bool removesWorktrees) {
    const std::size_t items = outcome.items.size();
    const std::size_t gone = countOf(outcome, {Kind::alreadyGone});
    const std::size_t failed = countOf(outcome, {Kind::failed});
    const std::size_t restored = countOf(outcome, {Kind::restored});
    const std::size_t unmeasured = countOf(outcome, {Kind::cleanedUnmeasured});
    // Any item still in the Trash means the undo was partial, and the run is then described by
    // what it removed.
    if (restored > 0 && countOf(outcome, {Kind::trashed}) == 0) {
        return {L10n::plural(static_cast<std::int64_t>(restored), "Put {} item back", "Put {} items back"),
                "arrow.uturn.backward.circle.fill", "accent"};
    }
    // An empty run has zero gone and zero items, so the check on items keeps it from reading
    // "Already gone".
    if (items > 0 && gone == items) return {L10n::tr("Already gone"), "checkmark.circle.fill", "fg2"};
    // Gone items do not soften a failure: two failed and one gone of three still read "Nothing was
    // removed".
    if (failed > 0 && failed + gone == items)
        return {L10n::tr("Nothing was removed"), "xmark.octagon.fill", "danger"};
    if (failed > 0) {
        // Bytes moved to the Trash are not freed: such a run says where they
        // went, and names its failures beside them.
        if (SpaceShortfall::inTrashBytesOf(outcome) > 0) {
            return {removedWords(outcome, removesWorktrees) + " · " + L10n::tr("{} failed", failed),
                    "exclamationmark.triangle.fill", "warn"};
        }
        // Reached when no bytes are in the Trash, so freed can be set against planned without
        // counting moved files as freed.
        return {L10n::tr("Freed {} of {}", formatBytes(outcome.freedBytes()), formatBytes(outcome.plannedBytes())),
                "exclamationmark.triangle.fill", "warn"};
    }
    // One measured byte count is enough for the size wording; only a run with unmeasured items and
    // nothing freed goes on to count items.
    if (unmeasured == 0 || outcome.freedBytes() != 0)
        return {removedWords(outcome, removesWorktrees), "checkmark.circle.fill", "ok"};
    // No item failed at this point, so all items less the gone ones remain: five items with one
    // gone read "Cleaned 4 items". Gone items are part of doneCount, so the subtraction cannot
    // wrap below zero.
    return {L10n::plural(static_cast<std::int64_t>(doneCount(outcome) - gone), "Cleaned {} item",
                         "Cleaned {} items"),
            "checkmark.circle.fill", "ok"};
}

// Three cases: all measured gives the plain size, nothing measured yet during an update gives
// "Measuring", and anything else gives the size so far with a plus sign.
std::string ReclaimOutcomeContent::freedTextOf(const ReclaimOutcome& outcome, bool updatingTotals) {
    if (outcome.unmeasuredCount() == 0) return formatBytes(outcome.freedBytes());
    if (updatingTotals && outcome.freedBytes() == 0) return L10n::tr("Measuring");
    // At least this much; the rest is counted later.
    return formatBytes(outcome.freedBytes()) + "+";
}

// Everything that did not fail counts as done, including items that were already gone, protected
// or put back.
std::size_t ReclaimOutcomeContent::doneCount(const ReclaimOutcome& outcome) {
    return outcome.items.size() - countOf(outcome, {Kind::failed});
}

// Returns positions in outcome.items rather than sorted copies, so the outcome keeps its order.
// For a 5 MB success, a 2 MB failure and a 9 MB success the result is 1, 2, 0.
std::vector<std::size_t> ReclaimOutcomeContent::order(const ReclaimOutcome& outcome) {
    std::vector<std::size_t> order(outcome.items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so items of the same size and the same standing stay in the order of the run.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const auto& left = outcome.items[a];
        const auto& right = outcome.items[b];
        // Failures go first whatever their size; size decides only between two failures or two
        // successes.
        if (left.isFailure() != right.isFailure()) return left.isFailure();
        return left.item.sizeBytes > right.item.sizeBytes;
    });
    return order;
}

// The fields are text, tone, symbol and help, in that order; an empty string leaves that part out
// of the pill's data.
ReclaimOutcomeContent::PillText ReclaimOutcomeContent::statusPill(const ReclaimItemOutcome& item) {
    switch (item.status.kind) {
        case Kind::cleaned:
        case Kind::cleanedUnmeasured:
            return {L10n::tr("Cleaned"), "ok", "checkmark", ""};
        case Kind::failed:
            // Only a failure that can be retried is called "Failed"; one that cannot is "Refused".
            return {item.status.retriable ? L10n::tr("Failed") : L10n::tr("Refused"), "danger", "xmark", ""};
        case Kind::protected_:
            // The protection's reason as written.
            return {item.status.reason, "grey", "lock.fill", ""};
        case Kind::trashed:
            // A clone swap also ends as trashed, but the kept location still has its file, so the
            // pill says cloned and its help tells where the copy went.
            if (ReclaimRunner::isCloneSwap(item.item)) {
                return {L10n::tr("Cloned"), "ok", "checkmark",
                        L10n::tr("Now a clone of the kept file; the copy is in the Trash")};
            }
            return {L10n::tr("Trash"), "ok", "checkmark", ""};
        case Kind::alreadyGone:
            return {L10n::tr("Already gone"), "grey", "", ""};
        case Kind::restored:
            return {L10n::tr("Put back"), "blue", "", ""};
    }
    // A status kind without a case above ends here with an empty pill.
    return {};
}

std::string ReclaimOutcomeContent::sizeText(const ReclaimItemOutcome& item, bool updatingTotals) {
    switch (item.status.kind) {
        case Kind::cleanedUnmeasured:
            // The size is not known yet: it is either being measured now or left for the next
            // scan.
            return updatingTotals ? L10n::tr("Measuring") : L10n::tr("Next scan");
        case Kind::failed:
        case Kind::alreadyGone:
            // These items freed nothing through this run, so the row shows the size from the plan
            // instead.
            return formatBytes(item.item.sizeBytes);
        case Kind::restored:
            // What came back, not what it freed.
            return formatBytes(item.putBackBytes());
        // Covers the cleaned, trashed and protected items.
        default:
            return formatBytes(item.freedBytes());
    }
}

// Tries the forms from most to least specific: a file path, then a part of Docker's disk image,
// then the stored path of any other item.
std::string ReclaimOutcomeContent::location(const ReclaimPlanItem& item) {
    if (const auto path = item.filePath()) return abbreviateHome(*path);
    if (const auto kind = DockerPruneKind::fromURL(item.path)) {
        return L10n::tr("{}, inside Docker's disk image", kind->label());
    }
    return VisibleName::of(DevCacheRecord::storedPath(item.path));
}

// Fills the whole view in one pass: headline, count pills, figures, rows in display order, and the
// failures of an undo when there was one. The outcome is only read, so calling this again after a
// change gives fresh content.
ReclaimOutcomeContent ReclaimOutcomeContent::make(const ReclaimOutcome& outcome,
                                                  const std::optional<ReclaimUndoResult>& undo,
                                                  bool removesWorktrees, bool updatingTotals,
                                                  const ReclaimFigures::Exists& exists) {
    ReclaimOutcomeContent content;
    content.headline = headlineOf(outcome, removesWorktrees);

    const std::size_t trashed = countOf(outcome, {Kind::trashed});
    // Measured and unmeasured cleanings share one pill; the missing sizes are told by the totals
    // pill further down.
    const std::size_t cleaned = countOf(outcome, {Kind::cleaned, Kind::cleanedUnmeasured});
    const std::size_t restored = countOf(outcome, {Kind::restored});
    const std::size_t failed = countOf(outcome, {Kind::failed});
    const std::size_t gone = countOf(outcome, {Kind::alreadyGone});
    // A pill is added only for a count above zero. Protected items get none here and show their
    // reason in their own row.
    if (trashed > 0) content.pills.push_back({L10n::tr("{} in Trash", trashed), "ok", "trash", ""});
    if (cleaned > 0) content.pills.push_back({L10n::tr("{} cleaned", cleaned), "ok", "checkmark", ""});
    if (restored > 0)
        content.pills.push_back({L10n::tr("{} put back", restored), "blue", "arrow.uturn.backward", ""});
    if (failed > 0) content.pills.push_back({L10n::tr("{} failed", failed), "danger", "xmark", ""});
    if (gone > 0) {
        content.pills.push_back({L10n::tr("{} already gone", gone), "grey", "",
                                 L10n::tr("Not on disk anymore. Cleared from the lists.")});
    }
    // At most one totals pill is added: while an update runs, the note about the next scan would
    // be too early.
    if (updatingTotals) {
        content.pills.push_back(
            {L10n::tr("Updating totals"), "blue", "arrow.triangle.2.circlepath",
             L10n::tr("Measuring what the tools left and updating the views. Done works now; "
                      "this finishes in the background.")});
    } else if (outcome.unmeasuredCount() > 0) {
        content.pills.push_back(
            {L10n::tr("Totals at next scan"), "grey", "clock",
             L10n::tr("A cleaned folder took too long to measure. The next scan counts what is left.")});
    }

    // The check for existing files can be passed in; an empty one falls back to the real file
    // system, so this call may touch the disk.
    content.inTrashBytes = ReclaimFigures::inTrashBytes(
        outcome, exists ? exists : ReclaimFigures::Exists([](const std::string& path) {
            return FileExistence::system().exists(path);
        }));
    content.freedText = freedTextOf(outcome, updatingTotals);
    // Four done of five items give "4/5".
    content.doneText = std::to_string(doneCount(outcome)) + "/" + std::to_string(outcome.items.size());
    content.failedText = std::to_string(failed);

    const auto ordered = order(outcome);
    // The limit is applied after sorting, so failures and the largest items keep their rows and
    // the smallest successes fall into the "more" line.
    for (std::size_t i = 0; i < ordered.size() && i < rowLimit; ++i) {
        const auto& item = outcome.items[ordered[i]];
        Row row;
        row.title = sourceTitle(item.item);
        row.failed = item.isFailure();
        row.gone = item.status.kind == Kind::alreadyGone;
        const std::string stored = item.item.storedLocation();
        // A failed row leads with its reason and moves the location to the tooltip; the others
        // show where the item was.
        if (row.failed) {
            row.line = VisibleName::of(item.status.reason);
            row.lineHelp = row.line + "\n" + VisibleName::of(stored);
        } else {
            row.line = location(item.item);
            row.lineHelp = VisibleName::of(stored);
        }
        row.status = statusPill(item);
        row.sizeText = sizeText(item, updatingTotals);
        content.rows.push_back(std::move(row));
    }
    // Counts only the rows cut off, while the pills and figures above cover all items.
    if (ordered.size() > rowLimit) content.moreText = L10n::tr("+{} more items", ordered.size() - rowLimit);

    if (undo) {
        // Failures past the limit are dropped without a "more" line.
        for (std::size_t i = 0; i < undo->failed.size() && i < undoFailureLimit; ++i) {
            const auto& failure = undo->failed[i];
            const std::string path = ReclaimPlanItem::storedLocationOf(failure.url);
            // The text names only the last component beside the reason; the full path goes to the
            // second field.
            content.undoFailures.push_back(
                {VisibleName::of(lastComponent(path) + ": " + failure.reason), VisibleName::of(path)});
        }
    }
    return content;
}

}  // namespace velmora
