// The Trash page's figures as tables: the key figures and disks pill, the
// largest-items card, the Velmora lookup, the rows, the banner of each notice
// and ledger stage, the sheet, under the Linux and the macOS words.
#include <string>
#include <vector>

#include <QTest>
#include <QThreadPool>

#include "Action/SQLiteUndoLogStore.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Trash/TrashPageFigures.hpp"
#include "Features/Trash/TrashPageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/VisibleName.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
using Status = TrashLocationSummary::Status;
using Notice = TrashModel::Notice;

// The location's path ends in "files", the folder that holds the trashed items. The
// unreadable-Trash paragraph further down names its parent, /home/u/.local/share/Trash, so that
// test depends on this suffix.
TrashLocation homeTrash() {
    return {"/home/u/.local/share/Trash/files", "Home", true};
}
// A Trash on another disk: the same shape as the home one, but with false as its last field. The
// name serves both as part of the path and as the disk's label, so drive("Backup") is what makes a
// row's disk pill read "Backup".
TrashLocation drive(const std::string& name) {
    return {"/media/u/" + name + "/.Trash-1000/files", name, false};
}

// The item's path is joined from its location's path and its name, so an item("build", ...) in the
// home Trash gets the very path that ours(T + "/build", ...) is matched by. No file has to exist
// on disk.
TrashItem item(const std::string& name, std::int64_t bytes, const TrashLocation& location = homeTrash()) {
    return {location.url + "/" + name, name, bytes, false, std::nullopt, location};
}

// The byte and item counts stand in the location summaries, apart from the listed items, and
// nothing here makes them agree. The tests use that gap to tell which of the two a figure is taken
// from.
TrashSnapshot snapshotOf(std::vector<TrashLocationSummary> locations, std::vector<TrashItem> items = {}) {
    return {std::move(locations), std::move(items), Date{}};
}

// Builds an item as the undo log would give it, with both paths turned into file URLs. canRestore
// is set by hand rather than found out from the disk, so a test can state either case for a path
// that does not exist.
VelmoraTrashedItem ours(const std::string& trashed, const std::string& original, std::int64_t bytes,
                        bool canRestore = true, std::string label = {}) {
    VelmoraTrashedItem item;
    item.trashedURL = ReclaimPlanItem::fileURL(trashed);
    item.originalURL = ReclaimPlanItem::fileURL(original);
    item.bytes = bytes;
    item.canRestore = canRestore;
    item.sourceLabel = std::move(label);
    return item;
}

// Puts one number in both byte fields, so a banner's figure does not depend on which of the two is
// read, and uses a fixed date in place of the clock.
FreeSpaceReading reading(std::int64_t bytes) {
    return {bytes, bytes, Date{}};
}

}  // namespace

// All slots but the last hand plain values to TrashPageFigures and compare the result, with no
// model, event loop or disk. The last drives TrashModel and TrashPageModel over a real Trash.
class TrashPageFiguresTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The "From Velmora" pill holds a label from outside (a file's name, an
    // application's): it reads as every name does, so a break, an escape or
    // a blank cannot draw a pill that says something else; a name that is
    // not UTF-8 (stored with U+FFFD) shows its own bytes; the former place
    // is written out too.
    void theSourcePillShowsItsLabelWrittenOut() {
        // One label with the paths its unreadable bytes can be recovered from. The pill is the
        // expected text after writing out, so a doubled backslash in it is one backslash on
        // screen.
        struct Case {
            std::string label;
            std::string original;
            std::string labelPath;  // the kept copy of a duplicate; empty: the item's own
            std::string pill;
        };
        // A label keeps one U+FFFD for each bad byte, so the bytes must come from a path: "big"
        // with two of them reads \xFF\xFE from the original. The duplicate's two paths differ on
        // purpose, \xFE against \xFF, which proves the kept copy's path is the one used. For an
        // unfinished swap the bytes come from the part after the clone prefix. Where the path
        // itself holds a true U+FFFD, the label stays as it is. When adding a case, mind that a
        // C++ hex escape swallows any hex digits that follow it.
        const std::vector<Case> cases{
            {"a\nb", "/home/u/a\nb", "", "a\\nb"},
            {"x\x1B[31m", "/home/u/x\x1B[31m", "", "x\\x1B[31m"},
            {"big\uFFFD\uFFFD.bin", "/home/u/big\xFF\xFE.bin", "", "big\\xFF\\xFE.bin"},
            {"   ", "/home/u/   ", "", "\\x20\\x20\\x20"},
            {".ssh ", "/home/u/.ssh ", "", ".ssh\\x20"},
            {"Documents ", "/home/u/old/Documents ", "", "Documents\\x20"},
            {"Duplicate of dup\uFFFD.bin", "/home/u/Old/dup\xFE.bin", "/home/u/Downloads/dup\xFF.bin",
             "Duplicate of dup\\xFF.bin"},
            {"big\uFFFD.bin", "/home/u/big\uFFFD.bin", "", "big\uFFFD.bin"},
            {"Unfinished swap of dup\uFFFD.bin", "/home/u/.velmora-clone-0a1b2c3d-dup\xFF.bin", "",
             "Unfinished swap of dup\\xFF.bin"},
            {"Unfinished swap of dup\uFFFD.bin", "/home/u/.velmora-clone-0a1b2c3d-dup\uFFFD.bin", "",
             "Unfinished swap of dup\uFFFD.bin"},
            {"npm cache", "/home/u/.npm/_cacache", "", "npm cache"},
        };
        for (const auto& c : cases) {
            // This local hides the item() helper inside the loop. The trashed path is the same for
            // all cases, so the differences in the pill come from the label, the original path and
            // labelPath.
            auto item = ours("/home/u/.local/share/Trash/files/t", c.original, 10, true, c.label);
            item.labelPath = c.labelPath;
            // The third argument says whether the Trash has loaded and the fourth whether it is
            // being emptied. The snapshot is empty, yet a Velmora row is expected: those rows are
            // built from the list passed in, not from what the snapshot holds.
            const auto f =
                TrashPageFigures::make(snapshotOf({}), {item}, true, false, std::nullopt, std::nullopt);
            // QCOMPARE leaves the test function when it fails, so this check also keeps the
            // indexing below within range.
            QCOMPARE(f.velmoraRows.size(), std::size_t(1));
            QCOMPARE(f.velmoraRows[0].sourcePill, c.pill);
            QCOMPARE(f.velmoraRows[0].formerPath, VisibleName::of(c.original));
        }
        // The full path needs the same treatment as the pill: raw bytes that are not UTF-8 come
        // out as the four visible characters \xFF and \xFE.
        const auto odd = TrashPageFigures::make(
            snapshotOf({}),
            {ours("/home/u/.local/share/Trash/files/t", "/home/u/big\xFF\xFE.bin", 10, true, "x")}, true,
            false, std::nullopt, std::nullopt);
        QCOMPARE(odd.velmoraRows[0].fullPath, std::string("/home/u/big\\xFF\\xFE.bin"));
    }

    void keyFiguresAndTheLargestItemsCard() {
        // Sizes run down from 100 to 51 bytes, so the first is the peak of 100. They add up to
        // 3775, not to the 5000 their snapshot states, which shows that the total comes from the
        // location's summary and not from the listed items.
        const std::vector<TrashItem> fifty = [] {
            std::vector<TrashItem> items;
            for (int i = 0; i < 50; ++i) items.push_back(item("i" + std::to_string(i), 100 - i));
            return items;
        }();
        struct Row {
            const char* name;
            TrashSnapshot snapshot;
            bool hasLoaded;
            std::string inTrash, items, disksPill, disksTooltip, subtitle;
            bool placeholders;
            // Stays at 1 when there are no items, so a size can be divided by it without a
            // division by zero.
            double peak;
        };
        // The first two rows both have hasLoaded false and differ in the snapshot: placeholders
        // and the "-" go away as soon as something has been read, not when loading ends. In the
        // last row the total is 10 + 20 = 30 and the pill counts the two readable locations out of
        // four, while the tooltip still lists the locked and the missing one with zero bytes.
        const std::vector<Row> rows{
            {"before the first load", TrashSnapshot::empty(), false, "-", "0", "", "", "", true, 1},
            {"a partial snapshot before loading",
             snapshotOf({{homeTrash(), 2'000'000, 1, Status::readable()}}, {item("a", 2'000'000)}), false,
             formatBytes(2'000'000), "1", "", "Home: " + formatBytes(2'000'000), "", false, 2'000'000},
            {"empty after loading", snapshotOf({{homeTrash(), 0, 0, Status::readable()}}), true, formatBytes(0), "0", "",
             "Home: " + formatBytes(0), "", false, 1},
            {"50 of 120", snapshotOf({{homeTrash(), 5000, 120, Status::readable()}}, fifty), true, formatBytes(5000),
             "120", "", "Home: " + formatBytes(5000), "Top 50 of 120", false, 100},
            {"12 of 12 with a peak of 1 byte",
             snapshotOf({{homeTrash(), 1, 12, Status::readable()}},
                        std::vector<TrashItem>(12, item("tiny", 1))),
             true, formatBytes(1), "12", "", "Home: " + formatBytes(1), "", false, 1},
            {"one other disk readable, one unreadable, one missing",
             snapshotOf({{homeTrash(), 10, 1, Status::readable()},
                         {drive("Backup"), 20, 1, Status::readable()},
                         {drive("Locked"), 0, 0, Status::failed("Permission denied")},
                         {drive("Gone"), 0, 0, Status::missing()}},
                        {item("b", 20, drive("Backup")), item("a", 10)}),
             true, formatBytes(30), "2", "2 disks",
             "Home: " + formatBytes(10) + "\nBackup: " + formatBytes(20) + "\nLocked: " + formatBytes(0) +
                 "\nGone: " + formatBytes(0),
             "", false, 20},
        };
        for (const auto& row : rows) {
            // No Velmora items, notice or emptying here, so the figures follow from the snapshot
            // and hasLoaded alone.
            const auto f = TrashPageFigures::make(row.snapshot, {}, row.hasLoaded, false, std::nullopt, std::nullopt);
            // QVERIFY2 is used instead of QCOMPARE because it prints the row's name, without which
            // a failure in the loop would not tell which case broke.
            QVERIFY2(f.inTrash == row.inTrash, row.name);
            QVERIFY2(f.items == row.items, row.name);
            QVERIFY2(f.disksPill == row.disksPill, row.name);
            QVERIFY2(f.disksTooltip == row.disksTooltip, row.name);
            QVERIFY2(f.largestSubtitle == row.subtitle, row.name);
            QVERIFY2(f.showsPlaceholders == row.placeholders, row.name);
            // Comparing doubles exactly is fine here, as the peaks are whole numbers small enough
            // to be held without rounding.
            QVERIFY2(f.peak == row.peak, row.name);
            // Derived from the snapshot rather than listed per row. It does not depend on
            // hasLoaded: the partial snapshot, with one item read before loading ends, can already
            // be emptied.
            QVERIFY2(f.canEmpty == (row.snapshot.itemCount() > 0), row.name);
        }
        // Empty Trash waits while emptying runs.
        const auto full = snapshotOf({{homeTrash(), 10, 1, Status::readable()}}, {item("a", 10)});
        // The same snapshot with the fourth argument false could be emptied, so the running
        // emptying is the sole reason for the refusal.
        QVERIFY(!TrashPageFigures::make(full, {}, true, true, std::nullopt, std::nullopt).canEmpty);
    }

    void itemsFromVelmoraAndTheirRows() {
        const std::string T = homeTrash().url;
        // The first two entries name one file once "/./" is reduced to "/". They differ in bytes,
        // 300 against 999, and in canRestore, so the checks below can tell which of them an item
        // row was matched with.
        const std::vector<VelmoraTrashedItem> velmora{
            ours(T + "/./cache", "/home/u/p/cache", 300, false, "npm cache"),
            ours(T + "/cache", "/home/u/p/other", 999),
            ours(T + "/build", "/home/u/p/build", 200, true, ""),
        };
        // The location states 700 bytes while the items add up to 300 + 200 + 100 = 600, which
        // lets the sheet's amount be traced to its source below.
        const auto snapshot = snapshotOf({{homeTrash(), 700, 3, Status::readable()}},
                                         {item("cache", 300), item("build", 200), item("<b>x</b>", 100, drive("Backup"))});
        const auto f = TrashPageFigures::make(snapshot, velmora, true, false, std::nullopt, std::nullopt);
        // Counts the whole Velmora list, including the entry whose canRestore is false and the
        // second entry for the same path.
        QCOMPARE(f.restorablePill, std::string("3 restorable"));
        QVERIFY(f.restorableOk);
        // 300 + 999 + 200 = 1499: the sum also runs over the whole list and does not drop the
        // entry that shares a path.
        QCOMPARE(f.fromVelmora, formatBytes(1499));
        QCOMPARE(f.itemRows.size(), std::size_t(3));
        // Matched by standardized path; of two with one path the first wins, even if it cannot be restored.
        QCOMPARE(f.itemRows[0].velmoraIndex, std::optional<std::size_t>(0));
        // An item can come from Velmora and still not be put back. Had the second entry for this
        // path been matched, canPutBack would be true.
        QVERIFY(f.itemRows[0].fromVelmora && !f.itemRows[0].canPutBack);
        QCOMPARE(f.itemRows[0].revealTooltip, std::string("Show in the file manager"));
        QVERIFY(f.itemRows[1].canPutBack);
        // The tooltip shows a plain path although the item stores its original place as a file
        // URL, so the figures convert it back.
        QCOMPARE(f.itemRows[1].putBackTooltip, std::string("Put back to /home/u/p/build"));
        QVERIFY(!f.itemRows[2].fromVelmora);
        // The figures hand the name on with its angle brackets unchanged, so whatever draws it has
        // to treat it as plain text and not as markup.
        QCOMPARE(f.itemRows[2].name, std::string("<b>x</b>"));
        // The pill names the disk for an item outside the home Trash; an item in the home Trash
        // gets none, as the next check shows.
        QCOMPARE(f.itemRows[2].diskPill, std::string("Backup"));
        QVERIFY(f.itemRows[0].diskPill.empty());
        QVERIFY(f.itemRows[0].trashedLine.empty());
        // The Mac's two reveal texts.
        const auto mac = TrashPageFigures::make(snapshot, velmora, true, false, std::nullopt, std::nullopt,
                                                PlatformWords::macOS());
        // On the Mac the text depends on the origin: the first item is Velmora's and gets the
        // short one, while the third is not and is pointed to Finder's own Put Back.
        QCOMPARE(mac.itemRows[0].revealTooltip, std::string("Show in Finder"));
        QCOMPARE(mac.itemRows[2].revealTooltip, std::string("Show in Finder (Put Back is in its File menu)"));
        // The Velmora rows.
        QCOMPARE(f.velmoraRows[0].sourcePill, std::string("npm cache"));
        QVERIFY(!f.velmoraRows[0].canRestore);
        // A disabled Restore explains itself: with canRestore false the tooltip gives the reason
        // in place of the destination.
        QCOMPARE(f.velmoraRows[0].restoreTooltip, std::string("Something else is at the original location now"));
        // Velmora rows keep the order of the list passed in, duplicates included, so index 2 is
        // the build folder. The page's restore takes such an index too.
        QCOMPARE(f.velmoraRows[2].restoreTooltip, std::string("Move it back to /home/u/p/build"));
        QVERIFY(f.velmoraRows[2].sourcePill.empty());
        // None from Velmora: a grey pill, no sheet line.
        const auto none = TrashPageFigures::make(snapshot, {}, true, false, std::nullopt, std::nullopt);
        QVERIFY(!none.restorableOk);
        QCOMPARE(none.restorablePill, std::string("0 restorable"));
        QVERIFY(none.sheetUndoLine.empty());
        // One entry of 200 bytes, to check the singular "1 item" and that the sheet speaks of
        // Velmora's share, not of everything in the Trash.
        const auto one = TrashPageFigures::make(snapshot, {velmora[2]}, true, false, std::nullopt, std::nullopt);
        QCOMPARE(one.sheetUndoLine,
                 "1 item from Velmora (" + formatBytes(200) + ") can no longer be restored.");
        // The button repeats deletedForGood word for word, so the amount confirmed is the same as
        // the one shown in the sheet.
        QCOMPARE(one.sheetConfirmLabel, "Empty Trash, " + one.deletedForGood);
        const auto two =
            TrashPageFigures::make(snapshot, {velmora[1], velmora[2]}, true, false, std::nullopt, std::nullopt);
        // Two entries switch the wording to the plural. The whole line is given as the message, so
        // a failure shows what was written instead.
        QVERIFY2(two.sheetUndoLine.starts_with("2 items from Velmora ("), two.sheetUndoLine.c_str());
        // 700 is the location's own total, not the listed items' 600 nor Velmora's 200: emptying
        // takes everything, whoever put it there.
        QCOMPARE(one.deletedForGood, formatBytes(700));
    }

    void aClonePutBackByUndoIsNamedForWhatItIs() {
        struct Row {
            std::string trashed;
            std::string shown;
        };
        // A name is rewritten when it has the restore prefix, eight hex digits in either case, a
        // dash and something after it. The second row shows that later dashes belong to the file's
        // name. The others each miss one part: nothing after the dash, an x among the digits, the
        // clone prefix, or no prefix at all.
        const std::vector<Row> rows{
            {".velmora-restore-0123abcd-report.pdf", "Replaced clone of report.pdf"},
            {".velmora-restore-0123ABCD-a-b.2.tar.gz", "Replaced clone of a-b.2.tar.gz"},
            // Not hidden names of ours: shown as they are.
            {".velmora-restore-0123abcd-", ".velmora-restore-0123abcd-"},
            {".velmora-restore-0123abcx-report.pdf", ".velmora-restore-0123abcx-report.pdf"},
            {".velmora-clone-0123abcd-report.pdf", ".velmora-clone-0123abcd-report.pdf"},
            {"report.pdf", "report.pdf"},
        };
        for (const auto& row : rows) {
            const auto snapshot =
                snapshotOf({{homeTrash(), 0, 1, Status::readable()}}, {item(row.trashed, 0)});
            // The Velmora list is empty, so the friendly name is worked out from the file's name
            // alone and does not need an undo log entry.
            const auto f = TrashPageFigures::make(snapshot, {}, true, false, std::nullopt, std::nullopt);
            QCOMPARE(f.itemRows.at(0).name, row.shown);
            // Only the shown name changes. The path must keep the hidden name, since that is what
            // the file is called on disk.
            QCOMPARE(f.itemRows.at(0).path, homeTrash().url + "/" + row.trashed);
        }
    }

    void bannersOfEachNoticeAndLedgerStage() {
        using Ledger = TrashModel::EmptyLedger;
        // The three measurements are the stages of one emptying: a reading before, then one after,
        // then the settled one. Each stage fills one more field, and the banner reads its progress
        // from which fields are set.
        const FreeSpaceMeasurement before{reading(10), std::nullopt, std::nullopt};
        const FreeSpaceMeasurement after{reading(10), reading(20), std::nullopt};
        const FreeSpaceMeasurement settled{reading(10), reading(20), reading(30)};
        // The text is kept twice because the two platforms differ in when they may claim the
        // deletion is done; the pill and the figure flag are compared for the default words alone.
        struct Row {
            const char* name;
            std::optional<Notice> notice;
            std::optional<Ledger> ledger;
            std::string pill, text, macText;
            bool figure;
        };
        // Ledger's last number is the one the text shows: with 1'500'000 first and 2'250'000 last,
        // the banner says 2'250'000. The figure appears from the after reading on, even when the
        // deleted bytes are unknown. A failure's text is cut at its first line break. On the Mac
        // the amount waits for the settled reading, and until then Finder is said to be emptying.
        const std::vector<Row> rows{
            {"none", std::nullopt, std::nullopt, "", "", "", false},
            {"restored", Notice::restored("notes.txt"), std::nullopt, "Restored",
             "notes.txt is back where it was.", "notes.txt is back where it was.", false},
            {"failed on one line", Notice::failed("It is no longer in the Trash.\nsecond line"), std::nullopt,
             "Failed", "It is no longer in the Trash.", "It is no longer in the Trash.", false},
            // Velmora empties the Trash itself here: once emptied it says so at
            // once, while the Mac's Finder may still be deleting.
            {"emptied without a ledger", Notice::emptied(), std::nullopt, "Emptied", "",
             "Finder is emptying the Trash.", false},
            {"before only", Notice::emptied(), Ledger{100, before, std::nullopt, 100}, "Emptied",
             formatBytes(100) + " deleted.", "Finder is emptying the Trash.", false},
            {"with the after reading", Notice::emptied(), Ledger{100, after, std::nullopt, 100}, "Emptied",
             formatBytes(100) + " deleted.", "Finder is emptying the Trash.", true},
            {"settled", Notice::emptied(), Ledger{1'500'000, settled, std::nullopt, 1'500'000}, "Emptied",
             formatBytes(1'500'000) + " deleted.", formatBytes(1'500'000) + " deleted.", true},
            // What went from every Trash, the home one's and another disk's.
            {"settled, another disk's Trash too", Notice::emptied(),
             Ledger{1'500'000, settled, std::nullopt, 2'250'000}, "Emptied",
             formatBytes(2'250'000) + " deleted.", formatBytes(2'250'000) + " deleted.", true},
            {"settled without known bytes", Notice::emptied(), Ledger{std::nullopt, settled, std::nullopt},
             "Emptied", "", "", true},
            // Only the Mac asks another program to empty the Trash, and may be refused.
            {"refused", Notice::permissionDenied(), std::nullopt, "", "",
             "Velmora may not ask Finder to empty the Trash.", false},
        };
        for (const auto& row : rows) {
            // Both calls get the same notice and ledger, so a difference between them can come
            // from the platform's words alone.
            const auto here = TrashPageFigures::bannerOf(row.notice, row.ledger);
            const auto mac = TrashPageFigures::bannerOf(row.notice, row.ledger, PlatformWords::macOS());
            // A refusal has a notice but no pill, and under the default words it must draw no
            // banner, so shown cannot be taken from the notice being set.
            QVERIFY2(here.shown == !row.pill.empty(), row.name);
            // On the Mac the rule is simpler: any notice in the table shows a banner, the refusal
            // included.
            QVERIFY2(mac.shown == row.notice.has_value(), row.name);
            QVERIFY2(here.pill == row.pill, row.name);
            QVERIFY2(here.text == row.text, row.name);
            QVERIFY2(mac.text == row.macText, row.name);
            QVERIFY2(here.showsFigure == row.figure, row.name);
            // The Mac's ways out of a refusal reach no one here.
            QVERIFY2(here.help.empty() && here.settingsButton.empty(), row.name);
        }
        const auto refused = TrashPageFigures::bannerOf(Notice::permissionDenied(), std::nullopt,
                                                        PlatformWords::macOS());
        QCOMPARE(refused.help, std::string("Turn on Finder for Velmora in System Settings > Privacy & Security > "
                                           "Automation, or empty the Trash in Finder yourself."));
        QCOMPARE(refused.settingsButton, std::string("Automation settings"));
    }

    void theUnreadableHomeTrashAndTheAdaptedTexts() {
        // The counts are zero, as for an empty Trash, so the status alone has to tell "cannot be
        // read" from "is empty".
        const auto snapshot = snapshotOf({{homeTrash(), 0, 0, Status::needsFullDiskAccess()}});
        const auto f = TrashPageFigures::make(snapshot, {}, true, false, std::nullopt, std::nullopt);
        QVERIFY(f.unreadable);
        QVERIFY(!f.unreadableHasButton);
        QCOMPARE(f.unreadableTitle, std::string("Your home Trash cannot be read"));
        // The paragraph names the Trash folder itself, one level above the "files" folder that the
        // location points to.
        QCOMPARE(f.unreadableParagraph, std::string("Velmora may not read /home/u/.local/share/Trash. Check that the "
                                                    "folder belongs to you, then come back to this page."));
        QCOMPARE(f.emptyTitle, std::string("Trash not readable"));
        QCOMPARE(f.emptyMessage, std::string("Velmora cannot read your home Trash."));
        QCOMPARE(f.headerInfo, std::string("The Trash on this computer and on other connected disks. Items stay until "
                                           "the Trash is emptied; Velmora empties it only when you confirm."));
        QCOMPARE(f.sheetInfo,
                 std::string("Velmora empties the Trash on every disk it can read, and only after you confirm here."));
        const auto mac =
            TrashPageFigures::make(snapshot, {}, true, false, std::nullopt, std::nullopt, PlatformWords::macOS());
        // The Mac has a settings page to send the user to, so the button belongs to its wording;
        // with the default words the same status offers advice in text only.
        QVERIFY(mac.unreadableHasButton);
        QCOMPARE(mac.unreadableTitle, std::string("The Trash needs Full Disk Access"));
        QCOMPARE(mac.emptyMessage, std::string("Grant Full Disk Access to see it."));
        QCOMPARE(mac.headerInfo, std::string("The Trash on this Mac and on other connected disks. Items stay until the "
                                             "Trash is emptied; Velmora empties it only when you confirm, through "
                                             "Finder."));
        QCOMPARE(mac.sheetInfo, std::string("Velmora asks Finder to empty the Trash on every disk. macOS asks once "
                                            "whether Velmora may control Finder. Velmora never deletes anything on "
                                            "its own."));
        // The same zero bytes and zero items with a readable status give the other title, which
        // proves that the unreadable text hangs on the status and not on the counts.
        const auto readable = TrashPageFigures::make(snapshotOf({{homeTrash(), 0, 0, Status::readable()}}), {}, true,
                                                     false, std::nullopt, std::nullopt);
        QCOMPARE(readable.emptyTitle, std::string("The Trash is empty"));
        QVERIFY(readable.emptyMessage.empty());
    }

    // For real in a temporary home and index, with our emptier and restorer,
    // the meter's real reader and a sleeper that does not wait: two files
    // trashed with gio and one by a reclaim show in both lists, Restore brings
    // ours back with its banner, and confirming empties the Trash (trash-list
    // prints nothing) with the banner on "Emptied" as soon as the emptier is done.
    void thePageForRealOnATemporaryHome() {
        TempHome home;
        // Has to be set before the first FreedesktopTrash::system() call below, so that trashing
        // in this process lands in the temporary home and not in the Trash of whoever runs the
        // tests.
        ScopedEnv data("XDG_DATA_HOME", (home.path() / ".local" / "share").string());
        // The index lives in a folder of its own, outside the temporary home.
        TempDir dir;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // The same two settings for the child programs: gio and trash-list are given their
        // environment explicitly and must look at the same Trash as this process.
        const std::vector<std::string> env{"HOME=" + home.path().string(),
                                           "XDG_DATA_HOME=" + (home.path() / ".local" / "share").string()};
        for (const char* name : {"one.txt", "two.txt"}) {
            writeFile(home.path() / name, name);
            // Needs gio installed. These two files get no undo log entry, so they stand for things
            // the user trashed without Velmora.
            QCOMPARE(runProgram("gio", {"trash", (home.path() / name).string()}, env).exitCode, 0);
        }
        const auto original = home.path() / "project" / "build";
        writeFile(original / "out.o", "object");
        UndoLogEntry run;
        run.planId = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
        run.createdAt = std::chrono::system_clock::now();
        // The item is recorded under the file URL of its original path, and trashURLs below uses
        // the same URL as its key. The two must be equal, or the entry's item could not be tied to
        // its place in the Trash.
        run.succeededItems.push_back({ReclaimPlanItem::fileURL(original.string()), 4096, ReclaimSafety::auto_,
                                      CleanCommand::removeDirectory(), ReclaimSource::path("Build output")});
        // The folder is moved to the Trash right here, inside the argument: trash() returns the
        // path it ended up at, which may differ from the original name, and that path is what gets
        // logged.
        run.trashURLs[ReclaimPlanItem::fileURL(original.string())] =
            ReclaimPlanItem::fileURL(FreedesktopTrash::system().trash(original.string()));
        // Must come before the refresh, which reads the log to find out which items in the Trash
        // are Velmora's.
        SQLiteUndoLogStore(*store).record(run);

        // Declared before the models that use it, so it is destroyed after them. The page likewise
        // comes after the model it points to and goes first.
        QThreadPool pool;
        TestClock clock;
        auto services = TrashModelServices::system(&pool);
        // Delayed calls now wait for clock.advance(), which lets the test stop between "Emptied"
        // and the end of settling without racing a real timer.
        services.schedule = clock.schedule();
        services.meter = FreeSpaceMeter(FreeSpaceMeter::systemReader(), [](double, std::stop_token) {});
        services.advanceLedgerRevision = [] {};
        // With no folder to watch, the test's own changes to the Trash do not set off extra
        // refreshes.
        services.watchedFolder.clear();
        TrashModel trash(std::move(services));
        TrashPageModel page;
        page.setTrash(&trash);
        bool loaded = false;
        trash.refresh(store, [&] { loaded = true; });
        // The refresh finishes through a callback, so the wait keeps the event loop running until
        // it arrives. The 30 seconds are an upper limit, not a delay.
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
        // Two files from gio and the build folder make three items, of which one is also a Velmora
        // row.
        QCOMPARE(page.content().itemRows.size(), std::size_t(3));
        QCOMPARE(page.content().velmoraRows.size(), std::size_t(1));
        QCOMPARE(page.content().velmoraRows[0].name, std::string("build"));
        QCOMPARE(page.content().items, std::string("3"));

        // The argument is the index into velmoraRows, and the list holds just the build folder.
        page.restore(0);
        // Restored, then read again without it.
        QVERIFY(QTest::qWaitFor([&] { return page.content().velmoraRows.empty() && !trash.isLoading(); }, 30000));
        QCOMPARE(page.content().banner.pill, std::string("Restored"));
        QCOMPARE(page.content().banner.text, std::string("build is back where it was."));
        // Reading the file inside proves that the whole folder came back with its contents, not
        // merely an entry of that name.
        QCOMPARE(readFile(original / "out.o"), std::string("object"));
        QCOMPARE(page.content().itemRows.size(), std::size_t(2));

        page.emptyTrash();
        // Emptied as soon as the emptier is done, while free space settles.
        QVERIFY(QTest::qWaitFor([&] { return page.content().banner.pill == "Emptied"; }, 30000));
        // The banner already says "Emptied" while the model still counts as emptying: its last
        // step waits on the test clock, which has not moved yet.
        QVERIFY(trash.isEmptying());
        // Lets the pending delayed step run; without it the wait below would go on until its time
        // limit.
        clock.advance(std::chrono::milliseconds(1500));
        QVERIFY(QTest::qWaitFor([&] { return !trash.isEmptying(); }, 30000));
        QCOMPARE(page.content().banner.pill, std::string("Emptied"));
        QVERIFY(page.content().banner.showsFigure);
        // An outside program is asked, so the result does not rest on the model's own view of the
        // Trash.
        QCOMPARE(runProgram("trash-list", {}, env).out, std::string());
        // The restored file must survive the emptying, since Restore had taken it out of the Trash
        // before.
        QVERIFY(fs::exists(original / "out.o"));
    }
};

}  // namespace velmora::test

// Stands outside the namespaces, hence the full class name. The include after it is needed because
// a Q_OBJECT class defined in a .cpp file has its moc code compiled into that same file, after the
// class.
VELMORA_APP_TEST("TrashPageFigures", velmora::test::TrashPageFiguresTests)
#include "TrashPageFiguresTests.moc"
