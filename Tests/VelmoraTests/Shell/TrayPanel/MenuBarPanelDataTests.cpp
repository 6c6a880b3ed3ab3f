// The tray panel's value over a state with the real disk watch and its
// rules: the volume figures by the df rule, the category split, the scan row
// and its two-minute rule, the forecast, the last event and the rules over
// their limits; and the host, which tells only of real changes and, when the
// panel opens, shows a scan another program finished.
#include <cmath>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/DiskForecastCopy.hpp"
#include "DiskWatch/MenuBarCopy.hpp"
#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatch/WatchRuleEngine.hpp"
#include "Gigabytes.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/DateText.hpp"
#include "Platform/Calendar.hpp"
#include "ScanFixture.hpp"
#include "Services/Update/UpdaterController.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Shell/TrayPanel/MenuBarPanelData.hpp"
#include "Shell/TrayPanel/MenuBarPanelHost.hpp"
#include "Shell/TrayPanel/MenuBarPanelRules.hpp"
#include "State/VolumeCardFigures.hpp"

namespace velmora::test {

namespace {

using Row = MenuBarPanelScanRow;

// Both dates are optional so that a row can describe an unfinished scan or a legacy one without
// dates. The default root is a home folder, which counts as the startup disk in the category test.
ScanSummary scan(const std::string& id, std::optional<Date> created, std::optional<Date> completed,
                 std::vector<std::string> roots = {"/home/u"}) {
    ScanSummary summary;
    summary.scanId = id;
    summary.createdAt = created;
    summary.completedAt = completed;
    summary.rootPaths = std::move(roots);
    return summary;
}

ScanWorkflowResult result(long long files) {
    ScanWorkflowResult out;
    out.fileCount = files;
    return out;
}

// A growth event gets 31 GB against a threshold of 10 GB, and the other kind 5 GB against 20 GB,
// so each has figures from which a text can be made.
GrowthEvent watchEvent(std::int64_t id, WatchEventKind kind, Date at) {
    GrowthEvent out;
    out.id = id;
    out.kind = kind;
    out.openedAt = at;
    out.deltaBytes = kind == WatchEventKind::growth ? 31 * GB : 5 * GB;
    out.thresholdBytes = kind == WatchEventKind::growth ? 10 * GB : 20 * GB;
    return out;
}

// Media stands before apps here, the reverse of the order the panel is expected to show, so a
// build that merely copied the rows would fail. Together they hold 300 GB, which is more than the
// used space of some volumes below.
const std::vector<CategoryRollupRow> rollup{{Category::media, 200 * GB, 10}, {Category::apps, 100 * GB, 5}};

}  // namespace

class MenuBarPanelDataTests : public QObject {
    Q_OBJECT

    static MenuBarPanelData build(DiskWatchWorld& world) {
        // The time comes from the world's clock and not from the system, so ages such as 119
        // seconds are exact and do not depend on how fast the test runs.
        return MenuBarPanelData::build(*world.state, world.watch(), UpdaterController::shared(), world.now());
    }

private Q_SLOTS:
    void beforeTheFirstCapacityReadTheWatchNamesTheVolume() {
        DiskWatchWorld world;
        // Without a capacity the state cannot name the volume, and the watch's own name has to
        // stand in. The figures stay empty instead of turning into zeros, and no low-space warning
        // is raised from them.
        world.state->setVolume(std::nullopt);
        world.watch().setVolumeName("Computer");
        world.watch().setLastEvent(
            watchEvent(7, WatchEventKind::growth, world.now() - std::chrono::hours(1)));
        const auto data = build(world);
        QCOMPARE(data.volumeName, std::string("Computer"));
        QVERIFY(!data.usedBytes && !data.freeBytes && !data.totalBytes);
        QVERIFY(data.segments.empty());
        QVERIFY(!data.lowFreeWarning);
        QVERIFY(data.event.has_value());
        QVERIFY(!data.event->text.empty());
        QCOMPARE(data.eventId, std::optional<std::int64_t>(7));
        QVERIFY(data.eventIsGrowth);
    }

    void usedSpaceLeavesRootsReserveOut() {
        DiskWatchWorld world;
        // 1000 GB, 400 GB available to the user, 450 GB free blocks.
        world.state->setVolume(VolumeCapacity{"Computer", 1000 * GB, 400 * GB, 450 * GB});
        const auto data = build(world);
        QCOMPARE(data.totalBytes, std::optional<std::int64_t>(1000 * GB));
        QCOMPARE(data.freeBytes, std::optional<std::int64_t>(400 * GB));
        // Used space is the total less the free blocks: 1000 - 450 = 550 GB. Subtracting the
        // user's 400 GB instead would give 600 GB and count the 50 GB reserve as used. Used and
        // free therefore add up to 950 GB, not to the total.
        QCOMPARE(data.usedBytes, std::optional<std::int64_t>(550 * GB));
    }

    // One figure, one bar: over disks with a large reserve for root the
    // panel's percentage is the sidebar card's, its bar is as long as that
    // percentage says, and its usage line names the same used and free.
    void thePercentageTheBarAndTheUsageAgreeWithTheSidebar() {
        // The percentage is taken over used plus free, without the reserve. In the first row 271 -
        // 200 = 71 GB are used and 31 GB are free, so 71 of 102 GB is about 69.6 per cent; over
        // the full 271 GB it would be only about 26. In the last row nothing is free to the user,
        // so 102 of 102 GB makes 100 per cent although 169 GB of blocks are free.
        const struct {
            const char* name;
            VolumeCapacity volume;
            const char* usage;
        } cases[] = {
            {"271 GB, 169 GB reserved", {"Computer", 271 * GB, 31 * GB, 200 * GB}, "71 GB used · 31 GB free"},
            {"1 TB, 50 GB reserved",
             {"Computer", 1000 * GB, 400 * GB, 450 * GB},
             "550 GB used · 400 GB free"},
            {"nothing left to the user", {"Computer", 271 * GB, 0, 169 * GB}, "102 GB used · 0 B free"},
        };
        for (const auto& c : cases) {
            DiskWatchWorld world;
            world.state->setVolume(c.volume);
            world.state->setCategoryRollup(rollup);
            const auto data = build(world);
            // The sidebar's figures are made from the volume itself and not from the panel's data,
            // so the two sides reach the percentage separately.
            const auto sidebar = VolumeCardFigures::make(c.volume, std::nullopt, PlatformWords::system());
            QVERIFY2(sidebar.percentage.has_value(), c.name);
            const std::string percent = MenuBarCopy::usedPercent(*data.usedBytes, *data.freeBytes);
            QCOMPARE(percent, std::to_string(*sidebar.percentage) + "%");
            QCOMPARE(MenuBarCopy::usage(*data.usedBytes, *data.freeBytes), std::string(c.usage));
            // The plain bar and the split bar, on a track of 100 points.
            const double plain = MenuBarPanelRules::plainFillWidth(*data.usedBytes, *data.freeBytes, 100);
            // On a track of 100 points the width is the percentage itself. The sidebar's
            // percentage is a whole number, so with this tolerance a bar drawn from the unrounded
            // 69.6 would fail.
            QVERIFY2(std::abs(plain - *sidebar.percentage) < 1e-9, c.name);
            QVERIFY2(std::abs(plain - sidebar.usedFraction * 100) < 1e-9, c.name);
            // The segments must fill exactly the used space even when the categories claim more:
            // in the first row the rollup's 300 GB has to fit into 71 GB. In the second, 250 GB of
            // the 550 are left over for the part without a category.
            std::int64_t split = 0;
            for (const auto& segment : data.segments) split += segment.bytes;
            QCOMPARE(split, *data.usedBytes);
        }
    }

    void theCategorySplitOnlyForTheStartupDisk() {
        struct Case {
            const char* name;
            std::optional<std::vector<std::string>> scanRoots;  // none: no current scan
            bool segments;
            bool hasScan;
        };
        // A missing scan does not hide the split, but a scan whose root is on another drive does,
        // since its categories say nothing about the startup disk. That scan still counts as
        // present, so the two flags are checked separately.
        const std::vector<Case> cases{
            {"no current scan", std::nullopt, true, false},
            {"a scan of the home folder", std::vector<std::string>{"/home/u"}, true, true},
            {"a scan of an external drive", std::vector<std::string>{"/mnt/Backup"}, false, true},
        };
        for (const auto& c : cases) {
            DiskWatchWorld world;
            // Free blocks equal the available space here, so 600 GB are used: 100 for apps, 200
            // for media and 300 for the rest, which makes the three segments expected below.
            world.state->setVolume(VolumeCapacity{"Computer", 1000 * GB, 400 * GB, 400 * GB});
            if (c.scanRoots) {
                world.state->setScans({scan("s1", world.now(), world.now(), *c.scanRoots)});
                world.state->setCurrentScanId("s1");
            }
            // The rollup is set in every row, including the external drive's, so an empty split
            // there comes from the scan's roots and not from a lack of categories.
            world.state->setCategoryRollup(rollup);
            const auto data = build(world);
            QVERIFY2(data.segments.empty() != c.segments, c.name);
            QVERIFY2(data.hasScan == c.hasScan, c.name);
            if (c.segments) {
                // Apps before media, then the rest of the used space without a category.
                QCOMPARE(data.segments.size(), std::size_t(3));
                QCOMPARE(data.segments[0].category, std::optional<Category>(Category::apps));
                QCOMPARE(data.segments[1].category, std::optional<Category>(Category::media));
                QVERIFY(!data.segments[2].category);
            }
        }
    }

    void theScanRow() {
        // The rows are built before any world exists, so they count from the base time. Their ages
        // hold only because a fresh world's clock reads that same time.
        const Date now = DiskWatchWorld::base;
        const auto s = std::chrono::seconds(1);
        struct Case {
            const char* name;
            WorkflowState workflow;
            std::vector<ScanSummary> scans;
            std::optional<std::string> current;
            Row expected;
        };
        // The two-minute limit is exclusive: at 119 seconds the scan has just finished, at 120 it
        // is idle. A completion ahead of the clock still counts as just finished, and a finished
        // scan that is not in the list takes the present time as its date. A scan that never
        // completed falls back to its creation date, and a legacy scan without either date gives
        // an idle row with no date.
        const std::vector<Case> cases{
            {"nothing ran, no scan", WorkflowState::idle(), {}, std::nullopt, Row::none()},
            {"running", WorkflowState::running({}), {}, std::nullopt, Row::running()},
            {"finished 119 s ago",
             WorkflowState::finished(result(42)),
             {scan("a", now - 200 * s, now - 119 * s)},
             "a",
             Row::justFinished(42, now - 119 * s)},
            {"finished 120 s ago",
             WorkflowState::finished(result(42)),
             {scan("a", now - 200 * s, now - 120 * s)},
             "a",
             Row::idle(now - 120 * s)},
            {"finished ahead of the clock",
             WorkflowState::finished(result(3)),
             {scan("a", now, now + 30 * s)},
             "a",
             Row::justFinished(3, now + 30 * s)},
            {"finished, its scan not listed",
             WorkflowState::finished(result(9)),
             {scan("b", now, now)},
             "a",
             Row::justFinished(9, now)},
            {"failed with a completed scan",
             WorkflowState::failed("x"),
             {scan("a", now - 900 * s, now - 600 * s)},
             "a",
             Row::idle(now - 600 * s)},
            {"failed with an incomplete scan",
             WorkflowState::failed("x"),
             {scan("a", now - 900 * s, std::nullopt)},
             "a",
             Row::idle(now - 900 * s)},
            {"idle with a legacy scan",
             WorkflowState::idle(),
             {scan("a", std::nullopt, std::nullopt)},
             "a",
             Row::idle(std::nullopt)},
            {"idle, its scan not listed", WorkflowState::idle(), {scan("b", now, now)}, "a", Row::none()},
        };
        for (const auto& c : cases) {
            DiskWatchWorld world;
            world.state->setScans(c.scans);
            world.state->setCurrentScanId(c.current);
            world.state->setWorkflow(c.workflow);
            // The row compares as a whole, so its kind, its file count and its date must all
            // match.
            QVERIFY2(build(world).scanRow == c.expected, c.name);
        }
    }

    void theForecastLineNeedsConfidence() {
        // The forecast is otherwise the same in each pass, so the confidence alone decides whether
        // the line appears.
        for (const auto confidence : {DiskForecast::Confidence::low, DiskForecast::Confidence::medium,
                                      DiskForecast::Confidence::high}) {
            DiskWatchWorld world;
            DiskForecast forecast;
            forecast.confidence = confidence;
            forecast.fullDate = world.now() + std::chrono::hours(24 * 40);
            forecast.daysToFull = 40;
            forecast.basisDays = 14;
            forecast.bytesPerDay = GB;
            forecast.asOf = world.now();
            world.watch().setForecast(forecast);
            const auto line = build(world).forecastLine;
            if (confidence == DiskForecast::Confidence::low) {
                QVERIFY(!line);
            } else {
                // The expected text is made with the same calendar and locale instead of being
                // written out, so the check does not depend on the language of the machine.
                QCOMPARE(line, std::optional<std::string>(DiskForecastCopy::menuLine(
                                   forecast, Calendar::system(), DateText::systemLocale())));
            }
        }
    }

    void theRulesOverTheirLimits() {
        DiskWatchWorld world;
        auto& rules = world.watch().rules();
        // The limits are set before any size has been read. A limit without a reading cannot be
        // exceeded, so the panel must show no rule yet.
        for (const char* source : {"npm", "docker", "xcode", "cargo"}) rules.setLimit(5 * GB, source);
        QVERIFY(!build(world).ruleLine && !build(world).ruleSource);
        std::vector<DevCacheRecord> rows;
        // Docker furthest over, then npm, then xcode; cargo under its limit.
        for (const auto& [source, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"npm", 8 * GB}, {"docker", 20 * GB}, {"xcode", 6 * GB}, {"cargo", 1 * GB}}) {
            DevCacheRecord row;
            row.scanId = "s1";
            row.detectorName = source;
            row.path = "/home/u/.cache/" + source;
            row.sizeBytes = bytes;
            row.safety = "auto";
            row.cleanCommandJSON = "null";
            rows.push_back(row);
        }
        // With a limit of 5 GB each, docker is 15 GB over, npm 3 and xcode 1, while cargo stays 4
        // GB below. The rows arrive with npm first, so docker in front shows that the list is
        // ordered by size and not by arrival.
        rules.scanReadings(rows, world.now());
        const auto over = WatchRuleEngine::overLimit(rules.settings(), rules.state());
        QCOMPARE(over.size(), std::size_t(3));
        const auto data = build(world);
        QCOMPARE(data.ruleSource, std::optional<std::string>("docker"));
        QCOMPARE(data.ruleLine, WatchRuleCopy::menuLine(over));
        // The line names only the first of the three rules over their limits and counts the
        // others, hence two more. The source handed out beside it belongs to the named rule.
        QVERIFY(data.ruleLine->find("+2 more") != std::string::npos);
    }

    // The change beside the heading runs from the day's first sample to the
    // used figure the panel shows, read now, and the heading names that
    // span: 30 minutes of samples are not "Last 24 h".
    void theDaysChangeRunsToTheUsedFigureAndNamesItsSpan() {
        using namespace std::chrono_literals;
        // In the first row 1000 - 420 = 580 GB are used now, and 580 - 559 = 21 GB; stopping at
        // the last sample would give 11. In the second, the sample from 25 hours ago is outside
        // the day, so the change starts at 560 GB and its 23 h 50 min read as 24 h. In the third
        // the free blocks are unknown, so the last sample ends the span: 503 - 500 = 3 GB over
        // five hours. Without samples there is no change, and the heading falls back to 24 h.
        const struct {
            const char* name;
            std::vector<DiskWatchController::UsedPoint> day;
            std::optional<VolumeCapacity> volume;
            std::optional<std::int64_t> delta;
            std::string heading;
        } rows[] = {
            {"30 minutes of samples, read now",
             {{DiskWatchWorld::base - 30min, 559 * GB}, {DiskWatchWorld::base - 10min, 570 * GB}},
             VolumeCapacity{"Computer", 1000 * GB, 400 * GB, 420 * GB},
             21 * GB,
             "Last 30 min"},
            {"a day of samples, read now",
             {{DiskWatchWorld::base - 25h, 500 * GB},
              {DiskWatchWorld::base - 23h - 50min, 560 * GB},
              {DiskWatchWorld::base - 15min, 578 * GB}},
             VolumeCapacity{"Computer", 1000 * GB, 400 * GB, 420 * GB},
             20 * GB,
             "Last 24 h"},
            {"five hours of samples without the used figure",
             {{DiskWatchWorld::base - 6h, 500 * GB}, {DiskWatchWorld::base - 1h, 503 * GB}},
             VolumeCapacity{"Computer", 1000 * GB, 400 * GB, std::nullopt},
             3 * GB,
             "Last 5 h"},
            {"no sample before the reading",
             {},
             VolumeCapacity{"Computer", 1000 * GB, 400 * GB, 420 * GB},
             std::nullopt,
             "Last 24 h"},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            world.state->setVolume(row.volume);
            world.watch().setDaySeries(row.day);
            const auto data = build(world);
            QVERIFY2(data.dayDelta == row.delta, row.name);
            QVERIFY2(data.dayHeading == row.heading,
                     (std::string(row.name) + ": " + data.dayHeading).c_str());
        }
    }

    // An agent's scan finished in another program: opening the panel shows
    // it as the current scan, so the scan row tells of it, not of the older
    // scan the app had open.
    void openingThePanelFollowsAScanAnotherProgramFinished() {
        DiskWatchWorld world;
        auto& state = *world.state;
        const std::string home = world.home().string();
        // The scan is written straight into the store, so the open state is not told of it. It is
        // marked complete only after its records are in, and the completion date is returned
        // because the scan row shows that date. OLD completes 119 minutes before the base time and
        // NEW, started 90 minutes later, 29 minutes before it.
        const auto finished = [&](const char* id, int minute) {
            const Date created = DiskWatchWorld::base - std::chrono::hours(2) + std::chrono::minutes(minute);
            ScanSummaryStore::writeScanMetadata(*world.store, id, created, {home});
            writeRecords(*world.store, id, home, 0, 2);
            ScanSummaryStore::markScanComplete(*world.store, id, created + std::chrono::minutes(1));
            return created + std::chrono::minutes(1);
        };
        finished("OLD", 0);
        bool restored = false;
        // The callback writes to a local variable by reference, so the test has to wait for it
        // before going on. The wait also makes sure that OLD is the current scan before NEW is
        // written.
        state.restoreLastScan([&] { restored = true; });
        QVERIFY(QTest::qWaitFor([&] { return restored; }, 30000));
        QCOMPARE(state.currentScanId(), std::optional<std::string>("OLD"));
        const Date newer = finished("NEW", 90);
        // NEW is in the store by now, but the state still has OLD open; the refresh has to find
        // the newer scan.
        MenuBarPanelHost host(state, world.watch(), {});
        host.refresh();
        // The lookup answers later, so the state is awaited first and the panel's data after it. A
        // changed scan id alone would not show that the host had rebuilt its row.
        QVERIFY(QTest::qWaitFor([&] { return state.currentScanId() == std::optional<std::string>("NEW"); },
                                30000));
        QVERIFY(
            QTest::qWaitFor([&] { return host.data().scanRow.date == std::optional<Date>(newer); }, 30000));
    }

    void aLowSpaceEventIsNotGrowth() {
        DiskWatchWorld world;
        // Without an event the growth flag is true by default, so it means something only when an
        // event is present.
        QVERIFY(build(world).eventIsGrowth);
        QVERIFY(!build(world).event && !build(world).eventId);
        world.watch().setLastEvent(watchEvent(3, WatchEventKind::lowFree, world.now()));
        QVERIFY(!build(world).eventIsGrowth);
    }

    void theHostTellsOnlyOfRealChanges() {
        DiskWatchWorld world;
        MenuBarPanelHost host(*world.state, world.watch(), {});
        // The spy is attached after the host is built, so its first build is not counted. The
        // three signals below are emitted with no new values behind them: the host may rebuild its
        // data, but must stay silent when the result is equal.
        QSignalSpy changed(&host, &MenuBarPanelHost::dataChanged);
        // Signals whose values leave the panel as it was.
        Q_EMIT world.state->unusedItemsChanged();
        Q_EMIT world.state->categoryRollupChanged();
        Q_EMIT world.watch().lastEventChanged();
        QCOMPARE(changed.count(), 0);
        // The world's volume gives no used figure: the series' own change.
        world.watch().setDaySeries({{world.now() - std::chrono::hours(2), 500 * GB},
                                    {world.now() - std::chrono::hours(1), 503 * GB}});
        // The series changes the day's figures in one step, so exactly one signal is expected: 503
        // - 500 = 3 GB.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(host.data().dayDelta, std::optional<std::int64_t>(3 * GB));
        // A limit for a source that has no reading adds no rule line, so the panel's data stay
        // equal and the count remains at one.
        world.watch().rules().setLimit(5 * GB, "npm");
        QCOMPARE(changed.count(), 1);
    }

    void aJustFinishedScanTurnsIdleAfterTwoMinutes() {
        DiskWatchWorld world;
        // The scan completes at the clock's present time, so the two minutes start here and the
        // advances below add up to its exact age.
        world.state->setScans({scan("a", world.now(), world.now())});
        world.state->setCurrentScanId("a");
        const Date finished = world.now();
        MenuBarPanelHost host(*world.state, world.watch(), {});
        QSignalSpy changed(&host, &MenuBarPanelHost::dataChanged);
        world.state->setWorkflow(WorkflowState::finished(result(5)));
        QVERIFY(host.data().scanRow == Row::justFinished(5, finished));
        world.advance(std::chrono::seconds(119));
        QVERIFY(host.data().scanRow == Row::justFinished(5, finished));
        // The count is taken after 119 seconds, so only the last second is measured. Nothing in
        // the state changes in that second; the host has to notice the passed time by itself, and
        // tell of it exactly once.
        const int before = changed.count();
        world.advance(std::chrono::seconds(1));
        QVERIFY(host.data().scanRow == Row::idle(finished));
        QCOMPARE(changed.count(), before + 1);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MenuBarPanelData", velmora::test::MenuBarPanelDataTests)

#include "MenuBarPanelDataTests.moc"
