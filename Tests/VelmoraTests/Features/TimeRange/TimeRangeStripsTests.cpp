// The growth strips over a scanned fixture home and the real index: an event
// written through the disk watch's store with an attribution of three of the
// home's folders lists them largest first, shows the largest as the headline
// until the explanation's own headline arrives, and then that headline.
// Europe/Berlin.
#include <QProcess>
#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DelayedCallClock.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "Features/Explain/ExplainGrowthView.hpp"
#include "Features/TimeRange/TimeRangePageModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "State/StorageMapStore.hpp"
#include "State/TimeRangeStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

// One shared static calendar, so the reference handed to the time range store and to the page
// stays valid for as long as either uses it.
const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

// Adds the hour as elapsed seconds to the start of the day, so day(2026, 3, 2, 9) is 09:00 in
// Berlin. The dates used here lie before the change to summer time, where elapsed hours and clock
// hours agree.
Date day(int year, int month, int dayOfMonth, int hour = 0) {
    return dateFromSeconds(*berlin().makeDate(year, month, dayOfMonth) + hour * 3600.0);
}

}  // namespace

class TimeRangeStripsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Builds the data bottom up, files, index, volume sample, event, attribution, and then lets
    // the page read it. Locals are destroyed in reverse order, so the page goes before the state
    // it points to, and the state before the pool and the folder.
    void eventOfAScannedHomeListsItsFolders() {
        TempDir dir;
        TempDefaults defaults;
        QThreadPool pool;
        const std::filesystem::path root = dir.path() / "home";
        const std::vector<std::pair<std::string, std::size_t>> files{
            {"Movies/cut.mov", 300'000}, {"Downloads/disk.iso", 150'000}, {"Projects/app/build.o", 50'000}};
        // The sizes add up to 500,000 bytes and match the attribution rows below. The modification
        // times are set to the day of the event, since the page is later switched to the
        // "modified" field.
        for (const auto& [name, size] : files) {
            writeFile(root / name, std::string(size, 'x'));
            QCOMPARE(QProcess::execute(QStringLiteral("touch"),
                                       {QStringLiteral("-d"), QStringLiteral("2026-03-02 12:00 CET"),
                                        QString::fromStdString((root / name).string())}),
                     0);
        }
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        workflowScan(*store, "R", root);

        VolumeSample sample;
        sample.volumeUUID = "V";
        sample.takenAt = day(2026, 3, 2, 9);
        sample.totalBytes = 1'000'000'000'000;
        // The stored copy carries the id that the draft needs for its baseline and latest sample;
        // the local sample has none assigned.
        const VolumeSample stored = DiskWatchStore::insertVolumeSample(*store, sample);
        WatchEventDraft draft;
        draft.openedAt = day(2026, 3, 2, 10);
        draft.baselineSampleId = *stored.id;
        draft.latestSampleId = *stored.id;
        // Deliberately 100,000 above the sum of the rows, so that the attributed amount and the
        // event's growth show as different numbers in ofText.
        draft.deltaBytes = 600'000;
        const auto opened =
            DiskWatchStore::applyWatchActions(*store, {WatchAction::open(draft)}, "V", draft.openedAt);
        QCOMPARE(opened.size(), std::size_t(1));
        std::vector<GrowthAttributionRow> rows;
        for (const auto& [folder, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"Movies", 300'000}, {"Downloads", 150'000}, {"Projects", 50'000}}) {
            GrowthAttributionRow row;
            row.path = (root / folder).string();
            row.deltaBytes = bytes;
            row.liveBytes = bytes;
            rows.push_back(row);
        }
        DiskWatchStore::setGrowthAttribution(
            *store, opened.front().id,
            GrowthAttribution(AttributionState::complete, rows, draft.deltaBytes, day(2026, 3, 2, 11)));
        // Read back after the attribution is set, so the explanation further down starts from the
        // event as it is stored.
        const GrowthEvent event = *DiskWatchStore::growthEvent(*store, opened.front().id);

        AppStateEnvironment environment{defaults.defaults(), root.string(), &pool, {}};
        environment.makeDocker = &RecordingDocker::make;
        VelmoraAppState state(store, std::move(environment));
        bool loaded = false;
        // The callback sets a local by reference, so the test must wait here until it has run.
        state.loadScan("R", [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
        state.setTimeRange(std::make_shared<TimeRangeStore>(TimeRangeStore::Reads::index(), berlin()));
        state.setStorageMap(
            std::make_shared<StorageMapStore>(StorageMapStore::Reads::index(), root.string()));
        // The page's current time is fixed at noon on 6 March 2026, four days after the event, so
        // the outcome does not depend on the day of the run.
        TestClock clock;
        TimeRangePageModel page(&state, {clock.schedule(), [] { return day(2026, 3, 6, 12); }}, berlin());
        // Work done in the pool can post results to this thread, and handling those can start more
        // work. Each round drains both sides once, so a chain of several steps gets through.
        const auto settle = [&] {
            for (int i = 0; i < 8; ++i) {
                pool.waitForDone();
                QCoreApplication::processEvents();
            }
        };
        settle();
        page.chooseField(QStringLiteral("modified"));
        page.choosePreset(QStringLiteral("30D"));
        settle();
        QVERIFY(QTest::qWaitFor([&] { return !page.strips().isEmpty(); }, 10000));

        const QVariantMap strip = page.strips().front().toMap();
        QStringList paths;
        for (const auto& row : strip.value(QStringLiteral("rows")).toList())
            paths << row.toMap().value(QStringLiteral("path")).toString();
        QCOMPARE(paths, (QStringList{QString::fromStdString((root / "Movies").string()),
                                     QString::fromStdString((root / "Downloads").string()),
                                     QString::fromStdString((root / "Projects").string())}));
        // 300,000 + 150,000 + 50,000 bytes give the 500 KB, in units of 1000; the 600 KB is the
        // event's deltaBytes.
        QCOMPARE(strip.value(QStringLiteral("ofText")).toString(), QStringLiteral("500 KB of 600 KB"));
        QCOMPARE(strip.value(QStringLiteral("stateText")).toString(), QStringLiteral("complete"));

        const std::string expected =
            ExplainGrowthView::explain(GrowthExplainSubject::forEvent(event), *store, std::string("R"))
                .headline;
        // A missing "headline" key also reads as an empty string, so an empty expectation would
        // let the wait below pass without any headline.
        QVERIFY(!expected.empty());
        // The strips are fetched anew on each poll because the headline changes once the
        // explanation arrives.
        QVERIFY(QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return page.strips().front().toMap().value(QStringLiteral("headline")).toString() ==
                       QString::fromStdString(expected);
            },
            10000));
        QVERIFY(page.headlines().loaded(event.id).has_value());
        // Lets outstanding work finish and deliver its results while the page and the state still
        // exist.
        settle();
    }
};

}  // namespace velmora::test

#include "TimeRangeStripsTests.moc"

VELMORA_APP_TEST("TimeRangeStrips", velmora::test::TimeRangeStripsTests)
