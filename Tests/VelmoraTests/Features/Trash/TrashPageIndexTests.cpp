// The Trash page's put-back and emptying write themselves into the scan the
// pages show, as a reclaim and its undo do: on a real Trash in a temporary
// home, a scanned home whose reclaim moved a report to the Trash (the index
// patched, the run in the undo log), the page's Restore brings the report's
// rows back, and its Empty Trash takes the Trash's files out of the scan's
// totals and its Storage Map folders; each time the pages read the index
// again (a higher index revision).
#include <filesystem>
#include <memory>
#include <string>

#include <QTest>
#include <QThreadPool>

#include "Action/SQLiteUndoLogStore.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "Features/Trash/TrashPageModel.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "TestSupport.hpp"
#include "Trash/FreedesktopTrash.hpp"
#include "Trash/TrashEmptier.hpp"
#include "Trash/TrashLocation.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;
constexpr const char* pageScanId = "S";
constexpr int indexWaitMs = 30000;

// The reads run off the GUI thread, as the application's do.
std::int64_t indexed(IndexStore& store, const fs::path& path) {
    return ownRead([&] { return ScanRecordStore::indexedSize(store, pageScanId, path.string()).value_or(0); });
}

std::int64_t scanTotal(IndexStore& store) {
    return ownRead([&]() -> std::int64_t {
        for (const auto& scan : ScanSummaryStore::allScans(store)) {
            if (scan.scanId == pageScanId) return scan.totalAllocSize;
        }
        return -1;
    });
}

// The Storage Map's size of a folder: its node in the scan's current tree.
std::int64_t mapped(IndexStore& store, const fs::path& folder) {
    return ownRead([&] {
        return store.read([&](SQLiteDatabase& db) -> std::int64_t {
            const auto key = currentTreeKey(db, pageScanId);
            if (!key) return -1;
            const auto node = DirectoryRollupReader{db, *key}.node(folder.string());
            return node ? node->totalBytes : 0;
        });
    });
}

}  // namespace

class TrashPageIndexTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoreAndEmptyPatchTheScanThePagesShow() {
        TempHome temp;
        const fs::path home = realPath(temp.path());
        ScopedEnv data("XDG_DATA_HOME", (home / ".local" / "share").string());
        TempDir dir;
        auto store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        const fs::path report = home / "Documents" / "report.pdf";
        writeFile(report, std::string(300'000, 'r'));
        writeFile(home / "old.bin", std::string(2'000'000, 'o'));
        const fs::path oldInTrash = FreedesktopTrash::system().trash((home / "old.bin").string());
        ownRead([&] { workflowScan(*store, pageScanId, home); });
        const std::int64_t reportBytes = indexed(*store, report);
        QVERIFY(reportBytes >= 300'000);
        QVERIFY(indexed(*store, oldInTrash) >= 2'000'000);

        // A reclaim moved the report to the Trash and patched the scan.
        const std::string trashed = FreedesktopTrash::system().trash(report.string());
        ownRead([&] {
            ReclaimIndexPatch::applyReclaim(*store, pageScanId, {ReclaimIndexEdit::removed(report.string())});
        });
        UndoLogEntry run;
        run.planId = "6F1C2A3B-0000-4000-8000-000000000002";
        run.scanId = pageScanId;
        run.createdAt = std::chrono::system_clock::now();
        ReclaimPlanItem item;
        item.path = ReclaimPlanItem::fileURL(report.string());
        item.sizeBytes = reportBytes;
        item.source = ReclaimSource::path("report.pdf");
        run.succeededItems.push_back(item);
        run.trashURLs[item.path] = ReclaimPlanItem::fileURL(trashed);
        ownRead([&] { SQLiteUndoLogStore(*store).record(run); });
        QCOMPARE(indexed(*store, report), std::int64_t(0));

        TempDefaults defaults;
        QThreadPool pool;
        pool.setMaxThreadCount(4);
        AppStateEnvironment environment{defaults.defaults(), home.string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        VelmoraAppState state(store, std::move(environment));
        bool loaded = false;
        state.loadScan(pageScanId, [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, indexWaitMs));

        TestClock clock;
        auto services = TrashModelServices::system(&pool);
        services.schedule = clock.schedule();
        services.watchedFolder.clear();
        services.advanceLedgerRevision = [] {};
        services.readSnapshots = [] { return std::optional<int>(); };
        services.meter = FreeSpaceMeter([] { return std::optional<FreeSpaceReading>(); }, [](double, std::stop_token) {});
        // Only the temporary home's Trash is emptied, never a real disk's.
        const TrashLocation homeTrash{TrashLocation::homeTrashFiles(home.string()), "Home", true};
        services.empty = [homeTrash](std::stop_token stop) {
            TrashEmptier::Options options;
            options.stop = std::move(stop);
            return TrashEmptier::empty({homeTrash}, options);
        };
        TrashModel trash(std::move(services));
        TrashPageModel page;
        page.setTrash(&trash);
        page.setAppState(&state);
        bool read = false;
        trash.refresh(store, [&] { read = true; });
        QVERIFY(QTest::qWaitFor([&] { return read; }, indexWaitMs));
        QCOMPARE(trash.velmoraItems().size(), std::size_t(1));

        // Restore: the report's rows are back, and the pages read again.
        const auto revision = state.indexRevision();
        page.restore(0);
        QVERIFY(QTest::qWaitFor([&] { return trash.notice() && !trash.isLoading(); }, indexWaitMs));
        QVERIFY(trash.notice() == TrashModel::Notice::restored("report.pdf"));
        QVERIFY(fs::exists(report));
        QVERIFY(QTest::qWaitFor([&] { return state.indexRevision() > revision; }, indexWaitMs));
        QCOMPARE(indexed(*store, report), reportBytes);
        QCOMPARE(mapped(*store, home / "Documents"), reportBytes);

        // Empty Trash: what it held leaves the scan's totals and its folders.
        const fs::path trashFolder = home / ".local" / "share" / "Trash";
        const std::int64_t total = scanTotal(*store);
        const std::int64_t inTrash = indexed(*store, trashFolder);  // the file and its .trashinfo
        QVERIFY(inTrash >= 2'000'000);
        const auto before = state.indexRevision();
        page.emptyTrash();
        // Without free-space readings the emptying ends after a pause on the test clock.
        QVERIFY(QTest::qWaitFor(
            [&] {
                clock.advance(std::chrono::seconds(1));
                return !trash.isEmptying() && state.indexRevision() > before;
            },
            indexWaitMs));
        QVERIFY(!fs::exists(oldInTrash));
        QCOMPARE(indexed(*store, trashFolder), std::int64_t(0));
        QCOMPARE(mapped(*store, trashFolder / "files"), std::int64_t(0));
        QCOMPARE(scanTotal(*store), total - inTrash);
        pool.waitForDone();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TrashPageIndex", velmora::test::TrashPageIndexTests)
#include "TrashPageIndexTests.moc"
