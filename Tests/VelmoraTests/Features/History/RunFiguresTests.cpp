// One run told twice, by the reclaim outcome view and by its History row,
// over a table of runs: Trash only, the same after the Trash was emptied,
// freed by a tool, mixed, a shortfall beyond the Trash, a fall of free space
// and an undone run. The headline keeps its rules; the Trash note stands
// exactly while the Trash holds bytes of the run; a shortfall the Trash note
// does not account for is explained; a fall of free space reads as one.
#include <QTest>

#include <set>

#include "AppTestRegistry.hpp"
#include "Features/History/HistoryContent.hpp"
#include "Features/Reclaim/FreeSpaceFigureContent.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "Gigabytes.hpp"
#include "Ledger/ReclaimFigures.hpp"
#include "Ledger/ReclaimLedgerEntryBuilder.hpp"
#include "ReclaimFakes.hpp"

namespace velmora::test {

namespace {

using Status = ReclaimItemOutcome::Status;
// Joins the two records of one run: the undo log entry and the ledger entry both carry this id,
// and History is handed the ledger entry under it as the map key.
constexpr const char* planId = "5A000000-0000-4000-8000-000000000001";

// One item of a run. The name becomes both its home path "/h/<name>" and, once trashed, its Trash
// path "/t/<name>", so names must differ within a case.
struct Item {
    std::string name;
    std::int64_t size;
    Status status;  // as the run left it
};

// The expected wording of one run on both sides. Cases fill it by position, and most fields are
// strings, so two swapped values would still compile and only show up as a failed check.
struct Told {
    std::string headline;
    std::string figureLabel;
    std::string figureValue;
    // Bytes of the run the Trash still holds, 0 once it was emptied or the run was undone.
    std::int64_t noteBytes;
    bool explained;
    // Checked twice: against the sheet's figure joined with its note, and against the History row.
    // That shared value is what ties the two views together.
    std::string historyLine;
    std::string totalLabel;
    std::string totalText;
    // Holds for both the row and the History total, since each case gives History a single run. An
    // undone run counts as "0 B".
    std::string reclaimed;
    // Parts that must all occur in the row's help text, while none of helpLacks may. Matching is
    // by exact, case-sensitive substring, so "Trash" in helpLacks forbids every mention of it.
    std::vector<std::string> helpHas;
    std::vector<std::string> helpLacks;
};

struct Case {
    const char* name;
    std::vector<Item> items;
    std::set<std::string> inTrash;  // names whose Trash copy is still there
    // Change of free space over the run, added to a start of 10 GB. A negative value is a fall.
    std::int64_t gain;
    bool undone;
    Told told;
};

// Items a tool cleaned need a clean command in their plan; the others stay plain Trash items. The
// "/h/" prefix must match the keys put into trashURLs below.
ReclaimPlanItem planItem(const Item& item) {
    ReclaimPlanItem plan = trashItem("/h/" + item.name, item.size);
    if (item.status.kind == Status::Kind::cleaned)
        plan.cleanCommand = CleanCommand::shellCommand("tool", {"clean"});
    return plan;
}

// An empty part is found in every text, so an empty string in helpHas would check nothing and one
// in helpLacks would always fail.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// Qt Test runs each private slot as a test. As Q_OBJECT stands in a .cpp file, the moc include at
// the end of the file is needed to build it.
class RunFiguresTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds each run once, then feeds the same outcome, measurement and Trash state to the
    // sheet's content and to History, and compares both with one set of expected texts.
    void theOutcomeAndHistoryTellARunAlike() {
        // The credited gain lies between 0 and what the tools cleaned. With 8 MB cleaned and a
        // gain of 638.2 MB, +8.00 MB is credited and +630.2 MB is named as other change; with 10
        // MB cleaned and a fall of 290 MB, it is +0 B and -290.0 MB. A gain below the cleaned
        // bytes is credited as it is: 1 GB of 3 GB reads +1.00 GB, with 2.00 GB to explain.
        const std::vector<Case> cases{
            {"Trash only",
             {{"video.webm", 1070 * MB, Status::trashed()}},
             {"video.webm"},
             0,
             false,
             {"Moved 1.07 GB to the Trash",
              "Free space",
              "+0 B",
              1070 * MB,
              false,
              "+0 B free",
              "Free space gained",
              "+0 B",
              "1.07 GB",
              {"1.07 GB went to the Trash and stays used"},
              {"less than removed"}}},
            {"Trash only, then the Trash emptied",
             {{"video.webm", 1070 * MB, Status::trashed()}},
             {},
             0,
             false,
             {"Moved 1.07 GB to the Trash",
              "Free space",
              "+0 B",
              0,
              true,
              "+0 B free",
              "Free space gained",
              "+0 B",
              "1.07 GB",
              {"1.07 GB less than removed", "In the Trash: 1.07 GB."},
              {"went to the Trash"}}},
            {"freed by a tool",
             {{"cache", 3 * GB, Status::cleaned(3 * GB)}},
             {},
             3 * GB,
             false,
             {"Freed 3.00 GB",
              "Free space",
              "+3.00 GB",
              0,
              false,
              "+3.00 GB free",
              "Free space gained",
              "+3.00 GB",
              "3.00 GB",
              {"Planned 3.00 GB. Free space +3.00 GB"},
              {"less than removed", "Trash"}}},
            {"mixed: cleaned, and the rest in the Trash",
             {{"cache", 250 * MB, Status::cleaned(250 * MB)}, {"video.webm", 1070 * MB, Status::trashed()}},
             {"video.webm"},
             252 * MB,
             false,
             {"Freed 250.0 MB · Moved 1.07 GB to the Trash",
              "Free space",
              "+250.0 MB",
              1070 * MB,
              false,
              "+250.0 MB free, +2.00 MB changed while it ran, other programs included",
              "Free space gained",
              "+250.0 MB",
              "1.32 GB",
              {"1.07 GB went to the Trash and stays used",
               "Free space +250.0 MB, measured before and after. +2.00 MB changed while it ran, other "
               "programs "
               "included."},
              {"less than removed"}}},
            {"a shortfall beyond the Trash",
             {{"cache", 3 * GB, Status::cleaned(3 * GB)}},
             {},
             GB,
             false,
             {"Freed 3.00 GB",
              "Free space",
              "+1.00 GB",
              0,
              true,
              "+1.00 GB free",
              "Free space gained",
              "+1.00 GB",
              "3.00 GB",
              {"2.00 GB less than removed", "Other apps writing."},
              {"Trash"}}},
            {"free space fell while a Trash run ran",
             {{"talk.webm", 140 * MB, Status::trashed()}, {"locked", 80 * MB, Status::failed("Busy", true)}},
             {"talk.webm"},
             -438'700'000,
             false,
             {"Moved 140.0 MB to the Trash · 1 failed",
              "Free space",
              "+0 B",
              140 * MB,
              false,
              "+0 B free, -438.7 MB changed while it ran, other programs included",
              "Free space gained",
              "+0 B",
              "140.0 MB",
              {"Free space +0 B, measured before and after. -438.7 MB changed while it ran",
               "140.0 MB went to the Trash"},
              {"Other apps writing.", "less than removed"}}},
            // A run frees space or leaves it as it was: it is credited with
            // what it could give back at most, and never with a fall; the
            // rest is the disk's change while it ran.
            {"a 10 MB clean beside a 300 MB download",
             {{"cache", 10 * MB, Status::cleaned(10 * MB)}},
             {},
             -290 * MB,
             false,
             {"Freed 10.00 MB",
              "Free space",
              "+0 B",
              0,
              false,
              "+0 B free, -290.0 MB changed while it ran, other programs included",
              "Free space gained",
              "+0 B",
              "10.00 MB",
              {"-290.0 MB changed while it ran, other programs included"},
              {"Other apps writing.", "less than removed"}}},
            {"other programs freed space while a tool ran",
             {{"build-cache", 8 * MB, Status::cleaned(8 * MB)}},
             {},
             638'200'000,
             false,
             {"Freed 8.00 MB",
              "Free space",
              "+8.00 MB",
              0,
              false,
              "+8.00 MB free, +630.2 MB changed while it ran, other programs included",
              "Free space gained",
              "+8.00 MB",
              "8.00 MB",
              {"+630.2 MB changed while it ran, other programs included"},
              {"less than removed", "Trash"}}},
            {"a Trash move that freed nothing beside others freeing space",
             {{"talk.webm", 40 * MB, Status::trashed()}},
             {"talk.webm"},
             263'100'000,
             false,
             {"Moved 40.00 MB to the Trash",
              "Free space",
              "+0 B",
              40 * MB,
              false,
              "+0 B free, +263.1 MB changed while it ran, other programs included",
              "Free space gained",
              "+0 B",
              "40.00 MB",
              {"+263.1 MB changed while it ran, other programs included", "40.00 MB went to the Trash"},
              {"less than removed"}}},
            {"undone",
             {{"talk.webm", 140 * MB, Status::trashed()}},
             {},
             0,
             true,
             {"Put 1 item back",
              "Free space",
              "+0 B",
              0,
              false,
              "+0 B free",
              "Free space gained",
              "+0 B",
              "0 B",
              {"Planned 140.0 MB"},
              {"Trash", "less than removed"}}},
        };
        // A failed QVERIFY2 returns from the slot, so the first failing case hides those after it;
        // the case name in the message tells which one it was.
        for (const auto& c : cases) {
            ReclaimOutcome ran("S", {});
            for (const auto& item : c.items) {
                ran.items.push_back({planItem(item), item.status});
                // The record of where an item went is kept even when the Trash was emptied later.
                // Only the exists check below tells the two states apart.
                if (item.status.kind == Status::Kind::trashed)
                    ran.trashURLs[ReclaimPlanItem::fileURL("/h/" + item.name)] =
                        ReclaimPlanItem::fileURL("/t/" + item.name);
            }
            std::set<std::string> there;
            for (const auto& name : c.inTrash) there.insert("/t/" + name);
            // Answers from the case's set, not from the disk. Both views get this same function,
            // so they can't differ about what the Trash still holds.
            const auto exists = [&](const std::string& path) { return there.contains(path); };
            // Both byte figures of a reading are equal, so the gain comes out the same whichever
            // of them is used.
            const FreeSpaceReading before{10 * GB, 10 * GB, Date{}};
            const FreeSpaceReading after{10 * GB + c.gain, 10 * GB + c.gain, Date{}};
            // The second and third readings are the same here, so the measurement counts as
            // settled from the start; the other test covers a run still settling.
            const FreeSpaceMeasurement measurement{before, after, after};

            // The ledger entry as the recorder writes it once the run settled.
            ReclaimLedgerEntry entry = ReclaimLedgerEntryBuilder::make(
                planId, ran, std::nullopt, measurement, Date{}, [](const std::string&) { return std::nullopt; });
            // The undo is applied to a copy. The run as it first ended stays in ran, which the
            // undo log entry below is built from.
            ReclaimOutcome shown = ran;
            // An undo reaches the two views by different ways: the sheet sees the item's status
            // turn to restored, History sees the path in the entry's restoredPaths. Both must be
            // set, and only for items that were trashed.
            if (c.undone) {
                for (auto& item : shown.items) {
                    if (item.status.kind != Status::Kind::trashed) continue;
                    item.status = Status::restored();
                    entry.restoredPaths.push_back(*item.item.filePath());
                }
            }

            // Made before the figure, which takes its inTrashBytes: bytes still in the Trash are
            // thereby accounted for and not explained as a shortfall.
            const auto content = ReclaimOutcomeContent::make(shown, std::nullopt, false, false, exists);
            // The last argument, the expected gain of the run, is what limits the credit. It is
            // taken from the outcome after any undo.
            const auto figure =
                FreeSpaceFigureContent::make(measurement, ReclaimFigures::shortfallOf(shown, c.gain, std::nullopt, 0),
                                             PlatformWords::system(), content.inTrashBytes,
                                             ReclaimFigures::expectedGain(shown));
            QVERIFY2(content.headline.text == c.told.headline, c.name);
            QVERIFY2(figure.label == c.told.figureLabel, c.name);
            QVERIFY2(figure.gainText == c.told.figureValue, c.name);
            QVERIFY2(content.inTrashBytes == c.told.noteBytes, c.name);
            // True for the emptied Trash as well: 1.07 GB was removed, no free space was gained,
            // and no Trash note is left to account for it.
            QVERIFY2(figure.explains == c.told.explained, c.name);
            // One measurement, one credit: the sheet's figure and its note say what the History row says.
            const std::string said =
                figure.gainText + " free" + (figure.note.empty() ? "" : ", " + figure.note);
            QVERIFY2(said == c.told.historyLine, (std::string(c.name) + ": " + said).c_str());

            UndoLogEntry run;
            run.planId = planId;
            for (const auto& item : ran.items) {
                // Failed items are left out, so the run with 140 MB trashed and a locked item of
                // 80 MB counts as 140.0 MB.
                if (!item.isFailure()) run.succeededItems.push_back(item.item);
            }
            run.trashURLs = ran.trashURLs;
            const auto history = HistoryContent::make({run}, {{planId, entry}}, RegrowthReport::empty(), exists);
            const auto& row = history.rows.at(0);
            // Same expected text as for the sheet above, so a change of wording on one side alone
            // fails here or there.
            QVERIFY2(row.measuredText == c.told.historyLine, c.name);
            QVERIFY2(history.measuredTotalLabel == c.told.totalLabel, c.name);
            QVERIFY2(history.measuredTotalText == c.told.totalText, c.name);
            // Counts trashed and cleaned bytes together: in the mixed case 250 MB + 1070 MB give
            // 1.32 GB, though only 250.0 MB are credited as free space.
            QVERIFY2(history.reclaimedText == c.told.reclaimed, c.name);
            QVERIFY2(row.bytesText == c.told.reclaimed, c.name);
            for (const auto& part : c.told.helpHas)
                QVERIFY2(contains(row.measuredHelp, part), (std::string(c.name) + ": " + row.measuredHelp).c_str());
            for (const auto& part : c.told.helpLacks)
                QVERIFY2(!contains(row.measuredHelp, part), (std::string(c.name) + ": " + row.measuredHelp).c_str());
            // Checks both ways: the undone run must say it, and every other run must not. The
            // undone case has one item, hence the 1.
            QVERIFY2(contains(row.detail, "1 put back") == c.undone, c.name);
        }
    }

    // The sheet's first reading (taken right after the run) and the settled
    // one differ; the sheet shows none until it settled, then the one the
    // ledger entry keeps, so the sheet and History never disagree.
    void theSheetShowsTheMeasurementHistoryKeeps() {
        ReclaimOutcome ran("S", {});
        // The status is given twice because planItem reads it only to choose the clean command,
        // while the outcome keeps it as the result.
        ran.items.push_back(
            {planItem({"cache", 80 * MB, Status::cleaned(80 * MB)}), Status::cleaned(80 * MB)});
        const FreeSpaceReading before{10 * GB, 10 * GB, Date{}};
        // Both gains, 22.38 MB here and 64.80 MB settled, stay below the 80 MB cleaned. Neither is
        // cut by the expected gain, so the figure shows plainly which reading was used.
        const FreeSpaceReading first{10 * GB + 22'380'000, 10 * GB + 22'380'000, Date{}};
        const FreeSpaceReading settledReading{10 * GB + 64'800'000, 10 * GB + 64'800'000, Date{}};
        // Keeps everything but the measurement fixed, so a difference between the early and the
        // late figure can only come from the readings.
        const auto figureOf = [&](const FreeSpaceMeasurement& measurement) {
            return FreeSpaceFigureContent::make(measurement, std::nullopt, PlatformWords::system(), 0,
                                                ReclaimFigures::expectedGain(ran));
        };
        const auto early = figureOf({before, first, std::nullopt});
        QVERIFY(early.settling);
        // A dash, not +22.38 MB: the first reading must not show as a result while the settled one
        // is still to come.
        QCOMPARE(early.gainText, std::string("-"));
        // The first reading stays in the measurement; the figure must pass over it once there is a
        // settled one.
        const FreeSpaceMeasurement settled{before, first, settledReading};
        const auto late = figureOf(settled);
        QCOMPARE(late.gainText, std::string("+64.80 MB"));

        // Built from the same settled measurement the late figure was made from.
        const ReclaimLedgerEntry entry = ReclaimLedgerEntryBuilder::make(
            planId, ran, std::nullopt, settled, Date{}, [](const std::string&) { return std::nullopt; });
        UndoLogEntry run;
        run.planId = planId;
        run.succeededItems.push_back(ran.items[0].item);
        const auto history = HistoryContent::make({run}, {{planId, entry}}, RegrowthReport::empty(),
                                                  [](const std::string&) { return false; });
        // Nothing follows "free": the gain of 64.80 MB is within the 80 MB expected, so no change
        // by other programs is named.
        QCOMPARE(history.rows.at(0).measuredText, late.gainText + " free");
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RunFigures", velmora::test::RunFiguresTests)

#include "RunFiguresTests.moc"
