// The Trash page's figures and texts.
#include "Features/Trash/TrashPageFigures.hpp"

#include <algorithm>

#include "Clones/DuplicateTempName.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/NamesTheMac.hpp"
#include "Design/Formatting/SourceTitle.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Trash/VelmoraTrashMatcher.hpp"

namespace velmora {

namespace {

using Kind = TrashLocationSummary::Status::Kind;

// Turns a Trash snapshot, our own trashed items, the notice and the ledger into texts and flags
// ready for display, keeping no state between calls. make() is the entry: it fills the totals,
// builds one path lookup, runs each item through a row helper and adds the banner last. The lookup
// ties a Trash item to our record of it by standardized path, and the row keeps that record's
// index, which holds only for the vector passed in. namesTheMac(words) chooses between the Mac and
// the Linux wording throughout.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    // "/a/b" gives "/a"; "/a" and a bare "a" both give "/", so the result is never empty.
    return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// Putting a clone's copy back sends the clone to the Trash under its hidden
// restore name; it is shown as what it is, after the file it was a clone of.
std::string shownName(const std::string& name) {
    if (!name.starts_with(DuplicateTempName::restorePrefix)) return VisibleName::of(name);
    const auto plain = DuplicateTempName::realName(name);
    // A name that has the prefix but yields no real name is shown as it stands. The finished
    // sentence goes through VisibleName, which covers the inserted file name too.
    return VisibleName::of(plain ? L10n::tr("Replaced clone of {}", *plain) : name);
}

TrashPageFigures::ItemRow itemRow(const TrashItem& item, const std::vector<VelmoraTrashedItem>& velmora,
                                  const std::map<std::string, std::size_t>& lookup, const PlatformWords& words) {
    TrashPageFigures::ItemRow row;
    row.path = item.url;
    row.name = shownName(item.name);
    row.isDirectory = item.isDirectory;
    // Without a known date the line stays empty.
    if (item.trashedAt) row.trashedLine = L10n::tr("Trashed {}", formatShortDate(*item.trashedAt));
    // Only items on other disks carry a pill; no pill means the home Trash.
    if (!item.location.isHome) row.diskPill = item.location.name;
    row.sizeText = formatBytes(item.bytes);
    row.bytes = static_cast<double>(item.bytes);
    // Must be standardized the same way as the keys in velmoraLookup, or two spellings of one path
    // would not meet. A path that cannot be standardized counts as not ours.
    const auto standardized = VelmoraTrashMatcher::standardizedPath(item.url);
    const auto found = standardized ? lookup.find(*standardized) : lookup.end();
    if (found != lookup.end()) {
        // Safe to index only because the lookup was built from this same vector.
        const auto& ours = velmora[found->second];
        row.velmoraIndex = found->second;
        row.fromVelmora = true;
        row.canPutBack = ours.canRestore;
        row.putBackTooltip =
            L10n::tr("Put back to {}", abbreviateHome(ReclaimLedgerEntryBuilder::pathOfURL(ours.originalURL)));
    }
    // The file manager has no Put Back command on Linux: one tooltip for both.
    row.revealTooltip = namesTheMac(words) ? (row.fromVelmora ? L10n::tr("Show in Finder")
                                                              : L10n::tr("Show in Finder (Put Back is in its File menu)"))
                                           : L10n::tr("Show in the file manager");
    return row;
}

TrashPageFigures::VelmoraRow velmoraRow(const VelmoraTrashedItem& item) {
    TrashPageFigures::VelmoraRow row;
    // An item whose path cannot be standardized still gets a row, under its raw URL, though
    // velmoraLookup leaves it out.
    row.path = VelmoraTrashMatcher::standardizedPath(item.trashedURL).value_or(item.trashedURL);
    row.name = VisibleName::of(item.name());
    const std::string former = ReclaimLedgerEntryBuilder::pathOfURL(item.originalURL);
    // The label comes from outside (a file's name, an application's): shown
    // as every name is, so a line break, an escape or a blank cannot pass
    // for another pill.
    row.sourcePill = labelTitle(item.sourceLabel, item.labelPath.empty() ? former : item.labelPath);
    row.fullPath = VisibleName::of(former);
    row.formerPath = abbreviateHome(former);
    // Anything finer than a microsecond is dropped to fit the type passed to formatShortDate.
    row.dateText = formatShortDate(std::chrono::time_point_cast<std::chrono::microseconds>(item.reclaimedAt));
    row.sizeText = formatBytes(item.bytes);
    row.canRestore = item.canRestore;
    // Reads formerPath, so that field has to be filled before this line.
    row.restoreTooltip = item.canRestore ? L10n::tr("Move it back to {}", row.formerPath)
                                         : L10n::tr("Something else is at the original location now");
    return row;
}

}  // namespace

std::map<std::string, std::size_t> TrashPageFigures::velmoraLookup(const std::vector<VelmoraTrashedItem>& velmora) {
    std::map<std::string, std::size_t> lookup;
    for (std::size_t index = 0; index < velmora.size(); ++index) {
        // Items without a standardized path are skipped, but the stored index still counts them:
        // if item 0 is skipped, item 1 is stored as 1.
        if (const auto path = VelmoraTrashMatcher::standardizedPath(velmora[index].trashedURL)) {
            lookup.emplace(*path, index);  // the first of one path wins
        }
    }
    return lookup;
}

std::string TrashPageFigures::homeTrashShown(const TrashSnapshot& snapshot) {
    for (const auto& summary : snapshot.locations) {
        // The location is the folder holding the items, and the user is shown its parent: a path
        // ending in "/Trash/files" is shown ending in "/Trash".
        if (summary.location.isHome) return abbreviateHome(parentOf(summary.location.url));
    }
    // Fixed text for a snapshot that lists no home Trash, so the sentence built with it always
    // names a folder.
    return "~/.local/share/Trash";
}

TrashPageFigures::Banner TrashPageFigures::bannerOf(const std::optional<TrashModel::Notice>& notice,
                                                  const std::optional<TrashModel::EmptyLedger>& ledger,
                                                  const PlatformWords& words) {
    Banner banner;
    if (!notice) return banner;
    // Not final: a refusal outside the Mac wording returns a blank, hidden banner below.
    banner.shown = true;
    using NoticeKind = TrashModel::Notice::Kind;
    switch (notice->kind) {
    case NoticeKind::failed:
        // One line of the message; the banner elides what is still too long.
        banner = {true, "failed", L10n::tr("Failed"), "danger", "exclamationmark.triangle",
                  notice->text.substr(0, notice->text.find('\n')), false};
        break;
    case NoticeKind::restored:
        banner = {true, "restored", L10n::tr("Restored"), "ok", "arrow.uturn.backward",
                  L10n::tr("{} is back where it was.", notice->text), false};
        break;
    case NoticeKind::permissionDenied:
        // Velmora empties the Trash itself on Linux and asks no other program
        // for leave, so no refusal of that kind has a banner here.
        if (!namesTheMac(words)) return Banner{};
        // This assignment replaces the whole banner, so the help and the button text must be set
        // after it.
        banner = {true, "permissionDenied", L10n::tr("Not allowed"), "warn", "hand.raised",
                  L10n::tr("Velmora may not ask Finder to empty the Trash."), false};
        banner.help = L10n::tr(
            "Turn on Finder for Velmora in System Settings > Privacy & Security > Automation, or empty the Trash in "
            "Finder yourself.");
        banner.settingsButton = L10n::tr("Automation settings");
        break;
    case NoticeKind::emptied:
        banner = {true, "emptied", "", "ok", "checkmark", "", false};
        // Finder goes on deleting after it answered, until free space
        // settles; Velmora's own emptier (Linux) has deleted everything by
        // the time it reports the Trash emptied.
        if ((ledger && ledger->measurement.settled) || !namesTheMac(words)) {
            // With the Linux wording this is reached even without a ledger; the text then stays
            // empty.
            banner.pill = L10n::tr("Emptied");
            if (ledger && ledger->deletedBytes)
                banner.text = L10n::tr("{} deleted.", formatBytes(*ledger->deletedBytes));
        } else {
            // Mac wording only, while no settled ledger is there.
            banner.pill = L10n::tr("Emptying");
            banner.text = L10n::tr("Finder is emptying the Trash.");
        }
        // The ledger is first published without an after reading, so the figure appears only after
        // the pause that follows deleting.
        banner.showsFigure = ledger && ledger->measurement.after.has_value();
        break;
    }
    return banner;
}

TrashPageFigures TrashPageFigures::make(const TrashSnapshot& snapshot, const std::vector<VelmoraTrashedItem>& velmora,
                                        bool hasLoaded, bool isEmptying,
                                        const std::optional<TrashModel::Notice>& notice,
                                        const std::optional<TrashModel::EmptyLedger>& ledger,
                                        const PlatformWords& words) {
    TrashPageFigures figures;
    const bool mac = namesTheMac(words);
    const auto itemCount = snapshot.itemCount();
    // The dash means nothing is known yet. Before the first full reading, 0 items give "-" while 3
    // items already found give their running total; once loaded, 0 items give a formatted zero.
    figures.inTrash = !hasLoaded && itemCount < 1 ? "-" : formatBytes(snapshot.totalBytes());
    figures.items = formatCount(itemCount);
    int otherDisks = 0;
    std::string tooltip;
    for (const auto& summary : snapshot.locations) {
        // Only readable disks are counted, while the tooltip below lists every location, readable
        // or not.
        if (!summary.location.isHome && summary.status.kind == Kind::readable) ++otherDisks;
        if (!tooltip.empty()) tooltip += "\n";
        tooltip += summary.location.name + ": " + formatBytes(summary.bytes);
    }
    // The added one is the home disk: two other readable disks give "3 disks", and none leaves the
    // pill empty.
    if (otherDisks > 0) figures.disksPill = L10n::tr("{} disks", formatCount(otherDisks + 1));
    figures.disksTooltip = tooltip;
    // Summed before its uses below: the formatted total and the warning in the confirmation sheet.
    for (const auto& item : velmora) figures.velmoraBytes += item.bytes;
    figures.fromVelmora = formatBytes(figures.velmoraBytes);
    figures.restorablePill = L10n::tr("{} restorable", formatCount(static_cast<std::int64_t>(velmora.size())));
    figures.restorableOk = !velmora.empty();

    const auto shown = static_cast<std::int64_t>(snapshot.items.size());
    // The snapshot may carry fewer items than it counted: 50 rows out of 320 give "Top 50 of 320".
    // When all are carried, the subtitle stays empty.
    if (shown < itemCount) figures.largestSubtitle = L10n::tr("Top {} of {}", formatCount(shown), formatCount(itemCount));
    figures.unreadable = snapshot.needsFullDiskAccess();
    // Partial results end the placeholders before loading has finished.
    figures.showsPlaceholders = !hasLoaded && snapshot.items.empty();
    // An unreadable home Trash must not be announced as empty, so it is tested first.
    if (figures.unreadable) {
        figures.emptyTitle = L10n::tr("Trash not readable");
        figures.emptyMessage =
            mac ? L10n::tr("Grant Full Disk Access to see it.") : L10n::tr("Velmora cannot read your home Trash.");
    } else {
        figures.emptyTitle = L10n::tr("The Trash is empty");
    }
    // Takes the first item as the largest, so the snapshot has to be sorted by size, descending.
    // The floor of 1.0 keeps the peak usable as a divisor when there are no items or the first has
    // 0 bytes.
    figures.peak = snapshot.items.empty() ? 1.0 : std::max(1.0, static_cast<double>(snapshot.items.front().bytes));
    // Built once for all rows, which spares a search through our items for each Trash item.
    const auto lookup = velmoraLookup(velmora);
    for (const auto& item : snapshot.items) figures.itemRows.push_back(itemRow(item, velmora, lookup, words));
    // One row per item in the same order, so an item row's velmoraIndex also finds its row here.
    for (const auto& item : velmora) figures.velmoraRows.push_back(velmoraRow(item));

    // Matches emptyTrash(), which ignores a call while an emptying runs.
    figures.canEmpty = itemCount > 0 && !isEmptying;
    figures.headerInfo =
        mac ? L10n::tr("The Trash on this Mac and on other connected disks. Items stay until the Trash is emptied; "
                       "Velmora empties it only when you confirm, through Finder.")
            : L10n::tr("The Trash on this computer and on other connected disks. Items stay until the Trash is "
                       "emptied; Velmora empties it only when you confirm.");
    // Linux has no Full Disk Access: an unreadable home Trash is a folder
    // that is not the user's, which no settings pane changes.
    figures.unreadableTitle =
        mac ? L10n::tr("The Trash needs Full Disk Access") : L10n::tr("Your home Trash cannot be read");
    figures.unreadableParagraph =
        mac ? L10n::tr("macOS keeps ~/.Trash private. Turn on Velmora in System Settings > Privacy & Security > Full "
                       "Disk Access, then come back to this page.")
            : L10n::tr("Velmora may not read {}. Check that the folder belongs to you, then come back to this page.",
                       homeTrashShown(snapshot));
    // The button goes with the settings pane named in the Mac paragraph; the Linux one names a
    // folder instead.
    figures.unreadableHasButton = mac;

    // Has no dash for an unloaded Trash, unlike inTrash, and must be set before the confirm label
    // that quotes it.
    figures.deletedForGood = formatBytes(snapshot.totalBytes());
    if (!velmora.empty()) {
        // The raw count picks the singular or plural sentence; the formatted count and size fill
        // its two places. With none of our items in the Trash the line stays empty.
        figures.sheetUndoLine = L10n::plural(
            static_cast<std::int64_t>(velmora.size()), "{} item from Velmora ({}) can no longer be restored.",
            "{} items from Velmora ({}) can no longer be restored.",
            formatCount(static_cast<std::int64_t>(velmora.size())), formatBytes(figures.velmoraBytes));
    }
    figures.sheetConfirmLabel = L10n::tr("Empty Trash, {}", figures.deletedForGood);
    figures.sheetInfo = mac ? L10n::tr("Velmora asks Finder to empty the Trash on every disk. macOS asks once "
                                       "whether Velmora may control Finder. Velmora never deletes anything on its own.")
                            : L10n::tr("Velmora empties the Trash on every disk it can read, and only after you "
                                       "confirm here.");
    figures.banner = bannerOf(notice, ledger, words);
    return figures;
}

}  // namespace velmora
