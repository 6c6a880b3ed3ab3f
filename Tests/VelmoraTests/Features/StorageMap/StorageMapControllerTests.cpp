// The Storage Map page's controller on a fixture index and a real home of
// folders: no scan, one root and two roots (their common ancestor first), the
// crumbs with their sizes, Escape, opening tiles, breadcrumbs served from the
// cache, a folder with nothing indexed, the loading overlay, a failed read, a
// scan starting and ending, another scan with the same top folder, the
// pending investigate request, the reclaim preview inside a developer cache
// that follows the protected list, and the sheet it opens.
#include <filesystem>

#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include "Action/SQLiteUndoLogStore.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuiltPlan.hpp"
#include "DevCacheRows.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/StorageMap/MapInspectorModel.hpp"
#include "Features/StorageMap/StorageMapController.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Protection/ProtectionStore.hpp"
#include "State/ActiveSheet.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Scan A of the home: Projects/app/{main.c, lib/x.o}, Projects/README.md,
// notes.txt, .npm/cache/blob (a developer cache) and empty/ (no files).
// Scan B of the home and /data/B; scan C of the home again.
struct MapWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::string h = (dir.path() / "home").string();
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;
    StorageMapController page;

    MapWorld() {
        for (const auto* folder : {"Projects/app/lib", ".npm/cache", "empty"}) {
            std::filesystem::create_directories(dir.path() / "home" / folder);
        }
        writeFile(dir.path() / "home/.npm/cache/blob", std::string(5000, 'x'));
        const Date created = dateFromUnix(1'800'000'000, 0);
        ScanSummaryStore::writeScanMetadata(*index, "A", created, {h});
        write("A", {{"/Projects/app/main.c", 4000, "DevCache"},
                    {"/Projects/app/lib/x.o", 3000, "DevCache"},
                    {"/Projects/README.md", 2000, "Documents"},
                    {"/notes.txt", 1000, "Documents"},
                    {"/.npm/cache/blob", 5000, "DevCache"}});
        ScanSummaryStore::markScanComplete(*index, "A", created + std::chrono::seconds(5));
        ScanSummaryStore::writeScanMetadata(*index, "B", created, {h, "/data/B"});
        write("B", {{"/notes.txt", 1000, "Documents"}});
        write("B", {{"/x.bin", 9000, "Other"}}, "/data/B");
        ScanSummaryStore::markScanComplete(*index, "B", created + std::chrono::seconds(6));
        ScanSummaryStore::writeScanMetadata(*index, "C", created, {h});
        write("C", {{"/notes.txt", 1000, "Documents"}});
        ScanSummaryStore::markScanComplete(*index, "C", created + std::chrono::seconds(7));
        DevCacheRecord npm;
        npm.scanId = "A";
        npm.detectorName = "npm";
        npm.path = h + "/.npm";
        npm.sizeBytes = 5000;
        npm.safety = "auto";
        npm.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
        DevCacheStore::write(*index, npm);

        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        page.setAppState(state.get());
    }

    struct Row {
        const char* path;
        std::int64_t bytes;
        const char* category;
    };
    void write(const std::string& scanId, const std::vector<Row>& rows, const std::string& root = {}) {
        std::vector<ScanRecord> records;
        for (const auto& row : rows) {
            ScanRecord record;
            record.path = (root.empty() ? h : root) + row.path;
            record.size = row.bytes;
            record.allocSize = row.bytes;
            record.linkCount = 1;
            record.isRegularFile = true;
            record.scanId = scanId;
            record.category = row.category;
            record.fileResourceIdentifier = {static_cast<std::uint8_t>(records.size() + 1)};
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(*index, records);
    }

    // Makes the scan current (its page data loaded) and waits until its top folder is shown.
    void show(const std::string& scanId) {
        bool loaded = false;
        state->loadScan(scanId, [&] { loaded = true; });
        [&] { QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000)); }();
        settle();
    }

    void settle() {
        [&] { QVERIFY(QTest::qWaitFor([&] { return !page.loading() && page.hasTree(); }, 30000)); }();
    }

    // Lets the preview builds that were started land.
    void previewSettled() {
        pool.waitForDone();
        QCoreApplication::processEvents();
    }

    QVariant tile(const std::string& path) {
        const auto layout = page.layoutFor(600, 400).value<TreemapLayoutValue>();
        return layout.tile(QString::fromStdString(path));
    }

    std::vector<std::string> stack() const { return page.stack(); }
};

}  // namespace

class StorageMapControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutAScanThereIsNoMap() {
        MapWorld world;
        QVERIFY(!world.page.mapShown());
        QVERIFY(world.stack().empty());
        QVERIFY(!world.page.canEscape());
    }

    void oneRootOpensAtItAndTwoRootsUnderTheirAncestor() {
        MapWorld world;
        world.show("A");
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
        QCOMPARE(world.page.treePath(), QString::fromStdString(world.h));
        const auto crumbs = world.page.crumbs();
        QCOMPARE(crumbs.size(), 1);
        QCOMPARE(crumbs[0].toMap().value(QStringLiteral("title")).toString(), QStringLiteral("~ home"));
        QCOMPARE(crumbs[0].toMap().value(QStringLiteral("size")).toString(), QStringLiteral("15.00 KB"));
        QVERIFY(crumbs[0].toMap().value(QStringLiteral("isCurrent")).toBool());

        world.show("B");
        const std::string ancestor = commonAncestor({world.h, "/data/B"});
        QCOMPARE(world.stack(), (std::vector<std::string>{ancestor, world.h}));
        QCOMPARE(StorageMapController::crumbName("/", world.h), std::string("/"));
        world.page.navigate(0);
        world.settle();
        QCOMPARE(world.stack(), std::vector<std::string>{ancestor});
        QCOMPARE(world.page.tree()->path, ancestor);
        QVERIFY(world.page.tree()->allocSize >= 10000);  // both roots below it
    }

    // A reclaim moved the notes into the home's Trash and patched scan A:
    // the home's total leaves them out, and says so until the next scan.
    void aTotalShortByWhatLiesInTheTrashSaysSo() {
        MapWorld world;
        const std::string inTrash = world.h + "/.local/share/Trash/files/notes.txt";
        writeFile(inTrash, std::string(1000, 'n'));
        UndoLogEntry run;
        run.planId = "7A000000-0000-4000-8000-000000000001";
        run.scanId = "A";
        ReclaimPlanItem notes;
        notes.path = ReclaimPlanItem::fileURL(world.h + "/notes.txt");
        notes.sizeBytes = 98'000'000;
        run.succeededItems.push_back(notes);
        run.trashURLs[notes.path] = ReclaimPlanItem::fileURL(inTrash);
        SQLiteUndoLogStore(*world.index).record(run);
        world.show("A");
        QCOMPARE(world.page.uncountedNote(),
                 QStringLiteral("98.00 MB moved to the Trash is counted again at the next scan"));
        // Another scan counted what it found; an emptied Trash holds nothing.
        world.show("C");
        QCOMPARE(world.page.uncountedNote(), QString());
        world.show("A");
        std::filesystem::remove(inTrash);
        QCOMPARE(world.page.uncountedNote(), QString());
    }

    void escapeUnpinsThenGoesUpThenDoesNothing() {
        MapWorld world;
        world.show("A");
        world.page.drillTo(world.h + "/Projects");
        world.settle();
        QCOMPARE(world.stack().size(), std::size_t(2));
        world.page.select(world.tile(world.h + "/Projects/README.md"));
        QCOMPARE(world.page.selectedPath(), QString::fromStdString(world.h + "/Projects/README.md"));
        world.page.unpinOrGoUp();
        QCOMPARE(world.page.selectedPath(), QString());
        QCOMPARE(world.stack().size(), std::size_t(2));
        world.page.unpinOrGoUp();
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
        QVERIFY(!world.page.canEscape());
        world.page.unpinOrGoUp();
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
    }

    void doubleClicksOpenFoldersAndCrumbsGoBackFromTheCache() {
        MapWorld world;
        world.show("A");
        // A file and the page's folder leaf drawn inside the group Projects.
        world.page.open(world.tile(world.h + "/notes.txt"));
        QCOMPARE(world.stack().size(), std::size_t(1));
        const QVariant app = world.tile(world.h + "/Projects/app");
        QVERIFY(app.value<TreemapTileValue>().valid());
        QCOMPARE(app.value<TreemapTileValue>().parentPath(), QString::fromStdString(world.h + "/Projects"));
        world.page.select(app);
        world.page.open(app);
        QCOMPARE(world.stack(),
                 (std::vector<std::string>{world.h, world.h + "/Projects", world.h + "/Projects/app"}));
        QCOMPARE(world.page.selectedPath(), QString());
        world.settle();

        world.page.navigate(2);  // the last crumb: nothing
        QCOMPARE(world.stack().size(), std::size_t(3));
        world.page.navigate(0);  // read before: shown at once
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
        QVERIFY(!world.page.loading());
        QCOMPARE(world.page.tree()->path, world.h);
    }

    void anEmptyFolderALoadAndAFailure() {
        MapWorld world;
        world.show("A");
        world.page.drillTo(world.h + "/empty");
        QVERIFY(world.page.loading());
        QVERIFY(world.page.showsOverlay());  // another folder loads over the old map
        QCOMPARE(world.page.overlayOpacity(), 0.7);
        world.settle();
        QVERIFY(!world.page.treeHasChildren());
        QCOMPARE(world.page.emptyDetail(), QStringLiteral("This scan has no files under ~/empty."));

        // Re-reading the folder shown (a replaced store) shows no overlay.
        world.state->setStorageMap(std::make_shared<StorageMapStore>());
        world.page.loadCurrent();
        QVERIFY(world.page.loading());
        QVERIFY(!world.page.showsOverlay());
        world.settle();

        // A store whose reads fail.
        StorageMapStore::Reads failing = StorageMapStore::Reads::index();
        failing.tree = [](IndexStore&, const std::string&, const std::string&) -> DirectoryNode {
            throw std::runtime_error("The index could not be read.");
        };
        world.state->setStorageMap(std::make_shared<StorageMapStore>(failing, world.h));
        world.page.navigate(0);
        QVERIFY(QTest::qWaitFor([&] { return !world.page.loading(); }, 30000));
        QVERIFY(!world.page.hasTree());
        QCOMPARE(world.page.errorText(), QStringLiteral("The index could not be read."));
    }

    void anotherScanOrAScanRunningResetsThePage() {
        MapWorld world;
        world.show("A");
        const auto first = world.page.tree();
        const auto firstLayout = world.page.layoutFor(600, 400).value<TreemapLayoutValue>();
        world.page.select(world.tile(world.h + "/notes.txt"));
        world.show("C");
        QVERIFY(world.page.tree() != first);
        QCOMPARE(world.page.tree()->path, world.h);
        const auto secondLayout = world.page.layoutFor(600, 400).value<TreemapLayoutValue>();
        QVERIFY(!(secondLayout == firstLayout));
        QCOMPARE(secondLayout.leafCount(), 1);
        QCOMPARE(world.page.selectedPath(), QString());

        world.page.drillTo(world.h);
        world.state->setWorkflow(WorkflowState::running({}));
        QVERIFY(!world.page.mapShown());
        QVERIFY(world.stack().empty());
        world.state->setWorkflow(WorkflowState::idle());
        world.settle();
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
    }

    void aPendingInvestigateOpensItsCrumbsAndThePopover() {
        MapWorld world;
        // Made while no scan is current: it waits.
        world.state->investigateInStorageMap(world.h + "/Projects/app/");
        QCOMPARE(world.page.investigating(), QString());
        world.show("A");
        QCOMPARE(world.stack(),
                 (std::vector<std::string>{world.h, world.h + "/Projects", world.h + "/Projects/app"}));
        QCOMPARE(world.page.investigating(), QString::fromStdString(world.h + "/Projects/app"));
        QVERIFY(!world.state->storageMap()->pendingInvestigate);
        world.page.closeInvestigation();
        QCOMPARE(world.page.investigating(), QString());

        // Under no stack entry: the stack stays, the popover still opens.
        world.state->investigateInStorageMap(QStringLiteral("/elsewhere/x"));
        world.page.resetToRoot();
        QVERIFY(QTest::qWaitFor([&] { return !world.page.investigating().isEmpty(); }, 30000));
        QCOMPARE(world.stack(), std::vector<std::string>{world.h});
        QCOMPARE(world.page.investigating(), QStringLiteral("/elsewhere/x"));
        world.page.drillFromExplain(QString::fromStdString(world.h + "/Projects"));
        QCOMPARE(world.page.investigating(), QString());
        QCOMPARE(world.stack().back(), world.h + "/Projects");
    }

    void aNodeInsideADeveloperCacheGetsAPreviewThatFollowsProtection() {
        MapWorld world;
        world.show("A");
        QCOMPARE(world.page.previewItems(), 0);  // the home folder lies in no cache
        world.page.drillTo(world.h + "/.npm");
        world.settle();
        // Built on the worker pool: it shows once it lands.
        QVERIFY(QTest::qWaitFor([&] { return world.page.previewItems() > 0; }, 30000));
        QCOMPARE(world.page.inspectedKey(), "A|" + world.h + "/.npm|1|0");
        QSignalSpy previews(&world.page, &StorageMapController::previewChanged);
        world.state->protection().add({world.h + "/.npm"}, ProtectionKind::protected_);
        QVERIFY(previews.count() >= 1);
        QCOMPARE(world.page.inspectedKey(), "A|" + world.h + "/.npm|1|1");
        world.previewSettled();
        QCOMPARE(world.page.previewItems(), 0);  // every item withheld
    }

    // The preview of a node no longer inspected never lands, nor shows while
    // it is built; the newest one does.
    void aPreviewThatANewerOneOvertookNeverLands() {
        MapWorld world;
        world.show("A");
        // Both folders read once, so that moving between them is at once.
        world.page.drillTo(world.h + "/.npm");
        world.settle();
        world.previewSettled();
        world.page.navigate(0);
        world.settle();
        world.previewSettled();
        QCOMPARE(world.page.previewItems(), 0);

        world.page.drillTo(world.h + "/.npm");
        QCOMPARE(world.page.inspectedKey(), "A|" + world.h + "/.npm|1|0");
        QCOMPARE(world.page.previewItems(), 0);  // still being built
        world.page.navigate(0);                  // the home folder lies in no cache
        world.previewSettled();
        QCOMPARE(world.page.previewItems(), 0);
        QVERIFY(!world.page.previewPlan());

        world.page.drillTo(world.h + "/.npm");
        world.previewSettled();
        QVERIFY(world.page.previewItems() > 0);
    }

    // Scan M of the home with a cache removed member by member (its members
    // listed out of their names' order). The sheet opened from the preview
    // holds the plan the builder makes of the cache, as the gate leaves it
    // when the sheet opens: the members in the row's order, and the member
    // another program protected after the preview was built (the page never
    // heard of it) withheld with the list's verdict. A node in no developer
    // cache gets no preview.
    void theSheetOfThePreviewHoldsTheBuiltPlanAsTheGateLeavesIt() {
        MapWorld world;
        const std::string cache = world.h + "/.gradle/caches";
        const std::vector<std::string> members{cache + "/c3", cache + "/c1", cache + "/c2"};
        const Date created = dateFromUnix(1'800'000'000, 0);
        ScanSummaryStore::writeScanMetadata(*world.index, "M", created, {world.h});
        std::vector<MapWorld::Row> rows;
        std::vector<std::string> files;
        for (const auto& member : members) {
            std::filesystem::create_directories(member);
            files.push_back(member.substr(world.h.size()) + "/data.bin");
            writeFile(member + "/data.bin", "x");
        }
        for (const auto& file : files) rows.push_back({file.c_str(), 4096, "DevCache"});
        rows.push_back({"/notes.txt", 1000, "Documents"});
        world.write("M", rows);
        ScanSummaryStore::markScanComplete(*world.index, "M", created + std::chrono::seconds(9));
        auto row = devCacheRow("gradle", cache, "confirm", 3 * 4096, members, 4096);
        row.scanId = "M";
        DevCacheStore::write(*world.index, row);
        world.show("M");

        world.page.drillTo(world.h + "/.gradle");
        world.settle();
        world.previewSettled();
        QVERIFY(!world.page.previewPlan());  // the folder above the cache lies in none
        world.page.drillTo(cache);
        world.settle();
        QVERIFY(QTest::qWaitFor([&] { return world.page.previewPlan().has_value(); }, 30000));
        const auto bare = built(*world.state, [&](const AppPlanBuilder& plans) {
            return plans.planForNodePath(cache, 3 * 4096);
        });
        QVERIFY(bare.has_value());
        QCOMPARE(world.page.previewPlan()->items, bare->items);
        std::vector<std::string> planned;
        for (const auto& item : bare->items) planned.push_back(*item.filePath());
        QCOMPARE(planned, members);

        ProtectionList list;
        list.add(members[1], ProtectionKind::protected_, std::chrono::system_clock::now(), world.h);
        ProtectionStore(*world.index).save(list);
        world.page.presentPreview();
        const auto& sheet = world.state->activeSheet();
        QVERIFY(sheet.has_value());
        const auto* shown = std::get_if<ActiveSheet::Plan>(&sheet->value);
        QVERIFY(shown != nullptr);
        const auto expected = bare->applyingProtection(list);
        QCOMPARE(expected.items.size(), std::size_t{2});
        QCOMPARE(shown->plan.items, expected.items);
        QCOMPARE(shown->plan.protectedItems, expected.protectedItems);
        QCOMPARE(shown->plan.protectedItems.front().item.filePath(), std::optional<std::string>(members[1]));
        QVERIFY(shown->plan.neverReclaimed.empty());
        QVERIFY(shown->plan.alreadyGone.empty());
    }

    // Scan G of the folder that holds both the index and the home: the
    // index's "-wal" file, a file in the Trash and the change journal under
    // ~/.velmora, each claimed by a developer-cache row. Pinned, none gets a
    // preview plan or a review button; the inspector's lock carries the
    // rule's sentence. A pinned ordinary file of such a row keeps its preview.
    void tilesOfPlacesThatAreNeverReclaimedOfferNoReview() {
        MapWorld world;
        const std::string root = world.dir.path().string();
        const std::string ownIndex = "Velmora's own index is never reclaimed by Velmora.";
        const struct {
            std::string path;
            std::string sentence;
        } planted[] = {{world.index->databasePath() + "-wal", ownIndex},
                       {world.h + "/.local/share/Trash/files/old-backup.tar",
                        "What is in the Trash is never reclaimed by Velmora."},
                       {world.h + "/.velmora/run/changes.sqlite", ownIndex},
                       {world.h + "/notes.txt", ""}};
        const Date created = dateFromUnix(1'800'000'000, 0);
        ScanSummaryStore::writeScanMetadata(*world.index, "G", created, {root});
        std::vector<MapWorld::Row> rows;
        for (const auto& place : planted) {
            rows.push_back({place.path.c_str() + root.size(), 4000, "Other"});
            DevCacheRecord claimed;
            claimed.scanId = "G";
            claimed.detectorName = "planted";
            claimed.path = place.path;
            claimed.sizeBytes = 4000;
            claimed.safety = "confirm";
            claimed.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
            DevCacheStore::write(*world.index, claimed);
        }
        world.write("G", rows, root);
        ScanSummaryStore::markScanComplete(*world.index, "G", created + std::chrono::seconds(8));
        world.show("G");
        MapInspectorModel inspector;
        inspector.setAppState(world.state.get());
        for (const auto& place : planted) {
            const std::string folder = std::filesystem::path(place.path).parent_path().string();
            world.page.resetToRoot();
            world.settle();
            world.page.drillTo(QString::fromStdString(folder));
            QVERIFY2(QTest::qWaitFor([&] { return world.page.stack().back() == folder; }, 30000), folder.c_str());
            world.settle();
            QVERIFY2(QTest::qWaitFor([&] { return !world.tile(place.path).isNull(); }, 30000), place.path.c_str());
            const QVariant tile = world.tile(place.path);
            world.page.select(tile);
            world.previewSettled();
            inspector.setLayout(world.page.layoutFor(600, 400));
            inspector.setTile(tile);
            inspector.setPlanItems(world.page.previewItems());
            const bool refused = !place.sentence.empty();
            QVERIFY2((world.page.previewItems() == 0) == refused, place.path.c_str());
            QVERIFY2(world.page.previewPlan().has_value() != refused, place.path.c_str());
            QVERIFY2(inspector.showsReview() != refused, place.path.c_str());
            QVERIFY2(inspector.neverReclaimedHelp().toStdString() == place.sentence, place.path.c_str());
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("StorageMapController", velmora::test::StorageMapControllerTests)

#include "StorageMapControllerTests.moc"
