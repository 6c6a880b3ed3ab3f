// The storage trend card's figures without a window: which scans are peers
// of the current one, the points of scans and plan runs, the range filter,
// the headline figures and empty states, the hover choice and the tooltip's
// place; and for real, three Quick Scans of a fixture home with a reclaim
// run between the second and the third.
#include <filesystem>

#include <QSignalSpy>
#include <QTest>

#include "Action/ReclaimRunner.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Overview/StorageTrendModel.hpp"
#include "FixtureScanEnvironment.hpp"
#include "IndexStore/IndexStore.hpp"
#include "OwnRead.hpp"
#include "ReclaimFakes.hpp"
#include "ScanFixture.hpp"
#include "State/LedgerModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Model = StorageTrendModel;
using Point = StorageTrendModel::TrendPoint;
// A day in seconds. The dates below are offsets from now, so a test reads as "two days ago" and
// does not depend on the real date.
constexpr long long day = 86'400;
// 31 January 2027, 15:40 UTC.
constexpr long long now = 1'801'410'000;

// Turns whole seconds into the Date type, so expected and actual dates compare exactly.
Date at(long long seconds) {
    return dateFromUnix(seconds, 0);
}

// totalAllocSize is the figure the trend plots as indexed. With complete false completedAt stays
// unset, and that absence is what marks a scan that was stopped before its end.
ScanSummary storageTrendScan(const std::string& id, long long created, std::vector<std::string> roots,
                             std::int64_t bytes, bool complete = true) {
    ScanSummary summary;
    summary.scanId = id;
    summary.createdAt = at(created);
    summary.rootPaths = std::move(roots);
    summary.totalAllocSize = bytes;
    if (complete) summary.completedAt = at(created + 30);
    return summary;
}

// One plan run with an item per size. The path is made from the size, so 400 becomes "/h/f400",
// and a test can name that item later when it puts it back. Two equal sizes in one run would share
// a path. The plan id is left unset; tests that use the ledger fill it in.
UndoLogEntry run(const std::string& scanId, long long created, std::vector<std::int64_t> succeeded,
                 int failed = 0) {
    UndoLogEntry entry;
    entry.scanId = scanId;
    entry.createdAt = std::chrono::system_clock::time_point(std::chrono::seconds(created));
    for (const auto bytes : succeeded)
        entry.succeededItems.push_back(trashItem("/h/f" + std::to_string(bytes), bytes));
    for (int i = 0; i < failed; ++i) entry.failedItems.push_back({});
    return entry;
}

// Comparing ids alone keeps the order of the peers under test without needing equality of whole
// summaries.
std::vector<std::string> ids(const std::vector<ScanSummary>& scans) {
    std::vector<std::string> out;
    for (const auto& s : scans) out.push_back(s.scanId);
    return out;
}

// A state whose scans and history the tests set directly.
struct TrendWorld {
    TempDir dir;
    TempDefaults files;
    // Members are destroyed in reverse order: the model goes before the state it points to, and
    // the state before the pool its work runs on. Moving these lines would leave one of them with
    // a dangling pointer.
    QThreadPool pool;
    std::unique_ptr<VelmoraAppState> state;
    Model model;

    TrendWorld() {
        auto index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool,
                                        [] { return std::nullopt; }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        // A fixed calendar and clock make the range filter cut at the same instants on every
        // machine and on any day.
        model.setCalendar(Calendar("Europe/Berlin", 2));
        model.setClock([] { return at(now); });
        // The plot rectangle, the dots and the hover positions follow from the chart's size, so
        // the tests that use them need one that is set.
        model.setChartWidth(500);
        model.setChartHeight(220);
        model.setAppState(state.get());
    }
    // Runs before the members are destroyed, so no job is still using the state or the index file
    // when they go.
    ~TrendWorld() { pool.waitForDone(); }

    // Sets all three inputs of the trend and waits for nothing: the tests read the model right
    // after it, so the model has to follow the state's setters without a turn of the event loop.
    void fill(std::vector<ScanSummary> scans, std::vector<UndoLogEntry> history, const std::string& current) {
        state->setScans(std::move(scans));
        state->setHistory(std::move(history));
        state->setCurrentScanId(current);
    }
};

QString statValue(const Model& model, const QString& key) {
    for (const QVariant& stat : model.stats())
        if (stat.toMap().value(QStringLiteral("key")).toString() == key)
            return stat.toMap().value(QStringLiteral("value")).toString();
    return QStringLiteral("<none>");
}

}  // namespace

// The model works in steps, and the slots follow them: peerScans() picks the comparable scans,
// buildPoints() merges them with the plan runs, filtered() cuts the range, headline() and
// scaleFor() derive figures and geometry. Most slots call those static functions on hand-made
// data; the ones with a TrendWorld check the same chain through a state, and the last one uses
// real scans.
class StorageTrendTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void peersShareTheStandardisedRootSet() {
        struct Case {
            const char* name;
            std::vector<std::string> roots;
            bool peer;
        };
        // Roots are compared as a set of cleaned paths: a trailing slash, a "." segment, the order
        // and repeats do not matter, while one root more or fewer does. A larger or smaller set
        // covers other bytes, and the two totals could not be compared.
        const std::vector<Case> cases{
            {"the same", {"/home/u", "/opt"}, true},
            {"trailing slash", {"/home/u/", "/opt/"}, true},
            {"dot segment", {"/home/./u", "/opt"}, true},
            {"other order", {"/opt", "/home/u"}, true},
            {"repeated", {"/home/u", "/opt", "/home/u/"}, true},
            {"one more", {"/home/u", "/opt", "/srv"}, false},
            {"one fewer", {"/home/u"}, false},
        };
        for (const auto& c : cases) {
            // The current scan is a peer of itself, so it stands in the expected list even where
            // the other scan is not one.
            const std::vector<ScanSummary> scans{storageTrendScan("current", 1000, {"/home/u", "/opt"}, 5),
                                                 storageTrendScan("other", 500, c.roots, 4)};
            const auto expected =
                c.peer ? std::vector<std::string>{"current", "other"} : std::vector<std::string>{"current"};
            // The row's name is the failure message, as the loop would otherwise not tell which
            // case broke.
            QVERIFY2(ids(Model::peerScans(scans, std::string("current"))) == expected, c.name);
        }
    }

    void anIncompleteScanIsNeverAPeer() {
        const std::vector<ScanSummary> scans{storageTrendScan("a", 300, {"/h"}, 1, false),
                                             storageTrendScan("b", 200, {"/h"}, 1, false),
                                             storageTrendScan("c", 100, {"/h"}, 1)};
        // Not even the current one: what it did not reach would read as a fall.
        QCOMPARE(ids(Model::peerScans(scans, std::string("a"))), (std::vector<std::string>{"c"}));
        QCOMPARE(ids(Model::peerScans(scans, std::string("c"))), (std::vector<std::string>{"c"}));
        // Without a current scan to compare with, whether its id is unknown or not set, there are
        // no peers at all.
        QVERIFY(Model::peerScans(scans, std::string("gone")).empty());
        QVERIFY(Model::peerScans(scans, std::nullopt).empty());
        // A scan without roots has nothing to match on, so it is not even its own peer although it
        // is complete.
        QVERIFY(Model::peerScans({storageTrendScan("x", 1, {}, 1)}, std::string("x")).empty());
    }

    // A scan killed between two complete ones: neither its point nor its
    // partial bytes enter the trend, whichever of the three is current, and
    // the runs made from it still count.
    void aKilledScanStaysOutOfTheTrend() {
        TrendWorld world;
        // The three totals are chosen so that an error shows: if the killed scan counted, the
        // indexed figure with it as the current one would be 1.65 GB and not 3 GB.
        const std::vector<ScanSummary> scans{
            storageTrendScan("last", now - day, {"/h"}, 3'000'000'000),
            storageTrendScan("killed", now - 2 * day, {"/h"}, 1'650'000'000, false),
            storageTrendScan("first", now - 3 * day, {"/h"}, 2'000'000'000)};
        // The same figures must come out in both rounds, since the trend belongs to the root set
        // and not to the scan that happens to be current.
        for (const std::string current : {"last", "killed"}) {
            world.fill(scans, {run("killed", now - 2 * day + 60, {400})}, current);
            QVERIFY2(world.model.showsChart(), current.c_str());
            // Two complete scans and one run make three points; a fourth would be the killed scan.
            QCOMPARE(world.model.shownCount(), 3);
            // 3.0 GB at the last complete scan less 2.0 GB at the first gives +1 GB.
            QCOMPARE(statValue(world.model, QStringLiteral("growth")),
                     QString::fromStdString("+" + formatBytes(1'000'000'000)));
            QCOMPARE(statValue(world.model, QStringLiteral("indexed")),
                     QString::fromStdString(formatBytes(3'000'000'000)));
            QCOMPARE(statValue(world.model, QStringLiteral("reclaimed")),
                     QString::fromStdString(formatBytes(400)));
        }
    }

    // Bytes Velmora's reclaim moved into the Trash inside the roots from
    // outside them are not growth: the figure leaves them out and the note
    // names them. A move within the roots changes the indexed bytes by
    // nothing and sets nothing aside.
    void theReclaimsTrashBytesAreNotGrowth() {
        TrendWorld world;
        // Builds a run whose single item went from the given path into a Trash below "/h". The
        // source lies inside or outside the scanned root depending on the argument, and the tests
        // below turn on that difference.
        const auto trashRun = [](long long created, const std::string& from, std::int64_t bytes) {
            UndoLogEntry entry = run("first", created, {bytes});
            entry.succeededItems.front().path = ReclaimPlanItem::fileURL(from);
            // The key must be the item's new path, so the path is replaced first; in the other
            // order the entry would be stored under the old one.
            entry.trashURLs[entry.succeededItems.front().path] =
                ReclaimPlanItem::fileURL("/h/.local/share/Trash/files/x");
            return entry;
        };
        // Indexed bytes rise by 1.3 GB between these scans. The run two days ago falls between
        // them, so its 1.07 GB are part of that rise.
        const std::vector<ScanSummary> scans{storageTrendScan("last", now - day, {"/h"}, 3'300'000'000),
                                             storageTrendScan("first", now - 3 * day, {"/h"}, 2'000'000'000)};
        world.fill(scans, {trashRun(now - 2 * day, "/mnt/usb/old.iso", 1'070'000'000)}, "last");
        // 1.30 GB of rise less the 1.07 GB that came in from "/mnt/usb" leaves 0.23 GB of growth.
        QCOMPARE(statValue(world.model, QStringLiteral("growth")),
                 QString::fromStdString("+" + formatBytes(230'000'000)));
        QCOMPARE(world.model.reclaimNote(),
                 QStringLiteral("1.07 GB moved to the Trash by a reclaim, not growth"));

        // The run undone: what it moved is back, so none of it is set aside.
        UndoLogEntry undone = trashRun(now - 2 * day, "/mnt/usb/old.iso", 1'070'000'000);
        // The ledger is keyed by plan id, so the run needs one before a put-back can be matched to
        // it.
        undone.planId = "7F000000-0000-4000-8000-000000000001";
        ReclaimLedgerEntry putBack;
        putBack.planId = undone.planId;
        // The path recorded is where the item came from and is back again, not its place in the
        // Trash.
        putBack.restoredPaths = {"/mnt/usb/old.iso"};
        // The ledger gets its answer from this function and not from a store. The entry is
        // captured by value, because the call comes later from the pool.
        LedgerModel ledger(LedgerModel::Reads{
            [putBack](const LedgerModel::Reads::Store&, const std::vector<std::string>&) {
                return std::map<std::string, ReclaimLedgerEntry>{{putBack.planId, putBack}};
            },
            {}});
        world.model.setLedger(&ledger);
        bool read = false;
        ledger.refresh(nullptr, std::nullopt, {undone.planId}, &world.pool, [&] { read = true; });
        // The read runs on the pool and reports back through the event loop, so the test has to
        // let that loop turn before it looks at the figures.
        QVERIFY(QTest::qWaitFor([&] { return read; }, 10000));
        world.fill(scans, {undone}, "last");
        // With the item put back nothing is set aside, and the full rise of 1.3 GB counts as
        // growth again.
        QCOMPARE(statValue(world.model, QStringLiteral("growth")),
                 QString::fromStdString("+" + formatBytes(1'300'000'000)));
        QCOMPARE(world.model.reclaimNote(), QString());
        // The model holds a plain pointer to the ledger. The ledger is declared after world and so
        // is destroyed first; detaching it leaves no dangling pointer in the model.
        world.model.setLedger(nullptr);

        // This file moved from "/h/Videos" to a Trash that is also below "/h". Its bytes were
        // indexed before and after, so growth stays at 1.3 GB and the note is empty.
        world.fill(scans, {trashRun(now - 2 * day, "/h/Videos/talk.webm", 1'070'000'000)}, "last");
        QCOMPARE(statValue(world.model, QStringLiteral("growth")),
                 QString::fromStdString("+" + formatBytes(1'300'000'000)));
        QCOMPARE(world.model.reclaimNote(), QString());
    }

    // A reclaim from the current scan moved a file of the home into the
    // home's Trash: "Indexed now" leaves it out, and the note says the next
    // scan counts it again, while the Trash still holds it.
    void theIndexedTotalNamesWhatLiesInTheTrashInsideTheRoots() {
        TrendWorld world;
        // Real paths are needed here, because the note depends on whether the file still lies in
        // the Trash on disk.
        const std::string home = (world.dir.path() / "home").string();
        const std::string inTrash = home + "/.local/share/Trash/files/talk.webm";
        // The file has 100 bytes while the run records 98 MB: its presence is what counts, and the
        // size named in the note is the recorded one.
        writeFile(inTrash, std::string(100, 't'));
        // The run comes one minute after the last scan, so that scan's total still predates the
        // move.
        UndoLogEntry moved = run("last", now - day + 60, {98'000'000});
        moved.succeededItems.front().path = ReclaimPlanItem::fileURL(home + "/Videos/talk.webm");
        moved.trashURLs[moved.succeededItems.front().path] = ReclaimPlanItem::fileURL(inTrash);
        const std::vector<ScanSummary> scans{storageTrendScan("last", now - day, {home}, 2'350'000'000),
                                             storageTrendScan("first", now - 3 * day, {home}, 2'000'000'000)};
        world.fill(scans, {moved}, "last");
        QCOMPARE(world.model.reclaimNote(),
                 QStringLiteral("98.00 MB moved to the Trash is counted again at the next scan"));
        // Both notes can apply at once. They are then joined in this order: first what is not
        // growth, then what the next scan will count again.
        QCOMPARE(QString::fromStdString(Model::reclaimNoteOf(1'070'000'000, 98'000'000)),
                 QStringLiteral(
                     "1.07 GB moved to the Trash by a reclaim, not growth · 98.00 MB moved to the Trash "
                     "is counted again at the next scan"));
        // With the file gone from the Trash there is nothing left for a next scan to count again,
        // so the note disappears.
        std::filesystem::remove(inTrash);
        world.fill(scans, {moved}, "first");
        QCOMPARE(world.model.reclaimNote(), QString());
    }

    // What was put back afterwards was not reclaimed: a run whose items all
    // came back adds nothing to the reclaimed total, a run with some back
    // adds the rest, and the total follows the ledger once it learns of it.
    void putBackItemsAreNotReclaimed() {
        TrendWorld world;
        // Gives the run a plan id, without which the ledger entries below could not be matched to
        // it.
        const auto planned = [](const char* id, long long created, std::vector<std::int64_t> sizes) {
            UndoLogEntry entry = run("first", created, std::move(sizes));
            entry.planId = id;
            return entry;
        };
        const std::vector<ScanSummary> scans{storageTrendScan("last", now - day, {"/h"}, 3'000'000),
                                             storageTrendScan("first", now - 5 * day, {"/h"}, 2'000'000)};
        const std::vector<UndoLogEntry> history{
            planned("7F000000-0000-4000-8000-00000000000A", now - 4 * day, {400, 600}),
            planned("7F000000-0000-4000-8000-00000000000B", now - 3 * day, {250}),
            planned("7F000000-0000-4000-8000-00000000000C", now - 2 * day, {100, 900})};
        world.fill(scans, history, "last");
        // Before the ledger is attached everything counts: 400 + 600 + 250 + 100 + 900 = 2250.
        QCOMPARE(statValue(world.model, QStringLiteral("reclaimed")), QString::fromStdString(formatBytes(2250)));

        std::map<std::string, ReclaimLedgerEntry> entries;
        const auto putBack = [&](const UndoLogEntry& entry, std::vector<std::string> paths) {
            ReclaimLedgerEntry recorded;
            recorded.planId = entry.planId;
            recorded.restoredPaths = std::move(paths);
            entries[entry.planId] = recorded;
        };
        // The three cases in turn: all items back, none back, and one of two back. That leaves 0,
        // 250 and 100 bytes reclaimed.
        putBack(history[0], {"/h/f400", "/h/f600"});
        putBack(history[1], {});
        putBack(history[2], {"/h/f900"});
        LedgerModel ledger(LedgerModel::Reads{
            [entries](const LedgerModel::Reads::Store&, const std::vector<std::string>&) { return entries; }, {}});
        world.model.setLedger(&ledger);
        bool read = false;
        // One plan id is enough to start the read; the function above returns all three entries
        // whichever ids it is asked for.
        ledger.refresh(nullptr, std::nullopt, {history[0].planId}, &world.pool, [&] { read = true; });
        QVERIFY(QTest::qWaitFor([&] { return read; }, 10000));
        // fill() is not called again, so the new total of 0 + 250 + 100 = 350 shows that the model
        // follows the ledger by itself.
        QCOMPARE(statValue(world.model, QStringLiteral("reclaimed")), QString::fromStdString(formatBytes(350)));
        const auto points = Model::buildPoints(Model::peerScans(world.state->scans(), std::string("last")),
                                               history, ledger.entries());
        std::vector<double> reclaimed;
        for (const auto& point : points) reclaimed.push_back(point.reclaimed);
        // One value per point by date: the first scan, the three runs, the last scan. The first
        // run adds 0 as all of it came back, the next two bring the sum to 250 and then 350, and
        // the last scan repeats it.
        QCOMPARE(reclaimed, (std::vector<double>{0, 0, 250, 350, 350}));
        world.model.setLedger(nullptr);
    }

    void pointsOfScansAndRuns() {
        struct Case {
            const char* name;
            std::vector<ScanSummary> scans;
            std::vector<UndoLogEntry> history;
            std::vector<Point> points;
        };
        // A point holds the date, the indexed bytes, the reclaimed sum so far and whether it is a
        // scan. A run repeats the indexed figure of the scan before it, or has none if no scan
        // came earlier; a scan repeats the reclaimed sum. At equal times the scan comes first, so
        // the run beside it carries the new 800 and not the old 900.
        const std::vector<Case> cases{
            {"one scan and one run",
             {storageTrendScan("s", 100, {"/h"}, 900)},
             {run("s", 200, {40, 60})},
             {{at(100), 900.0, 0, true}, {at(200), 900.0, 100, false}}},
            {"a run before the first scan carries no indexed",
             {storageTrendScan("s", 300, {"/h"}, 900)},
             {run("s", 200, {50})},
             {{at(200), std::nullopt, 50, false}, {at(300), 900.0, 50, true}}},
            {"an all-failed run repeats the reclaimed total",
             {storageTrendScan("s", 100, {"/h"}, 900)},
             {run("s", 200, {70}), run("s", 300, {}, 2)},
             {{at(100), 900.0, 0, true}, {at(200), 900.0, 70, false}, {at(300), 900.0, 70, false}}},
            {"a scan and a run at one instant: the scan first",
             {storageTrendScan("s", 100, {"/h"}, 900), storageTrendScan("t", 200, {"/h"}, 800)},
             {run("s", 200, {30})},
             {{at(100), 900.0, 0, true}, {at(200), 800.0, 0, true}, {at(200), 800.0, 30, false}}},
            {"scans in any order come out by date",
             {storageTrendScan("t", 200, {"/h"}, 800), storageTrendScan("s", 100, {"/h"}, 900)},
             {},
             {{at(100), 900.0, 0, true}, {at(200), 800.0, 0, true}}},
        };
        for (const auto& c : cases) {
            QVERIFY2(Model::buildPoints(c.scans, c.history) == c.points, c.name);
        }
        ScanSummary legacy = storageTrendScan("l", 1, {"/h"}, 5);
        // A summary without a date has no place on the time axis, so it gives no point.
        legacy.createdAt.reset();
        QVERIFY(Model::buildPoints({legacy}, {}).empty());
    }

    void theRangeFilterCutsCalendarDays() {
        const Calendar calendar("Europe/Berlin", 2);
        // The second and third points lie one second apart on the two sides of the 30-day cut.
        // Berlin has no clock change in the 95 days before now, so a calendar day equals 86,400
        // seconds throughout.
        const std::vector<Point> points{{at(now - 95 * day), 1.0, 0, true},
                                        {at(now - 30 * day), 2.0, 0, true},
                                        {at(now - 30 * day - 1), 2.0, 0, true},
                                        {at(now - day), 3.0, 0, true}};
        QCOMPARE(Model::filtered(points, Model::TrendRange::all, at(now), calendar).size(), std::size_t(4));
        const auto days30 = Model::filtered(points, Model::TrendRange::days30, at(now), calendar);
        // The point exactly 30 days old is kept, and the one a second older is dropped. With
        // yesterday's point that makes two.
        QCOMPARE(days30.size(), std::size_t(2));
        QCOMPARE(days30.front().date, at(now - 30 * day));
        QCOMPARE(Model::filtered(points, Model::TrendRange::days90, at(now), calendar).size(),
                 std::size_t(3));
    }

    void headlineFigures() {
        // The first point has no indexed value, so growth must be measured from the second one, at
        // 200.
        const std::vector<Point> shown{
            {at(100), std::nullopt, 10, false}, {at(200), 1000.0, 10, true}, {at(300), 1000.0, 25.9, false}};
        ScanSummary current = storageTrendScan("s", 200, {"/h"}, 800);
        const auto figures = Model::headline(shown, current);
        // The current scan's own total of 800 wins over the 1000 of the last point, and the change
        // is 800 - 1000 = -200.
        QCOMPARE(figures.latest, std::int64_t(800));
        QVERIFY(figures.first.has_value());
        QCOMPARE(figures.first->date, at(200));
        QCOMPARE(figures.change, -200.0);
        // The sum is kept as a double for plotting; turned into bytes, 25.9 is cut to 25 and not
        // rounded up.
        QCOMPARE(figures.reclaimedTotal, std::int64_t(25));
        // Without a current scan the latest figure falls back to the last indexed value among the
        // points.
        QCOMPARE(Model::headline(shown, std::nullopt).latest, std::int64_t(1000));
        QCOMPARE(Model::headline({}, std::nullopt).reclaimedTotal, std::int64_t(0));
        // The sign is put before the formatted amount, so the formatter sees a positive number.
        // Zero takes the plus sign.
        QCOMPARE(Model::growthText(-200), "-" + formatBytes(200));
        QCOMPARE(Model::growthText(0), std::string("+0 B"));
        QCOMPARE(Model::growthText(1500), "+" + formatBytes(1500));
    }

    void hoverPicksTheNearestPointBesideThePlot() {
        const std::vector<Point> shown{
            {at(1000), 5.0, 0, true}, {at(2000), 6.0, 1, false}, {at(3000), 7.0, 1, true}};
        const ChartScale s = Model::scaleFor(shown, QSizeF(500, 220));
        const double left = s.plot().left();
        const double right = s.plot().right();
        struct Case {
            double x;
            std::optional<std::size_t> point;
        };
        // The pointer may stand up to 8 pixels beside the plot and still pick the end point;
        // beyond that nothing is picked. Between the points the nearer one wins: 1500 is halfway
        // between 1000 and 2000 and stays with the first, while 1501 already belongs to the
        // second.
        for (const Case& c : std::vector<Case>{{left - 8, 0},
                                               {left - 8.5, std::nullopt},
                                               {right + 8, 2},
                                               {right + 9, std::nullopt},
                                               {s.x(1499), 0},
                                               {s.x(1500), 0},  // a tie keeps the earlier
                                               {s.x(1501), 1},
                                               {s.x(2600), 2}})
            QCOMPARE(Model::nearest(shown, s, c.x), c.point);
        // With no points there is no index to return, even inside the plot.
        QCOMPARE(Model::nearest({}, s, left), std::optional<std::size_t>());
    }

    void theTooltipStaysInsideThePlot() {
        const std::vector<Point> shown{
            {at(1000), 100.0, 0, true}, {at(2000), 1.0, 0, true}, {at(3000), 50.0, 0, true}};
        const ChartScale s = Model::scaleFor(shown, QSizeF(500, 220));
        const QPointF first = Model::tooltipCentreFor(s, shown[0]);
        // Half the tooltip's width is 80, so a point on the left edge gets a centre moved in by
        // that much.
        QCOMPARE(first.x(), s.plot().left() + 80);
        // The first point is the highest: its centre stays 30 below the top.
        QCOMPARE(first.y(), s.plot().top() + 30);
        const QPointF last = Model::tooltipCentreFor(s, shown[2]);
        QCOMPARE(last.x(), s.plot().right() - 80);
        const QPointF middle = Model::tooltipCentreFor(s, shown[1]);
        QCOMPARE(middle.x(), s.x(2000));
        // The value 1 lies near the bottom of a scale that reaches 100, so no limit applies and
        // the centre sits at its normal distance of 46 above the point.
        QCOMPARE(middle.y(), s.y(1) - 46);
        // A chart 150 wide cannot hold a tooltip of 160, so the two side limits contradict each
        // other. The right one is applied last and wins, even for the first point.
        const ChartScale narrow = Model::scaleFor(shown, QSizeF(150, 220));
        QCOMPARE(Model::tooltipCentreFor(narrow, shown[0]).x(), narrow.plot().right() - 80);
    }

    // If the largest value is 0 the scale would have no height, and mapping a value to a pixel
    // would divide by zero. A top of at least 1 prevents that, with four labelled ticks starting
    // at 0.
    void allZeroValuesBuildTheScaleForOneByte() {
        const ChartScale s =
            Model::scaleFor({{at(1), 0.0, 0, true}, {at(2), 0.0, 0, true}}, QSizeF(500, 220));
        QVERIFY(s.top() >= 1);
        QCOMPARE(s.tickLabels().size(), std::size_t(4));
        QCOMPARE(s.ticks().front(), 0.0);
    }

    void aPointsValuesAreReadOutWithTheChartsLabels() {
        // Each series of the point gives one group of date, bytes and series name, indexed before
        // reclaimed, with a semicolon between them. A point without an indexed value leaves its
        // group out and does not read out a zero.
        const struct {
            const char* name;
            Model::TrendPoint point;
            std::string text;
        } cases[] = {
            {"both series",
             {at(1), 1'500'000'000.0, 300'000'000, true},
             "Date Mar 03, Bytes " + formatBytes(1'500'000'000) + ", Series Indexed; Date Mar 03, Bytes " +
                 formatBytes(300'000'000) + ", Series Reclaimed"},
            {"before the first peer scan",
             {at(1), std::nullopt, 400, false},
             "Date Mar 03, Bytes " + formatBytes(400) + ", Series Reclaimed"},
        };
        for (const auto& c : cases) QVERIFY2(Model::valuesText(c.point, "Mar 03") == c.text, c.name);
    }

    void theCardsStatesOverAState() {
        TrendWorld world;
        Model& model = world.model;
        // Without scans the card asks for one and has no second line, since there is no range to
        // widen yet.
        QVERIFY(!model.showsChart());
        QCOMPARE(model.emptyTitle(), QStringLiteral("Appears after your next scan"));
        QCOMPARE(model.emptyDetail(), QString());

        // Older scans of the same roots and one in the last 30 days.
        world.fill({storageTrendScan("new", now - 2 * day, {"/h"}, 3000),
                    storageTrendScan("old", now - 60 * day, {"/h/"}, 2000),
                    storageTrendScan("older", now - 80 * day, {"/h"}, 1000),
                    storageTrendScan("folder", now - day, {"/h/x"}, 9)},
                   {}, "new");
        QVERIFY(model.showsChart());
        // The scan of "/h/x" has another root and is left out although it is the newest, while
        // "/h/" counts as "/h". Growth is therefore 3000 - 1000 = 2000.
        QCOMPARE(model.shownCount(), 3);
        QCOMPARE(statValue(model, QStringLiteral("indexed")), QString::fromStdString(formatBytes(3000)));
        QCOMPARE(statValue(model, QStringLiteral("reclaimed")), QStringLiteral("0 B"));
        QCOMPARE(statValue(model, QStringLiteral("growth")), QString::fromStdString("+" + formatBytes(2000)));
        // Just the scan from two days ago lies in this range, and a single point does not make a
        // trend. The other two are 60 and 80 days old and return with the 90-day range.
        model.setRangeText(QStringLiteral("days30"));
        QVERIFY(!model.showsChart());
        QCOMPARE(model.emptyTitle(), QStringLiteral("Not enough points in this range"));
        QCOMPARE(model.emptyDetail(), QStringLiteral("Pick a wider range."));
        model.setRangeText(QStringLiteral("days90"));
        QCOMPARE(model.shownCount(), 3);
        // An unknown range text is ignored, and the chosen range stays as it was.
        model.setRangeText(QStringLiteral("30d"));
        QCOMPARE(model.rangeText(), QStringLiteral("days90"));

        // Without hover the last point carries the dots and there is no rule
        // or tooltip; hovering picks a point without a repaint of the plot.
        QVERIFY(!model.hovering());
        QVERIFY(model.hasIndexedDot());
        // The newest point lies on the right edge of the plot, so the resting dot is found there.
        QCOMPARE(model.indexedDot().x(), model.plotRect().right());
        QCOMPARE(model.tooltipTitle(), QString());
        QVERIFY(model.selectedValues().startsWith(QStringLiteral("Date ")));
        QVERIFY(
            model.selectedValues().contains(QString::fromStdString(formatBytes(3000) + ", Series Indexed")));
        // The spy is created after the range changes, as those redraw the plot and would be
        // counted. From here on only hovering happens, and that must not emit plotChanged.
        QSignalSpy plot(&model, &Model::plotChanged);
        // Eight pixels left of the plot is still within reach, so the oldest scan with its 1000
        // bytes is picked, and the rule snaps to the point and not to the pointer.
        model.hoverAt(model.plotRect().left() - 8);
        QVERIFY(model.hovering());
        QVERIFY(model.tooltipTitle().startsWith(QStringLiteral("scan · ")));
        QCOMPARE(model.tooltipIndexed(), QString::fromStdString(formatBytes(1000)));
        QVERIFY(
            model.selectedValues().contains(QString::fromStdString(formatBytes(1000) + ", Series Indexed")));
        QCOMPARE(model.ruleX(), model.plotRect().left());
        // One pixel further out ends the hover, without a call to endHover().
        model.hoverAt(model.plotRect().left() - 9);
        QVERIFY(!model.hovering());
        QCOMPARE(plot.count(), 0);
    }

    void aRunBeforeTheFirstScanShowsADashForIndexed() {
        TrendWorld world;
        world.fill({storageTrendScan("s", now - day, {"/h"}, 3000)}, {run("s", now - 2 * day, {400})}, "s");
        Model& model = world.model;
        QCOMPARE(model.shownCount(), 2);
        // Two points exist, but one of them is a run without an indexed value, so the card still
        // has an empty state to explain.
        QVERIFY(!model.emptyTitle().isEmpty());
        model.hoverAt(model.plotRect().left());
        QVERIFY(model.tooltipTitle().startsWith(QStringLiteral("reclaim · ")));
        // The dash stands for a value that is not known; "0 B" would claim that nothing was
        // indexed. The indexed dot is missing for the same reason, while the reclaimed one is
        // drawn.
        QCOMPARE(model.tooltipIndexed(), QStringLiteral("-"));
        QCOMPARE(model.tooltipReclaimed(), QString::fromStdString(formatBytes(400)));
        QVERIFY(!model.hasIndexedDot());
        QVERIFY(model.hasReclaimedDot());
        model.endHover();
        QVERIFY(!model.hovering());
    }

    void threeQuickScansAndAReclaimForReal() {
        TempHome home;
        TempDir data;
        TempDefaults files;
        QThreadPool pool;
        // The Trash is found through this variable, so the reclaim moves its files into the
        // fixture home and not into the Trash of whoever runs the test.
        ScopedEnv dataHome("XDG_DATA_HOME", (home.path() / ".local/share").string());
        writeFixtureHome(home.path());
        auto store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
        AppStateEnvironment environment = fixtureScanEnvironment(files, home.path().string(), &pool);
        VelmoraAppState state(store, std::move(environment));
        Model model;
        model.setChartWidth(500);
        model.setChartHeight(220);
        model.setAppState(&state);

        // Waits in two steps: the finished workflow says that the scan has ended, while the worker
        // and the refresh of the scans may still be busy. Going on before they are idle could read
        // an outdated current scan.
        const auto quickScan = [&] {
            state.startQuickScan();
            QVERIFY(QTest::qWaitFor(
                [&] { return std::holds_alternative<WorkflowState::Finished>(state.workflow().value()); },
                60000));
            QVERIFY(QTest::qWaitFor([&] { return !state.hasScanWorker() && !state.isRefreshing(); }, 30000));
        };
        quickScan();
        quickScan();
        // The two files are written after the second scan and removed before the third, so the run
        // falls between two points of the trend.
        const std::filesystem::path one = home.path() / "reclaim-one.bin";
        const std::filesystem::path two = home.path() / "reclaim-two.bin";
        writeFile(one, std::string(20'000, 'a'));
        writeFile(two, std::string(30'000, 'b'));
        ReclaimPlan plan{"9D000000-0000-4000-8000-00000000000A",
                         *state.currentScanId(),
                         dateFromUnix(1'800'000'200, 0),
                         {reviewedTrashItem(one.string(), 20'480), reviewedTrashItem(two.string(), 32'768)},
                         {},
                         {}};
        // The test's own run, which reads what the scan recorded of its items.
        ownRead([&] { return ReclaimRunner::system(*store)->run(plan); });
        QVERIFY(!std::filesystem::exists(one));
        // The runner was called directly and not through the state, so the state has to be told to
        // read the history again.
        state.reloadHistoryOnly();
        QVERIFY(QTest::qWaitFor([&] { return !state.history().empty(); }, 30000));
        std::int64_t succeeded = 0;
        for (const auto& item : state.history().front().succeededItems) succeeded += item.sizeBytes;
        // Both items must have succeeded, which gives 53,248 bytes; the points below are compared
        // with this sum.
        QCOMPARE(succeeded, std::int64_t(20'480 + 32'768));
        quickScan();

        const auto peers = Model::peerScans(state.scans(), state.currentScanId());
        // peerHistory() keeps the runs that belong to the peer scans, so a reclaim made from a
        // scan of other roots would not enter the points.
        const auto points = Model::buildPoints(peers, Model::peerHistory(state.history(), peers));
        QCOMPARE(points.size(), std::size_t(4));
        // The expected value is a long because count_if returns a signed difference type, and
        // QCOMPARE wants the same type on both sides.
        QCOMPARE(std::count_if(points.begin(), points.end(), [](const Point& p) { return p.isScan; }), 3L);
        const auto reclaim =
            std::find_if(points.begin(), points.end(), [](const Point& p) { return !p.isScan; });
        QCOMPARE(reclaim->reclaimed, static_cast<double>(succeeded));
        QVERIFY(points.back().isScan);
        // The third scan came after the reclaim, so it is the last point and carries the sum on.
        QCOMPARE(points.back().reclaimed, static_cast<double>(succeeded));
        // The model was attached to the state from the start and has to arrive at the same four
        // points as the direct calls above.
        QCOMPARE(model.shownCount(), 4);
        // Jobs left on the pool are finished while the state, the store and the fixture home still
        // exist.
        pool.waitForDone();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("StorageTrend", velmora::test::StorageTrendTests)

#include "StorageTrendTests.moc"
