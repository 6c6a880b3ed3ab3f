// The History page's figures and rows over runs built here, without a
// window: the key figures with no runs, with runs and no measurements, and
// with gains of both signs; the summary of the sources, the detail line and
// its warning, an interrupted run's mark and what it had moved, the measured
// line and its help, a permanent run, the Trash
// locations still there, and the two actions: "Show" hands the file
// manager only what is still in the Trash, "Copy re-create" puts exactly the
// stored commands on the clipboard; every look at the Trash is made on the
// worker pool.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/History/HistoryContent.hpp"
#include "Features/History/HistoryModel.hpp"
#include "Gigabytes.hpp"
#include "Platform/FileExistence.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/HomeFolder.hpp"
#include "ReclaimFakes.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "State/LedgerModel.hpp"
#include "ToolbarFakes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// The size is also part of the path: size 2 gives "/h/item-2". Items of different sizes are
// therefore different files, while two items of the same size share one path whatever their
// sources are.
ReclaimPlanItem from(ReclaimSource source, std::int64_t size) {
    ReclaimPlanItem item = trashItem("/h/item-" + std::to_string(size), size);
    item.source = std::move(source);
    return item;
}

// Every run gets the same creation time, so the order of runs in a test comes from their place in
// the list alone. The mode is left as constructed; tests that need a permanent run set it
// afterwards. Each failed item is the same "stuck" item of size 1.
UndoLogEntry run(const std::string& id, std::vector<ReclaimPlanItem> items, std::size_t failed = 0) {
    UndoLogEntry entry;
    entry.planId = id;
    entry.createdAt = std::chrono::system_clock::from_time_t(1'800'000'000);
    entry.succeededItems = std::move(items);
    for (std::size_t i = 0; i < failed; ++i)
        entry.failedItems.push_back({from(ReclaimSource::path("stuck"), 1), "Busy", true});
    return entry;
}

// The three readings are optional because a measurement can be incomplete. Planned and cleaned
// bytes both start at 3 GB; cleanedBytes limits how much of a gain the run is credited with, so
// tests lower it to change that limit.
ReclaimLedgerEntry measured(const std::string& id, std::optional<std::int64_t> before,
                            std::optional<std::int64_t> after, std::optional<std::int64_t> settled) {
    ReclaimLedgerEntry entry;
    entry.planId = id;
    entry.plannedBytes = 3 * GB;
    entry.cleanedBytes = 3 * GB;  // what its tools reported freed
    entry.freeBefore = before;
    entry.freeAfter = after;
    entry.freeSettled = settled;
    return entry;
}

// Takes the place of the look at the disk, so rows built with it have no Trash location left and
// the result does not depend on the machine.
const auto nothingExists = [](const std::string&) { return false; };

}  // namespace

// Most slots call HistoryContent directly with hand-made entries and need no event loop. The last
// two go through HistoryModel, where lookups finish later on the worker pool, so they wait for a
// condition before they compare.
class HistoryTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyFigures() {
        // Zero and unknown are told apart: no runs reclaimed "0 B", but with nothing measured the
        // total is a dash, not a zero gain.
        const auto none = HistoryContent::make({}, {}, RegrowthReport::empty(), nothingExists);
        QCOMPARE(none.reclaimedText, std::string("0 B"));
        QCOMPARE(none.measuredTotalText, std::string("-"));
        QCOMPARE(none.runsText, std::string("0"));
        QCOMPARE(none.failedText, std::string("0"));
        QCOMPARE(none.failedPill, std::string("none"));
        QCOMPARE(none.failedTone, std::string("ok"));

        // The reclaimed figure comes from the succeeded items: 2 GB of run A and 1 GB of run B
        // make 3.00 GB. The failed items add nothing to it.
        const std::vector<UndoLogEntry> runs{run("A", {from(ReclaimSource::path("a"), 2 * GB)}),
                                             run("B", {from(ReclaimSource::path("b"), GB)}, 2)};
        // No ledger entries: no gain, no measured lines; the reclaimed bytes still add up.
        const auto unmeasured = HistoryContent::make(runs, {}, RegrowthReport::empty(), nothingExists);
        QCOMPARE(unmeasured.reclaimedText, std::string("3.00 GB"));
        QCOMPARE(unmeasured.measuredTotalText, std::string("-"));
        QCOMPARE(unmeasured.rows[0].measuredText, std::string());
        // Both failures of run B have the path "/h/item-1" and still count as two, so entries are
        // not merged within a single run.
        QCOMPARE(unmeasured.failedText, std::string("2"));
        QCOMPARE(unmeasured.failedPill, std::string("needs attention"));
        QCOMPARE(unmeasured.failedTone, std::string("warn"));

        // +3 GB (after only, nothing settled) and -100 MB (settled beats after) for a run that only moved
        // to the Trash; a run without a before counts nothing.
        auto trashOnly = measured("B", 10 * GB, 12 * GB, 9'900'000'000);
        // With nothing reported freed by a tool and its one item moved to the Trash, the run can
        // be credited with 0 bytes, whatever the disk shows.
        trashOnly.cleanedBytes = 0;
        trashOnly.items.push_back({"/h/b", GB, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt});
        const std::map<std::string, ReclaimLedgerEntry> ledger{
            {"A", measured("A", 10 * GB, 13 * GB, std::nullopt)}, {"B", trashOnly}};
        const auto gains = HistoryContent::make(runs, ledger, RegrowthReport::empty(), nothingExists);
        // Each run is credited with at most what it could free and never
        // with a fall: the Trash-only run with nothing, its -100 MB the
        // disk's change while it ran, left out of the total.
        QCOMPARE(gains.measuredTotalText, std::string("+3.00 GB"));
        // 13 GB after less 10 GB before is 3 GB, which is just what the run could free, so the
        // whole gain is credited.
        QCOMPARE(gains.rows[0].measuredText, std::string("+3.00 GB free"));
        // The settled reading is used: 9.9 GB less 10 GB is -100 MB, where the reading straight
        // after the run would have given +2 GB. The credit and the raw change are both shown, so
        // the fall is not hidden.
        QCOMPARE(gains.rows[1].measuredText,
                 std::string("+0 B free, -100.0 MB changed while it ran, other programs included"));
        QCOMPARE(gains.measuredTotalLabel, std::string("Free space gained"));
        // Without a reading before the run there is nothing to subtract from, so the total returns
        // to the dash even though a ledger entry exists.
        const std::map<std::string, ReclaimLedgerEntry> partial{
            {"A", measured("A", std::nullopt, 13 * GB, {})}};
        QCOMPARE(
            HistoryContent::make(runs, partial, RegrowthReport::empty(), nothingExists).measuredTotalText,
            std::string("-"));
    }

    // An item counts once, by its newest run: a file the run refused and its
    // Retry refused again is one failed item, one a later run removed is none.
    void failedItemsCountEachItemByItsNewestRun() {
        // These two paths are what the runs below have in common; a later run speaks for an item
        // by naming the same path.
        const ReclaimPlanItem refused = trashItem("/h/locked.db", 10);
        const ReclaimPlanItem busy = trashItem("/h/busy.log", 20);
        // The entry is taken by value, so adding failures leaves the caller's run as it was and
        // one run can be used in several histories.
        const auto withFailures = [](UndoLogEntry entry, const std::vector<ReclaimPlanItem>& items) {
            for (const auto& item : items) entry.failedItems.push_back({item, "Refused", false});
            return entry;
        };
        const UndoLogEntry first =
            withFailures(run("A", {from(ReclaimSource::path("a"), GB)}), {refused, busy});
        struct Row {
            const char* name;
            std::vector<UndoLogEntry> history;  // newest first
            std::string failed;
        };
        // In the third case the newest word on locked.db is a success, which leaves only busy.log:
        // 1. In the fourth, locked.db is refused again and busy.log was removed, so again 1. In
        // the last, the older run repeats a refusal already counted, so the figure stays 2.
        const std::vector<Row> rows{
            {"the run alone", {first}, "2"},
            {"its Retry refused the file again", {withFailures(run("R", {}), {refused}), first}, "2"},
            {"its Retry removed the file", {run("R", {refused}), first}, "1"},
            {"a later run refused it too",
             {withFailures(run("L", {}), {refused}), run("R", {busy}), first},
             "1"},
            {"a run before it refused it", {first, withFailures(run("O", {}), {refused})}, "2"},
        };
        for (const auto& row : rows) {
            const auto content =
                HistoryContent::make(row.history, {}, RegrowthReport::empty(), nothingExists);
            QVERIFY2(content.failedText == row.failed,
                     (std::string(row.name) + ": " + content.failedText).c_str());
            // Each row still says what its own run failed.
            QVERIFY(content.rows.back().detail.find(" failed") != std::string::npos);
        }
    }

    void rowTexts() {
        struct Case {
            const char* name;
            std::vector<ReclaimPlanItem> items;
            const char* summary;
        };
        // A name that repeats is written once, and an app goes by its display name, not its bundle
        // id. Three names are written out and the rest counted: five names give "a, b, c and 2
        // more".
        const std::vector<Case> cases{
            {"one cache twice and one app",
             {from(ReclaimSource::devCache("Xcode"), 1), from(ReclaimSource::devCache("Xcode"), 2),
              from(ReclaimSource::appBundle("com.tinyspeck.slack", "Slack"), 3)},
             "Xcode, Slack"},
            {"five names",
             {from(ReclaimSource::path("a"), 1), from(ReclaimSource::path("b"), 2),
              from(ReclaimSource::path("c"), 3), from(ReclaimSource::unused("folder", "d"), 4),
              from(ReclaimSource::path("e"), 5)},
             "a, b, c and 2 more"},
            {"no items", {}, "Empty reclaim"},
        };
        for (const auto& c : cases) {
            const auto content =
                HistoryContent::make({run("R", c.items)}, {}, RegrowthReport::empty(), nothingExists);
            QVERIFY2(content.rows[0].summary == c.summary, c.name);
        }
        // The detail counts items, not names: the two Xcode items and the Slack one are 3 items,
        // though the summary has only two names.
        const auto three = HistoryContent::make({run("R", cases[0].items)}, {}, RegrowthReport::empty(), nothingExists);
        QVERIFY(three.rows[0].detail.ends_with(" · 3 items"));
        const auto empty = HistoryContent::make({run("R", {})}, {}, RegrowthReport::empty(), nothingExists);
        QVERIFY(empty.rows[0].detail.ends_with(" · 0 items"));
        QVERIFY(!empty.rows[0].detailWarns);
        // With no items to judge by, the pill falls back to the Trash wording.
        QCOMPARE(empty.rows[0].modeText, std::string("trash"));
        QCOMPARE(empty.rows[0].modeTone, std::string("blue"));

        // Failed items: the detail warns and ends on their count; they join the summary after the successes.
        const auto failed = HistoryContent::make({run("R", {from(ReclaimSource::path("a"), 1)}, 2)}, {},
                                                 RegrowthReport::empty(), nothingExists);
        // Successes and failures are counted apart, so one success and two failures read "1 item",
        // in the singular, and "2 failed".
        QVERIFY(failed.rows[0].detail.ends_with(" · 1 item · 2 failed"));
        QVERIFY(failed.rows[0].detailWarns);
        // Both failed items are called "stuck", so the name joins the summary once while the
        // detail still counts two.
        QCOMPARE(failed.rows[0].summary, std::string("a, stuck"));

        // A permanent run with nothing in the Trash.
        UndoLogEntry permanent = run("P", {from(ReclaimSource::path("a"), 1)});
        permanent.mode = ReclaimMode::permanent;
        const auto gone = HistoryContent::make({permanent}, {}, RegrowthReport::empty(), nothingExists);
        QCOMPARE(gone.rows[0].modeText, std::string("permanent"));
        QCOMPARE(gone.rows[0].modeTone, std::string("danger"));
        QVERIFY(gone.rows[0].existingTrashPaths.empty());
        QCOMPARE(gone.rows[0].showHelp, std::string("Nothing from this reclaim is still in the Trash"));
    }

    // A run of items that their own tool cleaned put nothing in the Trash:
    // its pill names the tool (as the review sheet's mode does), and a run
    // that did both names both.
    void theModeOfARunTheToolsCleaned() {
        // The clean command is what makes an item a tool's work. The source stays "Docker" for
        // every item made here, the npm one included, so the pill has to take the tool's name from
        // the command.
        const auto byTool = [](const std::string& executable, std::vector<std::string> args,
                               std::int64_t size) {
            ReclaimPlanItem item = from(ReclaimSource::devCache("Docker"), size);
            item.cleanCommand = CleanCommand::shellCommand(executable, std::move(args));
            return item;
        };
        const auto prune =
            byTool("/usr/bin/docker", {"system", "prune", "-a", "--volumes", "-f"}, 209'700'000);
        const auto npm = byTool("/usr/bin/npm", {"cache", "clean", "--force"}, 7);
        const auto moved = from(ReclaimSource::path("a"), 1);
        struct Case {
            const char* name;
            UndoLogEntry entry;
            const char* mode;
            const char* tone;
        };
        // This run has no succeeded item at all; the pill can only name docker if the failed items
        // are looked at too.
        UndoLogEntry failedPrune = run("F", {});
        failedPrune.failedItems.push_back({prune, "Docker Desktop is not running.", true});
        // One tool is named, two different ones become "tools". A single moved item is enough to
        // bring back "trash" and the blue tone, as in "trash + docker"; grey is left for runs that
        // only tools worked on.
        const std::vector<Case> cases{
            {"a Docker prune", run("D", {prune}), "docker", "grey"},
            {"a failed Docker prune", failedPrune, "docker", "grey"},
            {"two tools", run("T", {prune, npm}), "tools", "grey"},
            {"a move and a prune", run("M", {moved, prune}), "trash + docker", "blue"},
            {"moves only", run("O", {moved}), "trash", "blue"},
        };
        for (const auto& c : cases) {
            const auto row =
                HistoryContent::make({c.entry}, {}, RegrowthReport::empty(), nothingExists).rows[0];
            QVERIFY2(row.modeText == c.mode, (std::string(c.name) + ": " + row.modeText).c_str());
            QVERIFY2(row.modeTone == c.tone, (std::string(c.name) + ": " + row.modeTone).c_str());
        }
    }

    // A run that did not get to its end is marked, with what it had moved
    // and what may have moved; a run that ended carries no mark.
    void anInterruptedRunSaysWhatHadMoved() {
        const auto item = [](const std::string& path) { return trashItem(path, GB); };
        // The failure's description marks the item the run was busy with when it stopped. An
        // ordinary failure such as "Busy" has another text and is not listed as possibly moved.
        const auto stoppedOn = [](const std::string& path) {
            return ReclaimItemFailure{trashItem(path, GB), UndoLogEntry::interruptedItemDescription(), true};
        };
        // The mode comes last and has a default, so only the deletion cases need to name it.
        struct Case {
            const char* name;
            bool interrupted;
            std::vector<ReclaimPlanItem> moved;
            std::vector<ReclaimItemFailure> failed;
            std::string text;
            std::string help;
            ReclaimMode mode = ReclaimMode::trash;
        };
        // The first case holds an item with the interrupted description but a run that ended: the
        // run's own flag decides, and both texts stay empty. Otherwise the text shortens a long
        // list to three names and a count, while the help lists every full path. In the second
        // case /h/d failed as "Busy" and appears in neither.
        const std::vector<Case> cases = {
            {"ended", false, {item("/h/a")}, {stoppedOn("/h/b")}, "", ""},
            {"stopped on an item",
             true,
             {item("/h/a"), item("/h/b")},
             {stoppedOn("/h/c"), {item("/h/d"), "Busy", true}},
             "Stopped before the end · moved: a, b · may have moved: c",
             "Moved: /h/a\nMoved: /h/b\nMay have moved: /h/c"},
            {"stopped between items",
             true,
             {item("/h/a"), item("/h/b"), item("/h/c"), item("/h/d"), item("/h/e")},
             {},
             "Stopped before the end · moved: a, b, c and 2 more",
             "Moved: /h/a\nMoved: /h/b\nMoved: /h/c\nMoved: /h/d\nMoved: /h/e"},
            {"stopped on its first item",
             true,
             {},
             {stoppedOn("/h/a")},
             "Stopped before the end · nothing had moved · may have moved: a",
             "May have moved: /h/a"},
            {"stopped before its first item",
             true,
             {},
             {},
             "Stopped before the end · nothing had moved",
             "Nothing had moved when the run stopped."},
            // A permanent run deletes what a Trash run moves.
            {"a deletion stopped on an item",
             true,
             {item("/h/a")},
             {stoppedOn("/h/b")},
             "Stopped before the end · deleted: a · may have been deleted: b",
             "Deleted: /h/a\nMay have been deleted: /h/b",
             ReclaimMode::permanent},
            {"a deletion stopped before its first item",
             true,
             {},
             {},
             "Stopped before the end · nothing had been deleted",
             "Nothing had been deleted when the run stopped.",
             ReclaimMode::permanent},
        };
        for (const auto& each : cases) {
            // The helper sets neither the mode nor the interrupted flag, and its failures are all
            // alike, so the case's own values are put in afterwards.
            UndoLogEntry entry = run("R", each.moved);
            entry.mode = each.mode;
            entry.failedItems = each.failed;
            entry.interrupted = each.interrupted;
            const auto content = HistoryContent::make({entry}, {}, {}, nothingExists);
            const auto& row = content.rows.at(0);
            QVERIFY2(row.interrupted == each.interrupted, each.name);
            QVERIFY2(row.interruptedText == each.text, row.interruptedText.c_str());
            QVERIFY2(row.interruptedHelp == each.help, row.interruptedHelp.c_str());
        }
    }

    void measuredHelpAndRegrowth() {
        ReclaimLedgerEntry entry = measured("A", 10 * GB, 12 * GB, std::nullopt);
        // The credit limit is brought down to the measured gain, 12 GB less 10 GB, so the two
        // agree at 2 GB while the plan still says 3 GB.
        entry.cleanedBytes = 2 * GB;  // all of it came back
        QCOMPARE(HistoryContent::measuredHelpOf(entry),
                 std::string("Planned 3.00 GB. Free space +2.00 GB, measured before and after."));
        entry.items.push_back(
            {"/h/a", 500'000'000, std::nullopt, ReclaimLedgerItem::How::trashed, std::nullopt});
        // Trashed bytes get a line of their own and do not change the gain above it, because a
        // file in the Trash still takes up its space.
        QCOMPARE(HistoryContent::measuredHelpOf(entry),
                 std::string("Planned 3.00 GB. Free space +2.00 GB, measured before and after.\n"
                             "500.0 MB went to the Trash and stays used until it is emptied."));
        // An incomplete measurement gives no help at all, not a sentence with a gap in it.
        QCOMPARE(HistoryContent::measuredHelpOf(measured("A", std::nullopt, 12 * GB, {})), std::string());

        RegrowthReport report;
        // The report is keyed by plan id. Run A finds its entry and takes over the 2 GB; run B has
        // none, and its regrowth stays unset instead of becoming zero.
        report.byRun["A"] = RunRegrowth{"A", {}, 2 * GB, 3 * GB};
        const auto content = HistoryContent::make({run("A", {}), run("B", {})}, {}, report, nothingExists);
        QVERIFY(content.rows[0].regrowth.has_value());
        QCOMPARE(content.rows[0].regrowth->cameBackBytes, 2 * GB);
        QVERIFY(!content.rows[1].regrowth.has_value());
        // The header names no Mac application.
        QCOMPARE(
            HistoryContent::infoText(),
            std::string("Every reclaim, with what moved where. Trash reclaims can be put back from the file "
                        "manager."));
    }

    void showRevealsWhatIsStillInTheTrashAndCopyTakesTheStoredCommands() {
        ToolbarWorld world;
        const fs::path trash = fs::path(HomeFolder::path()) / ".local/share/Trash/files";
        fs::create_directories(trash);
        // Only this one of the two Trash files named below is created, so restored.log stands for
        // an item that has left the Trash. The temporary stream closes at the end of the
        // statement, which puts the file on disk before the model looks.
        std::ofstream(trash / "kept.log") << "x";
        UndoLogEntry entry = run("A", {from(ReclaimSource::path("a"), 1), from(ReclaimSource::path("b"), 2)});
        // Each pair goes from the place the item came from to its place in the Trash; the second
        // half is the one looked up and revealed.
        entry.trashURLs = {
            {ReclaimPlanItem::fileURL("/h/a"), ReclaimPlanItem::fileURL((trash / "kept.log").string())},
            {ReclaimPlanItem::fileURL("/h/b"), ReclaimPlanItem::fileURL((trash / "restored.log").string())}};
        // Neither branch nor head: nothing to add it again by.
        WorktreeRemovalRecord plain{"/r", "/r-wt/one", std::nullopt, std::nullopt, ""};
        // This record has a branch, so it can be added again, and the space in its path makes the
        // copied command depend on quoting.
        WorktreeRemovalRecord recreated{"/r", "/r-wt/two words", "two", std::nullopt, ""};
        entry.worktreeRemovals = {plain, recreated};
        UndoLogEntry permanent = run("P", {from(ReclaimSource::path("c"), 3)});
        permanent.mode = ReclaimMode::permanent;

        QStringList revealed;
        // The first way receives the URIs and a fallback, which is not called here; the second
        // would open a folder and reports success. Both replace the ways of a shared object, so
        // the test puts the usual ones back at the end.
        FileManagerReveal::shared().setWays(
            [&](const QStringList& uris, std::function<void()>) { revealed += uris; },
            [](const QUrl&, std::function<void(bool)> done) { done(true); });
        LedgerModel ledger(LedgerModel::Reads{});
        HistoryModel model;
        model.setLedger(&ledger);
        model.setAppState(world.state.get());
        QVERIFY(model.empty());
        world.state->setHistory({entry, permanent});
        // Checked before the event loop has run again, so the rows cannot depend on the Trash
        // lookup.
        QVERIFY(!model.empty());
        // The rows show at once; the Trash locations once the pool has looked.
        const auto shows = [&] {
            return model.content()
                .value(QStringLiteral("rows"))
                .toList()[0]
                .toMap()
                .value(QStringLiteral("canShow"))
                .toBool();
        };
        // Waiting keeps the event loop running, which lets the pool's answer reach the model; a
        // plain sleep on this thread would block it. Ten seconds is only the limit, and the wait
        // ends as soon as the condition holds.
        QVERIFY(QTest::qWaitFor(shows, 10000));
        const auto rows = model.content().value(QStringLiteral("rows")).toList();
        QCOMPARE(rows.size(), 2);
        const auto first = rows[0].toMap();
        QVERIFY(first.value(QStringLiteral("canShow")).toBool());
        QCOMPARE(first.value(QStringLiteral("showHelp")).toString(),
                 QStringLiteral("Reveal the trashed items in the file manager"));
        QVERIFY(first.value(QStringLiteral("canRecreate")).toBool());
        // The permanent run has neither Trash locations nor worktree removals, so both of its
        // actions are off.
        QVERIFY(!rows[1].toMap().value(QStringLiteral("canShow")).toBool());
        QVERIFY(!rows[1].toMap().value(QStringLiteral("canRecreate")).toBool());

        model.show(QStringLiteral("A"));
        QVERIFY(QTest::qWaitFor([&] { return !revealed.isEmpty(); }, 10000));
        // Two locations are stored but one URI arrives: the missing restored.log is left out, not
        // handed to the file manager as a dead link.
        QCOMPARE(revealed,
                 QStringList{
                     QUrl::fromLocalFile(QString::fromStdString((trash / "kept.log").string())).toString()});
        model.show(QStringLiteral("P"));
        // That nothing happens cannot be waited for as a condition, so the world is settled first
        // and the count read afterwards.
        world.settle();
        QCOMPARE(revealed.size(), 1);

        // Known text goes in first, so the comparison can only pass if the copy really replaced
        // it.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        model.copyRecreate(QStringLiteral("A"));
        // Two worktrees were removed but one command is copied: the record with neither branch nor
        // head adds no line, not even an empty one.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("git -C /r worktree add '/r-wt/two words' two"));
        // A run without commands leaves the clipboard alone instead of clearing it, so the text
        // from run A is still there.
        model.copyRecreate(QStringLiteral("P"));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("git -C /r worktree add '/r-wt/two words' two"));
        // The ways set above hold a reference to the local list, and the shared object outlives
        // this function, so they must be replaced before it returns.
        FileManagerReveal::shared().setWays();
        world.settle();
    }

    // Every look at the Trash runs on the worker pool: the rows' locations
    // and those "Show" checks again before it hands them on.
    void theTrashIsLookedAtOffTheGuiThread() {
        ToolbarWorld world;
        // Answers from a fixed set and counts who asks. exists() is const and can run on pool
        // threads, so the counters are mutable and atomic; the set needs no lock because it is
        // filled before the model gets the object and only read after that.
        struct Recorded : FileExistence {
            std::set<std::string> there;
            mutable std::atomic<int> looks{0};
            mutable std::atomic<int> onGuiThread{0};
            bool exists(const std::string& path) const override {
                ++looks;
                if (GuiThreadReadCheck::onGuiThread()) ++onGuiThread;
                return there.contains(path);
            }
        };
        // Ownership is shared with the model, and the test keeps its own pointer to read the
        // counters at the end.
        auto existence = std::make_shared<Recorded>();
        existence->there = {"/t/kept.log"};
        UndoLogEntry entry = run("A", {from(ReclaimSource::path("a"), 1), from(ReclaimSource::path("b"), 2)});
        entry.trashURLs = {{ReclaimPlanItem::fileURL("/h/a"), ReclaimPlanItem::fileURL("/t/kept.log")},
                           {ReclaimPlanItem::fileURL("/h/b"), ReclaimPlanItem::fileURL("/t/emptied.log")}};
        QStringList revealed;
        FileManagerReveal::shared().setWays(
            [&](const QStringList& uris, std::function<void()>) { revealed += uris; },
            [](const QUrl&, std::function<void(bool)> done) { done(true); });
        LedgerModel ledger(LedgerModel::Reads{});
        HistoryModel model;
        model.setLedger(&ledger);
        // Set before the state and the history arrive, so that the first lookup already goes to
        // the recorder and not to the real disk.
        model.setExistence(existence);
        model.setAppState(world.state.get());
        world.state->setHistory({entry});
        QVERIFY(
            QTest::qWaitFor([&] { return !model.figures().rows.at(0).existingTrashPaths.empty(); }, 10000));
        // emptied.log is not in the recorder's set, so of the two stored locations one remains.
        QCOMPARE(model.figures().rows.at(0).existingTrashPaths, std::vector<std::string>{"/t/kept.log"});
        model.show(QStringLiteral("A"));
        QVERIFY(QTest::qWaitFor([&] { return !revealed.isEmpty(); }, 10000));
        QCOMPARE(revealed, QStringList{QUrl::fromLocalFile(QStringLiteral("/t/kept.log")).toString()});
        // Two looks for the row's locations and at least one more when "Show" checks again make
        // three. It is a lower bound, as the rows may be looked up more than once.
        QVERIFY(existence->looks >= 3);
        // The check above proves that looks took place, so a zero here means they ran elsewhere,
        // not that there were none. load() gives QCOMPARE a plain int, since an atomic cannot be
        // copied.
        QCOMPARE(existence->onGuiThread.load(), 0);
        FileManagerReveal::shared().setWays();
        world.settle();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("History", velmora::test::HistoryTests)

#include "HistoryTests.moc"
