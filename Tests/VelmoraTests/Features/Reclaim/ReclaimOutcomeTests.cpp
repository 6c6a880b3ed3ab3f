// What the outcome view of a reclaim says, without a window: the headline
// by case, pills and tiles, the row order and cap, status pills and sizes,
// undo failures; the free-space figure's gain, tone, tooltip and reasons
// (the macOS texts of reasons Linux never has, through the Mac's table); the
// regrowth pill's forms; and every symbol these use resolves.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/Symbols.hpp"
#include "ReclaimFakes.hpp"

namespace velmora::test {

namespace {

using Status = ReclaimItemOutcome::Status;
using Content = ReclaimOutcomeContent;

// The size given here is the planned one. The bytes a clean freed or an undo put back travel in
// the status, so a test can make the two differ: a row planned at 90 can be cleaned(80).
ReclaimItemOutcome entry(const std::string& name, std::int64_t size, Status status) {
    return {trashItem("/h/" + name, size), std::move(status)};
}

// The items keep the order they are given in. That order is the plan order that breaks ties
// between equal sizes when rows are sorted, so shuffling a list in a test can change its expected
// rows.
ReclaimOutcome outcomeOf(std::vector<ReclaimItemOutcome> items) {
    return ReclaimOutcome("S", std::move(items));
}

// Both byte figures of the reading get the same number and the date stays at its default, so an
// expected text here can't depend on which of the two figures was read.
FreeSpaceReading reading(std::int64_t bytes) {
    return {bytes, bytes, Date{}};
}

}  // namespace

// The slots share no members. They build their outcomes and measurements as plain values and hand
// them to static functions, so a slot can be added, dropped or moved without touching the others.
class ReclaimOutcomeTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A headline comes from the mix of statuses, the bytes they carry and one flag for worktree
    // removals. Restores, nothing removed, failures beside successes and plain successes have
    // their own wording, and the rows pin which wording wins when statuses are mixed.
    void theHeadlineByCase() {
        // The shell command turns the entry into a tool's own clean. Its bytes then read as freed
        // rather than as moved to the Trash, which is why the expected text is "Freed 2.00 GB".
        auto command = entry("tool", 2'000'000'000, Status::cleaned(2'000'000'000));
        command.item.cleanCommand = CleanCommand::shellCommand("tool", {"clean"});
        auto goClean = entry("go", 30'110'000, Status::cleaned(30'110'000));
        goClean.item.cleanCommand = CleanCommand::shellCommand("go", {"clean", "-modcache"});
        // Planned at 5 MB but cleaned with 0 bytes. The expected "Freed 0 B" beside the Trash part
        // shows that the freed figure is the measured one, not the planned size, and that a zero
        // is still printed once a tool's clean took part.
        auto emptyClean = entry("npm", 5'000'000, Status::cleaned(0));
        emptyClean.item.cleanCommand = CleanCommand::shellCommand("npm", {"cache", "clean"});
        auto halfClean = entry("b", 500'000'000, Status::cleaned(500'000'000));
        halfClean.item.cleanCommand = CleanCommand::shellCommand("tool", {"clean"});
        // The flag is the second argument of headlineOf. With it set, bytes in the Trash are
        // worded as freed: the same trashed 1.23 GB reads "Moved 1.23 GB to the Trash" without it
        // and "Freed 1.23 GB" with it.
        struct Row {
            const char* name;
            std::vector<ReclaimItemOutcome> items;
            bool worktrees;
            Content::Headline headline;
        };
        // Planned totals leave out items already gone: a failed 1.0 GB and a cleaned 0.5 GB give
        // "500.0 MB of 1.50 GB", while the 0.3 GB that was gone would have made it 1.80. Protected
        // items do count as planned, so 10 and 20 bytes give "0 B of 30 B". "Nothing was removed"
        // needs failed and gone items together to make up the whole list, which is why one
        // protected entry is enough to leave that case. Units are decimal: 26,214,400 bytes read
        // 26.21 MB.
        const std::vector<Row> rows{
            {"restored, none trashed",
             {entry("a", 10, Status::restored()), entry("b", 10, Status::restored())},
             false,
             {"Put 2 items back", "arrow.uturn.backward.circle.fill", "accent"}},
            {"one restored",
             {entry("a", 10, Status::restored())},
             false,
             {"Put 1 item back", "arrow.uturn.backward.circle.fill", "accent"}},
            {"all already gone",
             {entry("a", 10, Status::alreadyGone())},
             false,
             {"Already gone", "checkmark.circle.fill", "fg2"}},
            {"all failed",
             {entry("a", 10, Status::failed("x", true)), entry("b", 10, Status::failed("x", false))},
             false,
             {"Nothing was removed", "xmark.octagon.fill", "danger"}},
            {"failed and gone make the items",
             {entry("a", 10, Status::failed("x", true)), entry("b", 10, Status::alreadyGone())},
             false,
             {"Nothing was removed", "xmark.octagon.fill", "danger"}},
            {"failures beside a tool's clean; planned leaves out the gone",
             {entry("a", 1'000'000'000, Status::failed("x", true)), halfClean,
              entry("c", 300'000'000, Status::alreadyGone())},
             false,
             {"Freed 500.0 MB of 1.50 GB", "exclamationmark.triangle.fill", "warn"}},
            // A 3-copy duplicate group: one copy went to the Trash, the other
            // changed while the sheet waited. Nothing was freed.
            {"a failure beside Trash moves",
             {entry("copy 2", 26'214'400, Status::trashed()),
              entry("copy 3", 26'214'400, Status::failed("Changed since the scan", false)),
              entry("gone", 300'000'000, Status::alreadyGone())},
             false,
             {"Moved 26.21 MB to the Trash · 1 failed", "exclamationmark.triangle.fill", "warn"}},
            {"failures beside Trash moves and a tool's clean",
             {entry("ide", 80'000'000, Status::trashed()), goClean, entry("a", 10, Status::failed("x", true)),
              entry("b", 10, Status::failed("x", false))},
             false,
             {"Freed 30.11 MB · Moved 80.00 MB to the Trash · 2 failed", "exclamationmark.triangle.fill",
              "warn"}},
            {"a failure beside Trash moves and worktree removals",
             {entry("a", 1'230'000'000, Status::trashed()), entry("b", 10, Status::failed("x", true))},
             true,
             {"Freed 1.23 GB · 1 failed", "exclamationmark.triangle.fill", "warn"}},
            {"protected counts as neither failed nor gone",
             {entry("a", 10, Status::failed("x", true)), entry("b", 20, Status::protectedBy("Protected"))},
             false,
             {"Freed 0 B of 30 B", "exclamationmark.triangle.fill", "warn"}},
            {"only Trash moves",
             {entry("a", 1'230'000'000, Status::trashed())},
             false,
             {"Moved 1.23 GB to the Trash", "checkmark.circle.fill", "ok"}},
            {"Trash moves beside worktree removals",
             {entry("a", 1'230'000'000, Status::trashed())},
             true,
             {"Freed 1.23 GB", "checkmark.circle.fill", "ok"}},
            {"a command cleaned", {command}, false, {"Freed 2.00 GB", "checkmark.circle.fill", "ok"}},
            // Quick Clean with caches to the Trash and a tool's own clean.
            {"Trash moves beside a tool's clean",
             {entry("ide", 80'000'000, Status::trashed()), entry("yarn", 12'290'000, Status::trashed()),
              goClean},
             false,
             {"Freed 30.11 MB · Moved 92.29 MB to the Trash", "checkmark.circle.fill", "ok"}},
            {"Trash moves beside a tool's clean that freed nothing",
             {entry("ide", 80'000'000, Status::trashed()), emptyClean},
             false,
             {"Freed 0 B · Moved 80.00 MB to the Trash", "checkmark.circle.fill", "ok"}},
            {"unmeasured only, 0 freed",
             {entry("a", 10, Status::cleanedUnmeasured()), entry("b", 10, Status::cleanedUnmeasured()),
              entry("c", 10, Status::alreadyGone())},
             false,
             {"Cleaned 2 items", "checkmark.circle.fill", "ok"}},
            {"one unmeasured",
             {entry("a", 10, Status::cleanedUnmeasured())},
             false,
             {"Cleaned 1 item", "checkmark.circle.fill", "ok"}},
            {"an empty outcome", {}, false, {"Moved 0 B to the Trash", "checkmark.circle.fill", "ok"}},
        };
        for (const auto& row : rows) {
            const auto headline = Content::headlineOf(outcomeOf(row.items), row.worktrees);
            // The comparison covers text, symbol and tone together, while the message prints the
            // text alone. If a failure shows the expected words, the difference is in the symbol
            // or the tone.
            QVERIFY2(headline == row.headline, (std::string(row.name) + ": " + headline.text).c_str());
        }
    }

    // The freed text, the pills and the tiles are read from the same few outcomes, so the counts
    // and the byte figures are checked against each other.
    void pillsTilesAndRemoved() {
        const auto unmeasured = outcomeOf({entry("a", 10, Status::cleanedUnmeasured())});
        // An item cleaned without a measurement has no bytes to add. While totals are updating the
        // figure says so, and afterwards it falls back to the known sum with a plus sign, here 0
        // B+, because the true amount may be higher.
        QCOMPARE(Content::freedTextOf(unmeasured, true), std::string("Measuring"));
        QCOMPARE(Content::freedTextOf(unmeasured, false), std::string("0 B+"));
        // With nothing unmeasured in the outcome the updating flag makes no difference: the 2000
        // bytes in the Trash are known and are shown at once.
        QCOMPARE(Content::freedTextOf(outcomeOf({entry("a", 2000, Status::trashed())}), true),
                 std::string("2.00 KB"));

        // The texts are collected in display order, so the comparison below fails on a moved pill
        // as well as on a wrong count.
        const auto texts = [](const Content& content) {
            std::vector<std::string> all;
            for (const auto& pill : content.pills) all.push_back(pill.text);
            return all;
        };
        // Five statuses, one item each, with five different sizes. A count of 1 in a pill belongs
        // to one status, and a byte figure can be traced to one item: 100 can only be the trashed
        // entry.
        const auto mixed =
            outcomeOf({entry("a", 100, Status::trashed()), entry("b", 50, Status::failed("x", true)),
                       entry("c", 10, Status::alreadyGone()), entry("d", 5, Status::restored()),
                       entry("e", 7, Status::cleanedUnmeasured())});
        // The last argument says whether the totals are still being updated. It changes the
        // closing pill, "Updating totals" against "Totals at next scan", and leaves that pill in
        // last place.
        QCOMPARE(texts(Content::make(mixed, std::nullopt, false, true)),
                 (std::vector<std::string>{"1 in Trash", "1 cleaned", "1 put back", "1 failed",
                                           "1 already gone", "Updating totals"}));
        const auto later = Content::make(mixed, std::nullopt, false, false);
        QCOMPARE(later.pills.back().text, std::string("Totals at next scan"));
        // Index 4 is the already gone pill in the order checked above. A new pill placed before it
        // would shift this index.
        QCOMPARE(later.pills[4].help, std::string("Not on disk anymore. Cleared from the lists."));
        QCOMPARE(later.inTrashBytes, std::int64_t(100));
        // Done counts the items that did not fail: trashed, gone, restored and cleaned without a
        // measurement make 4 of 5. An item that was already gone is therefore done, although
        // nothing was freed for it.
        QCOMPARE(later.doneText, std::string("4/5"));
        QCOMPARE(later.failedText, std::string("1"));
        // An empty outcome: no pills, 0 B, 0/0 and 0.
        const auto empty = Content::make(outcomeOf({}), std::nullopt, false, false);
        // The closing pill about totals is missing too, though the flag is the same as in the case
        // before. Without items there are no totals to wait for.
        QVERIFY(empty.pills.empty());
        QCOMPARE(empty.freedText, std::string("0 B"));
        QCOMPARE(empty.doneText, std::string("0/0"));
        QCOMPARE(empty.failedText, std::string("0"));
    }

    void rowsStatusesAndSizes() {
        // The status is a plain trashed one. It is the duplicate command in clone mode that turns
        // the pill into "Cloned" and gives it a help text, while the 40 bytes still count as being
        // in the Trash.
        auto clone = entry("dup", 40, Status::trashed());
        clone.item.cleanCommand = CleanCommand::duplicate("/h/keep", DuplicateMode::clone);
        // The entries are deliberately out of display order. Position 7, the unmeasured "later",
        // is read again from this list further down, so an entry inserted before it would break
        // that check.
        const auto outcome = outcomeOf(
            {entry("small", 10, Status::trashed()), entry("f1", 5, Status::failed("Busy", true)),
             entry("big", 90, Status::cleaned(80)), entry("f2", 50, Status::failed("No", false)),
             entry("same", 10, Status::protectedBy("In your protected list")), clone,
             entry("gone", 70, Status::alreadyGone()), entry("later", 30, Status::cleanedUnmeasured()),
             entry("back", 20, Status::restored(15))});
        const auto content = Content::make(outcome, std::nullopt, false, false);
        std::vector<std::string> titles;
        for (const auto& row : content.rows) titles.push_back(row.title);
        // Failed first, larger first, equal sizes in plan order.
        QCOMPARE(titles, (std::vector<std::string>{"f2", "f1", "big", "gone", "dup", "later", "back", "small",
                                                   "same"}));
        // The index is a place in the sorted rows, not in the list of entries. The expected pills
        // below hold only for the title order just checked.
        const auto pill = [&](std::size_t i) { return content.rows[i].status; };
        // The second argument of Status::failed picks the word: false gives "Refused" and true
        // gives "Failed". The tone and the symbol are the same for both, and so is the place among
        // the failures.
        QCOMPARE(pill(0), (Content::PillText{"Refused", "danger", "xmark", ""}));
        QCOMPARE(pill(1), (Content::PillText{"Failed", "danger", "xmark", ""}));
        QCOMPARE(pill(2), (Content::PillText{"Cleaned", "ok", "checkmark", ""}));
        QCOMPARE(pill(3), (Content::PillText{"Already gone", "grey", "", ""}));
        QCOMPARE(pill(4), (Content::PillText{"Cloned", "ok", "checkmark",
                                             "Now a clone of the kept file; the copy is in the Trash"}));
        QCOMPARE(pill(5), (Content::PillText{"Cleaned", "ok", "checkmark", ""}));
        QCOMPARE(pill(6), (Content::PillText{"Put back", "blue", "", ""}));
        QCOMPARE(pill(7), (Content::PillText{"Trash", "ok", "checkmark", ""}));
        // The text passed to protectedBy becomes the pill itself, so its wording is set where the
        // status is made.
        QCOMPARE(pill(8), (Content::PillText{"In your protected list", "grey", "lock.fill", ""}));
        std::vector<std::string> sizes;
        for (const auto& row : content.rows) sizes.push_back(row.sizeText);
        // A put-back row reads what came back; a protected one nothing.
        QCOMPARE(sizes, (std::vector<std::string>{"50 B", "5 B", "80 B", "70 B", "40 B", "Next scan", "15 B",
                                                  "10 B", "0 B"}));
        // The same unmeasured item reads "Measuring" while totals update, and "Next scan" in the
        // rows above, which were made with updating off.
        QCOMPARE(Content::sizeText(outcome.items[7], true), std::string("Measuring"));
        // A failure's line is its reason with the stored path in its help.
        QCOMPARE(content.rows[0].line, std::string("No"));
        // The row itself has the reason alone. The full path follows on a second line of the help,
        // so it can still be looked up without crowding the row.
        QCOMPARE(content.rows[0].lineHelp, std::string("No\n/h/f2"));
        QVERIFY(content.rows[3].gone);
        // A clone swap counts in the Trash.
        QCOMPARE(content.inTrashBytes, std::int64_t(50));

        // Docker's parts read where they are; other URLs their stored path.
        ReclaimPlanItem docker = trashItem("/h/x", 1);
        // A docker address is no path in the file system, so the location is a phrase saying what
        // the part is and where it lives.
        docker.path = "docker://images";
        QCOMPARE(Content::location(docker), std::string("Unused images, inside Docker's disk image"));
    }

    void theListIsCappedAndUndoFailuresShowFour() {
        // These are the two sides of the cap. With 200 items the list is full and the text about
        // more stays empty; with 201 the list is still 200 long and one item is left for the text.
        for (const std::size_t count : {std::size_t(200), std::size_t(201)}) {
            std::vector<ReclaimItemOutcome> items;
            for (std::size_t i = 0; i < count; ++i)
                items.push_back(entry("i" + std::to_string(i), 1, Status::trashed()));
            const auto content = Content::make(outcomeOf(items), std::nullopt, false, false);
            QCOMPARE(content.rows.size(), std::size_t(200));
            // The count in the text is the total less the cap, 201 - 200 = 1. The wording has no
            // singular form.
            QCOMPARE(content.moreText, std::string(count == 201 ? "+1 more items" : ""));
        }
        // Six failures against a limit of four, so f4 and f5 are cut. The outcome passed along
        // with them is empty, which shows that the undo failures come from the undo result and not
        // from the items.
        ReclaimUndoResult undo;
        for (int i = 0; i < 6; ++i) {
            undo.failed.push_back({ReclaimPlanItem::fileURL("/h/dir/f" + std::to_string(i)),
                                   "Something is already at this path."});
        }
        const auto content = Content::make(outcomeOf({}), undo, false, false);
        QCOMPARE(content.undoFailures.size(), std::size_t(4));
        // The line shortens the path to its last part to leave room for the reason, and the help
        // keeps the whole path. An undo result without failures gives an empty list.
        QCOMPARE(content.undoFailures[0].text, std::string("f0: Something is already at this path."));
        QCOMPARE(content.undoFailures[0].help, std::string("/h/dir/f0"));
        QVERIFY(Content::make(outcomeOf({}), ReclaimUndoResult{}, false, false).undoFailures.empty());
    }

    void theFreeSpaceFigure() {
        using Figure = FreeSpaceFigureContent;
        // A measurement has the reading before the run, the first one after it and the settled
        // one. With both later readings missing there is no gain to show and nothing to wait for,
        // so settling is false, and the tooltip repeats the 5.00 GB from before as its second
        // figure.
        const FreeSpaceMeasurement noAfter{reading(5'000'000'000), std::nullopt, std::nullopt};
        const auto none = Figure::make(noAfter, std::nullopt);
        QCOMPARE(none.gainText, std::string("-"));
        QCOMPARE(none.tone, std::string("fg3"));
        QVERIFY(!none.settling);
        QCOMPARE(
            none.tooltip,
            std::string("Free space as the file manager shows it, before and after (5.00 GB to 5.00 GB)."));
        QCOMPARE(none.settlingHelp,
                 std::string("Reading again in a few seconds: Linux frees space in the background."));
        // Both later readings get the same value, so the measurement counts as settled and the
        // argument is the gain itself. A negative argument makes a fall.
        const auto gain = [](std::int64_t bytes) {
            return FreeSpaceMeasurement{reading(1'000'000'000), reading(1'000'000'000 + bytes),
                                        reading(1'000'000'000 + bytes)};
        };
        // The good tone starts above 100 MB, not at it: a gain of exactly 100,000,000 bytes stays
        // neutral and one byte more turns it.
        QCOMPARE(Figure::toneOf(gain(100'000'000), std::nullopt), std::string("fg"));
        QCOMPARE(Figure::toneOf(gain(100'000'001), std::nullopt), std::string("okText"));
        // While free space settles the first reading is not shown: the figure
        // is the settled one, the one the run's History row keeps.
        const FreeSpaceMeasurement settling{reading(1'000'000'000), reading(1'100'000'001), std::nullopt};
        const auto early = Figure::make(settling, std::nullopt, PlatformWords::system(), 0, 0);
        QVERIFY(early.settling);
        QCOMPARE(early.gainText, std::string("-"));
        QCOMPARE(early.note, std::string());
        QCOMPARE(early.tone, std::string("fg3"));
        QVERIFY(!Figure::make(gain(100'000'001), std::nullopt).settling);
        const auto negative = Figure::make(gain(-2'000'000'000), std::nullopt);
        // A fall reads as one: its size under "Free space fell".
        QCOMPARE(negative.label, std::string("Free space fell"));
        // The label already says that space fell, so the figure has no minus sign. A gain of
        // -2,000,000,000 reads 2.00 GB.
        QCOMPARE(negative.gainText, std::string("2.00 GB"));
        QCOMPARE(Figure::make(gain(5), std::nullopt).label, std::string("Free space"));
        QCOMPARE(negative.tone, std::string("fg"));

        // With the Trash as the sole reason, or with no reason, no explanation is opened. Both
        // cases keep the plain tone of a fall.
        SpaceShortfall trashOnly{3'000'000'000, 0, {SpaceShortfall::Reason::inTrash(3'000'000'000)}};
        SpaceShortfall noReasons{3'000'000'000, 0, {}};
        SpaceShortfall beyond{
            3'000'000'000,
            1'000'000'000,
            {SpaceShortfall::Reason::inTrash(1'000'000'000), SpaceShortfall::Reason::otherWrites(),
             SpaceShortfall::Reason::localSnapshots(3)}};
        for (const auto& quiet : {trashOnly, noReasons}) {
            const auto figure = Figure::make(gain(-2'000'000'000), quiet);
            QVERIFY(!figure.explains);
            QCOMPARE(figure.tone, std::string("fg"));
        }
        // "Why free space rose less" stands beside a rise only: after a fall
        // the figure's note says what changed while the run ran.
        const SpaceShortfall fellWhileItRan{
            3'000'000'000, -2'000'000'000, {SpaceShortfall::Reason::otherWrites()}};
        QVERIFY(!Figure::make(gain(-2'000'000'000), fellWhileItRan).explains);
        // The Mac's words are passed in explicitly because one of the reasons is about snapshots,
        // whose paragraph is expected to name Time Machine. The measurement is the same fall as in
        // the quiet cases, so the warning tone and the explanation come from the shortfall.
        const auto explained = Figure::make(gain(-2'000'000'000), beyond, PlatformWords::macOS());
        QVERIFY(explained.explains);
        QCOMPARE(explained.tone, std::string("warnText"));
        QCOMPARE(explained.headline, beyond.headline());
        // One paragraph for each of the three reasons, in the order they were given, which is what
        // lets the checks below go by index.
        QCOMPARE(explained.paragraphs.size(), std::size_t(3));
        QCOMPARE(
            explained.paragraphs[0].styled,
            std::string("<b>In the Trash: 1.00 GB.</b> It stays on this disk until the Trash is emptied."));
        QVERIFY(explained.paragraphs[1].styled.starts_with("<b>Other apps writing.</b>"));
        QVERIFY(explained.paragraphs[2].styled.starts_with("<b>Time Machine snapshots: 3.</b>"));
        QCOMPARE(explained.paragraphs[2].linkText, std::string("About snapshots"));
        QCOMPARE(explained.paragraphs[2].linkURL, SpaceShortfall::snapshotsGuide());
        QVERIFY(explained.paragraphs[2].linkURL.starts_with("https://"));
        QVERIFY(explained.paragraphs[0].linkURL.empty());

        // Outside characters are escaped; a link off the site is dropped.
        const auto odd = Figure::styled("**<b>x</b> & co.** text [About](https://elsewhere.example/guide)");
        // Double asterisks become bold tags while tags already in the text are escaped, so the
        // angle brackets of the input show as characters. The link is cut out of the text together
        // with the space before it, even when its address is dropped.
        QCOMPARE(odd.styled, std::string("<b>&lt;b&gt;x&lt;/b&gt; &amp; co.</b> text"));
        QVERIFY(odd.linkURL.empty());
        // The address is built from the configured site, so this check keeps working if the site
        // changes.
        QVERIFY(Figure::styled("a [About](" + ProductConfig::siteURL() + "/guides/x)")
                    .linkURL.starts_with("https://"));
    }

    void theRegrowthPillAndTheTrashNote() {
        using Figure = FreeSpaceFigureContent;
        // The system calendar decides how the date is written, which differs between machines. The
        // long form is therefore checked up to "since " and no further.
        const Calendar calendar = Calendar::system();
        const Date now = dateFromUnix(1'800'000'000, 0);
        const Date since = dateFromUnix(1'799'000'000, 0);
        // The short form leaves out the date. This pill rounds to one decimal, 1,234,000,000 to
        // 1.2 GB, where the Trash note below keeps two.
        QCOMPARE(Figure::regrowthText(1'234'000'000, since, true, now, calendar),
                 std::string("Came back 1.2 GB"));
        const std::string line = Figure::regrowthText(1'234'000'000, since, false, now, calendar);
        QVERIFY(line.starts_with("Came back 1.2 GB since "));
        // The help begins with the complete long line, date included, so the two are compared with
        // each other rather than with a fixed date.
        QVERIFY(
            Figure::regrowthHelp(1'234'000'000, since, now, calendar).starts_with(line + ". Measured by"));
        QCOMPARE(Figure::trashHoldText(2'100'000'000),
                 std::string("2.10 GB stays used until the Trash is emptied."));
    }

    void everySymbolTheOutcomeUsesIsMapped() {
        // These names are written out because nothing in this slot produces them all. A symbol
        // newly used by the view has to be added here by hand to be covered.
        std::vector<std::string> symbols{"trash",
                                         "checkmark",
                                         "arrow.uturn.backward",
                                         "xmark",
                                         "arrow.triangle.2.circlepath",
                                         "clock",
                                         "arrow.counterclockwise"};
        const auto outcome =
            outcomeOf({entry("a", 1, Status::restored()), entry("b", 1, Status::alreadyGone()),
                       entry("c", 1, Status::failed("x", true)), entry("d", 1, Status::trashed()),
                       entry("e", 1, Status::protectedBy("p")), entry("f", 1, Status::cleaned(1))});
        // The outcome mixes a failure with successes, so its headline covers just the warning
        // case. The four names listed further down are the symbols of the headline table above.
        for (const bool worktrees : {false, true})
            symbols.push_back(Content::headlineOf(outcome, worktrees).symbol);
        for (const auto& row : Content::make(outcome, std::nullopt, false, false).rows) {
            // Already gone and put back rows have no symbol. An empty name stands for none and
            // must not be looked up in the table.
            if (!row.status.symbol.empty()) symbols.push_back(row.status.symbol);
        }
        for (const auto* kind : {"xmark.octagon.fill", "exclamationmark.triangle.fill",
                                 "checkmark.circle.fill", "arrow.uturn.backward.circle.fill"}) {
            symbols.push_back(kind);
        }
        for (const auto& symbol : symbols) QVERIFY2(Symbols::table().contains(symbol), symbol.c_str());
    }
};

}  // namespace velmora::test

// The class name is spelled out in full because this line is outside the namespace. The moc file
// is included after it because a Q_OBJECT class defined in a source file needs its generated code
// in the same unit.
VELMORA_APP_TEST("ReclaimOutcome", velmora::test::ReclaimOutcomeTests)

#include "ReclaimOutcomeTests.moc"
