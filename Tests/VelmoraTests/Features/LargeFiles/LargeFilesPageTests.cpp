// The Large Files page's controller over a real application state: nothing
// loads without a scan or while one runs; 350 rows page 100 at a time with
// the totals line; which changes load again (the index revision, a filter,
// a new head of the reclaim history, which also clears the picks) and which
// do not (the page shown again); list-only rows are never picked; a failed
// load shows its line and Retry loads again. For real: three fallocated
// files of 110-150 MB are listed largest first under the 100 MB filter, and
// two picks open the review sheet with those two.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Features/LargeFiles/LargeFilesController.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "State/ActiveSheet.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Rows = std::vector<LargeFileRow>;

// A throwaway home, index, application state, model and page for one test. Members are destroyed
// in reverse order, so the page and the model go before the state, and the state before the index,
// the pool and the temporary folders it was built on. The rows a test sees come from `answer`
// unless the real query is asked for.
struct PageWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    // The home folder's path, shared by the state, the model and the test rows, so that rows built
    // from it fall under the home and shorten to "~".
    std::string h = (dir.path() / "home").string();
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;
    // What the scripted query answers; it throws while `fails`.
    Rows answer;
    bool fails = false;
    // Atomic, so it can be counted on one thread and read on another. `answer` and `fails` have no
    // such cover: tests change them only before the first load or after settle() has returned.
    std::atomic<int> calls = 0;
    std::unique_ptr<LargeFilesModel> model;
    std::unique_ptr<LargeFilesController> page;

    // With `realQuery` the model reads the index, and `answer`, `fails` and `calls` play no part.
    // Otherwise the scripted query ignores its scan, filter and limits and hands back `answer`
    // whatever was asked.
    explicit PageWorld(bool realQuery = false) {
        std::filesystem::create_directories(dir.path() / "home/Downloads");
        // The state gets this world's own pool rather than the global one, so waiting for the pool
        // waits for this test's work alone.
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        // The lambda holds `this`, so the world has to stay where it was built; its atomic member
        // already rules out copying and moving.
        LargeFilesModel::Query scripted = [this](IndexStore&, const std::string&, const LargeFilesFilter&,
                                                 std::int64_t, const LargeFilesQuery::Options&) {
            ++calls;
            if (fails) throw std::runtime_error("The index could not be read.");
            return answer;
        };
        model = std::make_unique<LargeFilesModel>(realQuery ? LargeFilesModel::indexQuery(h) : scripted, h);
        page = std::make_unique<LargeFilesController>();
        page->setModel(model.get());
        page->setAppState(state.get());
    }
    ~PageWorld() {
        // The page was given bare pointers to the model and the state, so it goes first. The pool
        // is then drained while the model, the state and the index still stand, since a job left
        // running could reach into any of them.
        page.reset();
        pool.waitForDone();
    }

    // Writes a whole scan straight into the index, in the order metadata, rows, completion mark,
    // so that a scan marked complete already has its rows. The state is not told: a test calls
    // show() or refreshScansIndex() afterwards.
    void addScan(const std::string& scanId, const std::vector<std::pair<std::string, std::int64_t>>& files) {
        const Date created = dateFromUnix(1'800'000'000, 0);
        ScanSummaryStore::writeScanMetadata(*index, scanId, created, {h});
        std::vector<ScanRecord> records;
        for (const auto& [path, bytes] : files) {
            ScanRecord record = fileRecord(path, bytes);
            record.scanId = scanId;
            record.linkCount = 1;
            // The first record gets identifier 1, the second 2, and so on, which together with a
            // link count of 1 keeps them apart as separate files. The single byte holds for up to
            // 256 records; the 257th would get 1 again.
            record.fileResourceIdentifier = {static_cast<std::uint8_t>(records.size() + 1)};
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(*index, records);
        // The scan ends five seconds after it was created, so its two times differ and stand in
        // the right order.
        ScanSummaryStore::markScanComplete(*index, scanId, created + std::chrono::seconds(5));
    }
    // Makes a scan the current one. Loading reports through a callback, so the wait keeps the
    // event loop turning until it has come, for 30 seconds at most.
    void show(const std::string& scanId) {
        bool loaded = false;
        state->loadScan(scanId, [&] { loaded = true; });
        // The check sits in a lambda of its own: when it fails, its return leaves only that
        // lambda, and the test that called show() goes on to its own checks with the failure
        // recorded.
        [&] { QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000)); }();
    }
    // A current scan "S" and the page shown, its first load done.
    bool openScan() {
        addScan("S", {{h + "/a.bin", 10}});
        show("S");
        page->appear();
        return settle();
    }
    // Brings the page to rest in three steps: the model stops loading, the pool runs dry, and the
    // events posted meanwhile are delivered. Returns false when the model was still loading after
    // 30 seconds. With no load under way the first wait ends at once, which is how the tests show
    // that a call count stays put.
    bool settle() {
        const bool done = QTest::qWaitFor([&] { return !model->isLoading(); }, 30000);
        pool.waitForDone();
        QCoreApplication::processEvents();
        return done;
    }
};

// Rows already in largest-first order, each one byte smaller than the one before: three rows have
// 900,000,000, 899,999,999 and 899,999,998 bytes. The distinct sizes let a test tell from a byte
// count which row was picked.
Rows largeFilesPageRowsOf(int count, const std::string& prefix) {
    Rows rows;
    for (int i = 0; i < count; ++i) rows.push_back({prefix + std::to_string(i) + ".mov", 900'000'000 - i});
    return rows;
}

// A history entry with only its id and scan filled in; the id is what sets one head of the history
// apart from another here.
UndoLogEntry run(std::int64_t id) {
    UndoLogEntry entry;
    entry.id = id;
    entry.scanId = "S";
    return entry;
}

}  // namespace

// Each slot builds its own PageWorld, so no scan, pick or call count carries over from one test to
// the next.
class LargeFilesPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutAScanOrWhileScanningNothingLoads() {
        PageWorld world;
        world.answer = largeFilesPageRowsOf(3, world.h + "/f");
        world.page->appear();
        QVERIFY(!world.page->hasScan());
        QVERIFY(!world.page->showsBar());
        // Even an explicit reload must not reach the query while there is no scan to read.
        world.page->reload(true);
        QCOMPARE(world.calls.load(), 0);

        world.addScan("S", {{world.h + "/a.bin", 10}});
        // The page has already appeared, so this load is started by the scan becoming current, not
        // by a second appear().
        world.show("S");
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 1);
        QVERIFY(world.page->showsBar());
        // Scan "S" is still loaded in the state, yet a running workflow alone makes the page act
        // as if it had none.
        world.state->setWorkflow(WorkflowState::running({}));
        QVERIFY(!world.page->hasScan());
        QVERIFY(!world.page->showsBar());
        world.page->reload(true);
        QCOMPARE(world.calls.load(), 1);
        // The scan ends: the key flips back, and the model's own key is unchanged.
        world.state->setWorkflow(WorkflowState::idle());
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 1);
        QVERIFY(world.page->hasScan());
    }

    // A rescan while the page is open: the new scan's id is current before
    // its rows are there, so the first load finds nothing; once the scan is
    // listed with its rows and ends, the page loads again and shows them.
    void aRescanWhileOpenShowsTheNewScansRows() {
        PageWorld world;
        world.answer = largeFilesPageRowsOf(3, world.h + "/f");
        QVERIFY(world.openScan());
        // Stands for the new scan before its rows are written: whatever loads for "T" finds an
        // empty list.
        world.answer.clear();
        world.state->beginScan("T");
        world.state->setWorkflow(WorkflowState::running({}));
        QVERIFY(world.settle());
        QCOMPARE(world.page->rowCount(), 0);
        // How many loads the start of the scan caused is left open; only the loads after this
        // point are counted.
        const int before = world.calls.load();

        world.answer = largeFilesPageRowsOf(25, world.h + "/Downloads/g");
        // This one record is there so that "T" exists in the index as a finished scan. The 25 rows
        // the page shows come from the scripted answer.
        world.addScan("T", {{world.h + "/Downloads/g0.mov", 10}});
        bool listed = false;
        world.state->refreshScansIndex([&] { listed = true; });
        // The list of scans has to include "T" before the workflow goes idle, since the end of the
        // scan is what must trigger the one further load.
        QVERIFY(QTest::qWaitFor([&] { return listed; }, 30000));
        world.state->setWorkflow(WorkflowState::idle());
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), before + 1);
        QCOMPARE(world.page->rowCount(), 25);
    }

    void pagesAHundredAtATime() {
        PageWorld world;
        world.answer = largeFilesPageRowsOf(350, world.h + "/Movies/clip");
        QVERIFY(world.openScan());
        QCOMPARE(world.page->rowCount(), 350);
        QCOMPARE(world.page->totalsText(), QStringLiteral("in 350 files"));
        double total = 0;
        for (const auto& row : world.answer) total += static_cast<double>(row.bytes);
        // The total covers all 350 rows although only 100 are shown: 350 × 900,000,000 less 0 + 1
        // + … + 349 = 61,075 gives 314,999,938,925 bytes, which a double holds exactly.
        QCOMPARE(world.page->totalBytes(), total);
        const std::vector<std::pair<int, QString>> pages{{100, QStringLiteral("Show 100 more")},
                                                         {200, QStringLiteral("Show 100 more")},
                                                         {300, QStringLiteral("Show 50 more")},
                                                         {350, QString()},
                                                         {350, QString()}};
        // Each pass checks and then asks for more. After 300 rows only 50 are hidden, so the
        // button offers 50; the last pass shows that asking again with nothing hidden leaves the
        // list at 350.
        for (const auto& [shown, more] : pages) {
            QCOMPARE(world.page->rows().size(), shown);
            QCOMPARE(world.page->moreText(), more);
            world.page->showMore();
        }
        const auto first = world.page->rows().front().toMap();
        // A row's fraction is measured against the largest row, so the first one fills its bar.
        QCOMPARE(first.value(QStringLiteral("fraction")).toDouble(), 1.0);
        QCOMPARE(first.value(QStringLiteral("folder")).toString(), QStringLiteral("~/Movies"));
    }

    // The call count is followed through one world, from 1 after the first load to 5 at the end,
    // so every step relies on the steps before it.
    void whatLoadsAgain() {
        PageWorld world;
        world.answer = largeFilesPageRowsOf(3, world.h + "/f");
        QVERIFY(world.openScan());
        QCOMPARE(world.calls.load(), 1);

        // The page shown again: the finished list stays, nothing is read.
        world.page = std::make_unique<LargeFilesController>();
        // The new controller gets the same model, and the loaded rows live there, which is why it
        // has three rows without a query.
        world.page->setModel(world.model.get());
        world.page->setAppState(world.state.get());
        world.page->appear();
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 1);
        QCOMPARE(world.page->rowCount(), 3);

        world.state->setIndexRevision(world.state->indexRevision() + 1);
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 2);

        // Index 1 is Modified. The choice of date field counts as a filter by itself, with no age
        // chosen, and setting the same value a second time below loads nothing.
        world.page->setDateField(1);
        QVERIFY(world.page->isFiltered());
        QCOMPARE(world.page->ageTitle(), QStringLiteral("Modified"));
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 3);
        world.page->setDateField(1);
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 3);
        // Going back to the default filter is a change like any other: the list is queried again,
        // not brought back from the first load.
        world.page->resetFilter();
        QVERIFY(!world.page->isFiltered());
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 4);

        // A new head of the reclaim history: the picks go and the list loads with the same key.
        world.page->toggle(QString::fromStdString(world.h + "/f0.mov"));
        QCOMPARE(world.page->selectedCount(), 1);
        // The picks are dropped at once, before the new load is done. Only the front entry is
        // compared: run 7 is new here, while the later list with 6 behind the same 7 causes no
        // load.
        world.state->setHistory({run(7)});
        QCOMPARE(world.page->selectedCount(), 0);
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 5);
        // The same head again changes nothing.
        world.state->setHistory({run(7), run(6)});
        QVERIFY(world.settle());
        QCOMPARE(world.calls.load(), 5);
    }

    void listOnlyRowsAreNeverPicked() {
        PageWorld world;
        // Four rows in all: the two movies at 0 and 1, the app at 2 and the library at 3, still in
        // order of size.
        world.answer = largeFilesPageRowsOf(2, world.h + "/f");
        world.answer.push_back({world.h + "/Apps/Tool.app", 800'000'000, {}, {}, LargeFileKind::app});
        world.answer.push_back(
            {world.h + "/Pictures/P.photoslibrary", 700'000'000, {}, {}, LargeFileKind::library});
        QVERIFY(world.openScan());
        world.page->toggle(QString::fromStdString(world.h + "/Apps/Tool.app"));
        world.page->toggle(QString::fromStdString(world.h + "/Pictures/P.photoslibrary"));
        QCOMPARE(world.page->selectedCount(), 0);
        world.page->toggle(QString::fromStdString(world.h + "/f1.mov"));
        QCOMPARE(world.page->selectedCount(), 1);
        // One byte under 900,000,000, so the bytes belong to f1 and neither ignored toggle added
        // anything.
        QCOMPARE(world.page->selectedBytes(), 899'999'999.0);
        QCOMPARE(world.page->selectedText(), QStringLiteral("· 1 selected"));
        const auto rows = world.page->rows();
        QCOMPARE(rows.at(1).toMap().value(QStringLiteral("selected")).toBool(), true);
        QCOMPARE(rows.at(2).toMap().value(QStringLiteral("listOnly")).toBool(), true);
        QCOMPARE(rows.at(2).toMap().value(QStringLiteral("listOnlyHelp")).toString(),
                 QStringLiteral("Remove apps from Apps"));
    }

    void aFailureShowsItsLineAndRetryLoads() {
        PageWorld world;
        world.fails = true;
        // A query that throws still ends the load, so the page settles as it does after a good
        // one.
        QVERIFY(world.openScan());
        QVERIFY(world.page->failed());
        QVERIFY(world.page->rows().isEmpty());
        QVERIFY(!world.page->showsSkeleton());
        QCOMPARE(world.page->emptyLine(),
                 QStringLiteral("Could not read the scan. Try again after the next scan."));
        QVERIFY(!world.page->showsBar());
        world.fails = false;
        world.answer = largeFilesPageRowsOf(1, world.h + "/f");
        // Scan and filter are the same as in the failed attempt, so it takes an explicit reload to
        // run the query again.
        world.page->reload(true);
        QVERIFY(world.settle());
        QVERIFY(!world.page->failed());
        QCOMPARE(world.page->rowCount(), 1);
    }

    void realFilesGoToReview() {
        PageWorld world(true);
        const std::string folder = world.h + "/Downloads";
        std::vector<std::pair<std::string, std::int64_t>> files;
        // The files are made in an order that is neither by size nor by name, so the order of the
        // list below can only come from sorting.
        for (const auto& [name, megabytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"b.iso", 130}, {"a.zip", 110}, {"c.mov", 150}}) {
            const std::string path = folder + "/" + name;
            const std::int64_t bytes = megabytes * 1'000'000;
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            // Reserves the blocks and sets the length without writing the data, so the files have
            // their full size on disk at little cost. Megabytes are decimal here: 110 becomes
            // 110,000,000 bytes.
            const int made = ::fallocate(fd, 0, 0, bytes);
            // Kept before close(), which may overwrite errno.
            const int error = errno;
            ::close(fd);
            if (made != 0)
                QSKIP(qPrintable(QStringLiteral("fallocate is refused here: ") +
                                 QString::fromLocal8Bit(std::strerror(error))));
            files.emplace_back(path, bytes);
        }
        // Only a row in the index, with no file behind it; its 1,000 bytes must stay out under the
        // 100 MB filter.
        files.emplace_back(world.h + "/small.txt", 1000);
        world.addScan("S", files);
        world.show("S");
        world.page->appear();
        QVERIFY(world.settle());
        // The default minimum lies above the largest file of 150 MB, so the list starts empty
        // although the scan has rows.
        QCOMPARE(world.page->rowCount(), 0);
        QCOMPARE(world.page->emptyLine(), QStringLiteral("No files this large."));
        world.page->setMinSize(0);
        QCOMPARE(world.page->sizeValue(), QStringLiteral("100 MB+"));
        QVERIFY(world.settle());
        QCOMPARE(world.page->rowCount(), 3);
        QStringList names;
        for (const auto& row : world.page->rows())
            names << row.toMap().value(QStringLiteral("name")).toString();
        QCOMPARE(names,
                 (QStringList{QStringLiteral("c.mov"), QStringLiteral("b.iso"), QStringLiteral("a.zip")}));
        QCOMPARE(world.page->totalsText(), QStringLiteral("in 3 files"));

        world.page->toggle(QString::fromStdString(folder + "/c.mov"));
        world.page->toggle(QString::fromStdString(folder + "/a.zip"));
        world.page->review();
        // The plan is built on the worker pool; the sheet opens when it lands.
        QVERIFY(QTest::qWaitFor([&] { return world.state->activeSheet().has_value(); }, 30000));
        QCOMPARE(world.page->skippedCount(), 0);
        const auto& sheet = world.state->activeSheet();
        // get_if gives null when the open sheet is of another kind, so the next check also proves
        // that it is the plan sheet.
        const auto* plan = std::get_if<ActiveSheet::Plan>(&sheet->value);
        QVERIFY(plan != nullptr);
        QStringList planned;
        for (const auto& item : plan->plan.items) planned << QString::fromStdString(item.path);
        // Sorted because the order of the plan's items is not what is tested; the items name their
        // files as file URLs, hence fileURL() on the expected side.
        planned.sort();
        QCOMPARE(planned, (QStringList{QString::fromStdString(ReclaimPlanItem::fileURL(folder + "/a.zip")),
                                       QString::fromStdString(ReclaimPlanItem::fileURL(folder + "/c.mov"))}));
        // Nothing moved: the review only shows the plan.
        QVERIFY(std::filesystem::exists(folder + "/c.mov"));

        // Picks the review skips, every one of them: "Review & reclaim" goes
        // off and the bar says why, until the picks change.
        world.state->setActiveSheet(std::nullopt);
        world.page->clearSelection();
        // With nothing picked there is nothing skipped either: an empty selection does not count
        // as all skipped.
        QVERIFY(!world.page->allSkipped());
        // The rows stay in the list, which comes from the index and not from the disk, so files
        // that are gone can still be picked.
        std::filesystem::remove(folder + "/a.zip");
        std::filesystem::remove(folder + "/b.iso");
        world.page->toggle(QString::fromStdString(folder + "/a.zip"));
        world.page->toggle(QString::fromStdString(folder + "/b.iso"));
        // Known from the picks alone, before any review is asked for.
        QVERIFY(QTest::qWaitFor([&] { return world.page->allSkipped(); }, 30000));
        QCOMPARE(world.page->skippedCount(), 2);
        world.page->review();
        QVERIFY(QTest::qWaitFor([&] { return world.page->skippedCount() == 2; }, 30000));
        QVERIFY(!world.state->activeSheet().has_value());
        QVERIFY(world.page->allSkipped());
        QVERIFY(world.page->allSkippedText().startsWith(
            QStringLiteral("Nothing to review: every selected file was skipped.")));
        // One pick that can be reviewed is enough to lift the state, and the line goes with it at
        // once, with no wait in between.
        world.page->toggle(QString::fromStdString(folder + "/c.mov"));
        QVERIFY(!world.page->allSkipped());
        QCOMPARE(world.page->allSkippedText(), QString());
    }
};

}  // namespace velmora::test

// Puts the suite on the app test list under this name. The .moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file.
VELMORA_APP_TEST("LargeFilesPage", velmora::test::LargeFilesPageTests)
#include "LargeFilesPageTests.moc"
