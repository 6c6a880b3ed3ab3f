// A file whose name is not UTF-8 ("bad\xFF\xFE.bin", an old archive's
// bytes), from each page that names a file: the views carry its path as
// QtPath does, and every action reaches that one file. Large Files picks it,
// reviews it, and the reviewed plan moves it to the Trash; Quick Look reads
// it; the explain panel finds it on disk and plans it; the investigation of
// its folder lists it; Duplicates shows its path written out in the tooltip
// and keeps that copy; the review sheet titles its row with the name written
// out; the Storage Map keeps two folders one byte apart as two tiles; the
// file manager is asked to show that file. Beside a sibling whose name is
// that name made UTF-8 (U+FFFD for each bad byte), Quick Clean, Dev Caches,
// Large Files' folder menu and the protection list each name the file the
// user chose, never the sibling.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "Design/Formatting/Format.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "DevCacheRows.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Features/AgentAccess/ScriptedAnswerServices.hpp"
#include "Features/DevCaches/DevCachesModel.hpp"
#include "Features/Duplicates/DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicateGroupListModel.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Explain/ExplainPanelController.hpp"
#include "Features/Investigation/InvestigationPanelModel.hpp"
#include "Features/LargeFiles/LargeFilesController.hpp"
#include "Features/LargeFiles/LargeFilesModel.hpp"
#include "Features/QuickClean/QuickCleanModel.hpp"
#include "Features/QuickLook/QuickLookController.hpp"
#include "Features/Reclaim/ReclaimSheetContent.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapTileValue.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "Platform/QtPath.hpp"
#include "ReclaimFakes.hpp"
#include "ScanFixture.hpp"
#include "State/ActiveSheet.hpp"
#include "State/LedgerModel.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "TempHomeIndex.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

constexpr const char* badName = "bad\xFF\xFE.bin";
constexpr const char* badShown = "bad\\xFF\\xFE.bin";

// The file on disk and in the current scan "S" of a real application state,
// in a temporary HOME whose Trash a run moves to.
struct PathBytesWorld : TempHomeIndex {
    std::string file = home + "/Downloads/" + badName;
    std::unique_ptr<VelmoraAppState> state;
    std::int64_t allocated = 0;

    PathBytesWorld() {
        writeFile(file, std::string(3 * 4096, 'b'));
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0) allocated = static_cast<std::int64_t>(info.st_blocks) * 512;
        AppStateEnvironment environment{files.defaults(), home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        const Date created = dateFromUnix(1'800'000'000, 0);
        ScanSummaryStore::writeScanMetadata(*index, "S", created, {home});
        ScanRecord record = fileRecord(file, allocated);
        record.scanId = "S";
        record.linkCount = 1;
        ScanRecordStore::write(*index, {record});
        ScanSummaryStore::markScanComplete(*index, "S", created + std::chrono::seconds(5));
        bool loaded = false;
        state->loadScan("S", [&] { loaded = true; });
        [&] { QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000)); }();
    }
    ~PathBytesWorld() { pool.waitForDone(); }

    // The plan the state presents once the review sheet opens.
    const ReclaimPlan* presented() {
        if (!QTest::qWaitFor([&] { return state->activeSheet().has_value(); }, 30000)) return nullptr;
        const auto* plan = std::get_if<ActiveSheet::Plan>(&state->activeSheet()->value);
        return plan ? &plan->plan : nullptr;
    }
};

// Two cache folders of scan "S", the second named as the first's name made
// UTF-8 would be, on a real state that lists them as auto-tier caches.
struct CacheTwinsWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    std::string home = (dir.path() / "h").string();
    std::string odd = home + "/.cache/c\xFF";
    std::string twin = home + "/.cache/c\uFFFD";
    std::shared_ptr<IndexStore> index = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;

    CacheTwinsWorld() {
        for (const auto& folder : {odd, twin}) std::filesystem::create_directories(folder);
        ScanSummaryStore::writeScanMetadata(*index, "S", dateFromUnix(1'800'000'000, 0), {home});
        writeRecords(*index, "S", home, 0, 2);
        ScanSummaryStore::markScanComplete(*index, "S", dateFromUnix(1'800'000'100, 0));
        DevCacheStore::write(*index, devCacheRow("yarn", odd, "auto", 9));
        DevCacheStore::write(*index, devCacheRow("yarn", twin, "auto", 5));
        AppStateEnvironment environment{files.defaults(), home, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(index, std::move(environment));
        bool loaded = false;
        state->loadScan("S", [&] { loaded = true; });
        [&] { QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000)); }();
    }
    ~CacheTwinsWorld() { pool.waitForDone(); }

    // The file paths of the plan the review sheet shows, once it shows one.
    std::set<std::string> presented() {
        if (!QTest::qWaitFor([&] { return state->activeSheet().has_value(); }, 30000)) return {};
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state->activeSheet()->value);
        std::set<std::string> paths;
        if (sheet) {
            for (const auto& item : sheet->plan.items) paths.insert(item.filePath().value_or(item.path));
        }
        state->setActiveSheet(std::nullopt);
        return paths;
    }
};

std::set<std::string> carriedPaths(const QVariantList& rows) {
    std::set<std::string> paths;
    for (const auto& row : rows)
        paths.insert(QtPath::bytes(row.toMap().value(QStringLiteral("path")).toString()));
    return paths;
}

std::string rowTitle(const ReclaimPlan& plan) {
    const auto content = ReclaimSheetContent::make(plan, std::nullopt, {});
    return content.rows.empty() ? std::string() : content.rows.front().title;
}

}  // namespace

class PathBytesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theCarriedFormNamesTheBytes() {
        const std::string bytes = std::string("/h/") + badName;
        QCOMPARE(QtPath::text("/h/plain name.bin"), QStringLiteral("/h/plain name.bin"));
        QCOMPARE(QtPath::text(bytes), QStringLiteral("file:///h/bad%FF%FE.bin"));
        QCOMPARE(QtPath::bytes(QtPath::text(bytes)), bytes);
        QCOMPARE(QtPath::bytes(QStringLiteral("/h/plain name.bin")), std::string("/h/plain name.bin"));
        QCOMPARE(QtPath::url(bytes).toString(), QStringLiteral("file:///h/bad%FF%FE.bin"));
        const Format format;
        QCOMPARE(format.name(QtPath::text(bytes)), QString::fromUtf8("/h/") + QString::fromUtf8(badShown));
        QCOMPARE(format.fileName(QtPath::text(bytes)), QString::fromUtf8(badShown));
    }

    void largeFilesPicksAndReviewsTheFile() {
        PathBytesWorld world;
        LargeFilesModel model(
            [&](IndexStore&, const std::string&, const LargeFilesFilter&, std::int64_t,
                const LargeFilesQuery::Options&) {
                return std::vector<LargeFileRow>{{world.file, 900'000'000}};
            },
            world.home);
        LargeFilesController page;
        page.setModel(&model);
        page.setAppState(world.state.get());
        page.appear();
        QVERIFY(QTest::qWaitFor([&] { return !model.isLoading() && page.rowCount() == 1; }, 30000));
        const auto row = page.rows().front().toMap();
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QString::fromUtf8(badShown));
        const QString carried = row.value(QStringLiteral("path")).toString();
        QCOMPARE(QtPath::bytes(carried), world.file);

        page.toggle(carried);
        QVERIFY(model.selection().contains(world.file));
        page.review();
        const auto* plan = world.presented();
        QVERIFY(plan != nullptr);
        QCOMPARE(plan->items.size(), std::size_t{1});
        QCOMPARE(plan->items[0].filePath(), std::optional<std::string>(world.file));
        // The review sheet's row: the name written out, not U+FFFD.
        QCOMPARE(rowTitle(*plan), std::string(badShown));

        // Run as the sheet runs it: that file goes to the Trash under its own name.
        ReclaimActivity activity;
        LedgerModel ledger;
        ScriptedMeter meter;
        meter.values->assign({1'000'000'000});
        ReclaimLedgerSession::Options options;
        options.meter = meter.meter();
        options.ledger = &ledger;
        auto session = ReclaimSession::make(*plan, std::nullopt, std::move(options));
        ReclaimSessionHost host = ReclaimSessionHost::of(*world.state);
        host.activity = &activity;
        session->run(ReclaimStepRunner::system(*world.index), host);
        QVERIFY(QTest::qWaitFor([&] { return session->outcome() && !session->isWorking(); }, 30000));
        QCOMPARE(session->outcome()->trashedCount(), std::size_t{1});
        QVERIFY(!std::filesystem::exists(world.file));
        QCOMPARE(readFile(world.home + "/.local/share/Trash/files/" + badName), std::string(3 * 4096, 'b'));
        QVERIFY(QTest::qWaitFor([&] { return ledger.revision() >= 1; }, 30000));
    }

    void quickLookReadsTheFile() {
        PathBytesWorld world;
        QThreadPool pool;
        QuickLookController preview(&pool);
        preview.show(QtPath::text(world.file));
        QVERIFY(QTest::qWaitFor([&] { return preview.kind() != QStringLiteral("loading"); }, 30000));
        QVERIFY(world.allocated > 0);
        QCOMPARE(preview.sizeText(), QString::fromStdString(formatBytes(world.allocated)));
        QCOMPARE(Format().fileName(preview.path()), QString::fromUtf8(badShown));
        QCOMPARE(preview.urls().front().toString(),
                 QString::fromStdString(ReclaimPlanItem::fileURL(world.file)));
        pool.waitForDone();
    }

    void theExplainPanelFindsAndPlansTheFile() {
        PathBytesWorld world;
        ExplainFacts::Environment environment;
        environment.home = world.home;
        environment.now = dateFromUnix(1'800'000'100, 0);
        // The test's folders lie in the system's temporary folder.
        environment.tmpRoot = (world.dir.path() / "tmp").string();
        environment.userID = ::getuid();
        ExplainPanelController panel(environment);
        panel.setAppState(world.state.get());
        panel.setPath(QtPath::text(world.file));
        panel.load();
        QVERIFY(QTest::qWaitFor([&] { return panel.loaded(); }, 30000));
        QCOMPARE(panel.facts()->path, world.file);
        // On disk, so planned and not "Gone".
        QVERIFY(!panel.facts()->planResult.refusal());
        const auto* plan = panel.facts()->planResult.plan();
        QVERIFY(plan != nullptr);
        QCOMPARE(plan->items.size(), std::size_t{1});
        QCOMPARE(plan->items[0].filePath(), std::optional<std::string>(world.file));
        QCOMPARE(rowTitle(*plan), std::string(badShown));
    }

    void theInvestigationOfItsFolderListsIt() {
        PathBytesWorld world;
        ScriptedAnswerServices scripted;
        scripted.model->state = FoundationModelState::deviceNotEligible;
        InvestigationPanelModel panel(scripted.services(), [](IndexStore& store, const std::string& scan,
                                                              const std::string& path, const std::string& h) {
            return FolderInvestigator::investigateFolder(store, scan, path, 8, h,
                                                         dateFromUnix(1'800'000'100, 0), 6.0);
        });
        panel.setAppState(world.state.get());
        const std::string folder = world.home + "/Downloads";
        panel.setPath(QtPath::text(folder));
        panel.load();
        QVERIFY(QTest::qWaitFor([&] { return panel.phase() != QLatin1String("loading"); }, 30000));
        QCOMPARE(panel.phase(), QStringLiteral("loaded"));
        QVERIFY(panel.investigation().has_value());
        QCOMPARE(panel.investigation()->children.size(), std::size_t{1});
        QCOMPARE(panel.investigation()->children[0].path, world.file);
        const auto rows = panel.view().value(QStringLiteral("children")).toList();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(QtPath::bytes(rows[0].toMap().value(QStringLiteral("path")).toString()), world.file);
        QCOMPARE(rows[0].toMap().value(QStringLiteral("name")).toString(), QString::fromUtf8(badShown));
    }

    void theReviewSheetTitlesTheRowWithTheNameWrittenOut() {
        // As the plan builder labels a path item: its name made UTF-8 for
        // the plan's JSON, the bytes themselves in the item's file URL.
        const std::string odd = std::string("/home/u/") + badName;
        ReclaimPlan plan;
        plan.items.push_back({ReclaimPlanItem::fileURL(odd), 4096, ReclaimSafety::confirm,
                              CleanCommand::removeDirectory(), ReclaimSource::path("bad\uFFFD\uFFFD.bin")});
        QCOMPARE(rowTitle(plan), std::string(badShown));
        // A label of its own (not the file's name) is shown as it is.
        plan.items[0].source = ReclaimSource::path("Put back bad");
        QCOMPARE(rowTitle(plan), std::string("Put back bad"));
    }

    void duplicatesShowAndKeepTheCopy() {
        const std::string home = "/home/u";
        const std::string odd = home + "/Old/" + badName;
        DuplicatesModel model(searchesFindingNothing());
        model.setScanId(std::string("A"));
        model.setResult(duplicateResult("A", {singleFileGroup("pair", {home + "/new.bin", odd})}));
        DuplicateGroupListModel list;
        list.setHome(home);
        list.setNow([] { return std::chrono::system_clock::time_point{std::chrono::hours{24 * 20000}}; });
        list.setModel(&model);
        const auto lines = list.copyValues(0).value(QStringLiteral("lines")).toList();
        QCOMPARE(lines.size(), 2);
        QVariantMap line;
        for (const auto& each : lines) {
            if (QtPath::bytes(each.toMap().value(QStringLiteral("path")).toString()) == odd)
                line = each.toMap();
        }
        QVERIFY(!line.isEmpty());
        // The tooltip (Format.name of the path): the bytes written out.
        QCOMPARE(Format().name(line.value(QStringLiteral("path")).toString()),
                 QString::fromUtf8(home + "/Old/" + badShown));
        list.setKeep(0, line.value(QStringLiteral("copyId")).toString());
        QCOMPARE(model.choice(model.result()->groups.front()).keep, odd);
    }

    void theStorageMapKeepsTwoSuchFoldersApart() {
        // Two folders one byte apart, each a tile of its own that its path finds.
        TempDir dir;
        IndexStore index(dir.path() / "index.sqlite");
        const std::string pair = "/data/pair";
        std::vector<ScanRecord> records;
        for (const auto& [name, bytes] : std::vector<std::pair<std::string, std::int64_t>>{
                 {"p\xFF/a.bin", 4'000'000}, {"p\xFE/b.bin", 9'000'000}}) {
            ScanRecord record = fileRecord(pair + "/" + name, bytes);
            record.scanId = "S";
            records.push_back(std::move(record));
        }
        ScanRecordStore::write(index, records);
        auto tree = std::make_shared<const DirectoryNode>(directoryTree(index, "S", pair, 2, 10));
        const TreemapLayoutValue layout(
            std::make_shared<const TreemapLayoutResult>(TreemapLayoutResult::make(tree, {600, 400})));
        for (const std::string name : {"p\xFF", "p\xFE"}) {
            const QString carried = QtPath::text(pair + "/" + name);
            const auto tile = layout.tile(carried).value<TreemapTileValue>();
            QVERIFY2(tile.valid(), name.c_str());
            QCOMPARE(tile.path(), carried);
            QCOMPARE(tile.displayName(), QString::fromStdString(VisibleName::of(name)));
        }
    }

    void theCachePagesNameTheCacheNotItsSibling() {
        CacheTwinsWorld world;
        QuickCleanModel clean;
        clean.setAppState(world.state.get());
        QCOMPARE(carriedPaths(clean.autoRows()), (std::set<std::string>{world.odd, world.twin}));
        // Unticking the odd folder leaves only its sibling in the plan.
        clean.setSelected(QtPath::text(world.odd), false);
        clean.review();
        QCOMPARE(world.presented(), std::set<std::string>{world.twin});
        clean.setSelected(QtPath::text(world.odd), true);
        clean.setSelected(QtPath::text(world.twin), false);
        clean.review();
        QCOMPARE(world.presented(), std::set<std::string>{world.odd});

        DevCachesModel caches;
        caches.setAppState(world.state.get());
        std::set<std::string> rows;
        for (const auto& item : caches.items()) {
            const auto map = item.toMap();
            if (map.value(QStringLiteral("kind")).toString() == QStringLiteral("row"))
                rows.insert(QtPath::bytes(map.value(QStringLiteral("path")).toString()));
        }
        QCOMPARE(rows, (std::set<std::string>{world.odd, world.twin}));
        caches.review(QtPath::text(world.odd));
        QCOMPARE(world.presented(), std::set<std::string>{world.odd});
    }

    void theFolderMenuAndTheProtectionListKeepTheFolder() {
        PathBytesWorld world;
        const std::string folder = world.home + "/Downloads";
        const std::string odd = world.home + "/Old\xFF";
        const std::string twin = world.home + "/Old\uFFFD";
        for (const auto& each : {odd, twin}) std::filesystem::create_directories(each);
        LargeFilesModel model([](IndexStore&, const std::string&, const LargeFilesFilter&, std::int64_t,
                                 const LargeFilesQuery::Options&) { return std::vector<LargeFileRow>{}; },
                              world.home);
        LargeFilesController page;
        page.setModel(&model);
        page.setAppState(world.state.get());
        // The folder the dialog picks comes as its URL, escapes and all.
        page.setScope(QString::fromLatin1(QtPath::url(odd).toEncoded()));
        QCOMPARE(model.filter.scope.folderPath(), std::optional<std::string>(odd));
        page.setScope(QtPath::text(twin));
        QCOMPARE(model.filter.scope.folderPath(), std::optional<std::string>(twin));
        page.setScope(QtPath::text(odd));
        QCOMPARE(model.filter.scope.folderPath(), std::optional<std::string>(odd));
        QCOMPARE(page.scopeLabel(), QStringLiteral("Old\\xFF"));
        page.setScope(QString());
        QVERIFY(model.filter.scope.isEverywhere());

        // The list keeps the folder's bytes, shows them, and takes it off again.
        auto& protection = world.state->protection();
        protection.addPaths({QtPath::text(odd)}, QStringLiteral("protected"));
        QCOMPARE(protection.list().protectedPaths(), std::vector<std::string>{odd});
        QCOMPARE(protection.protectedPathList(), QStringList{QtPath::text(odd)});
        QCOMPARE(Format().path(protection.protectedPathList().front()), QStringLiteral("~/Old\\xFF"));
        protection.removePath(protection.protectedPathList().front(), QStringLiteral("protected"));
        QVERIFY(protection.list().protectedPaths().empty());
        protection.addPaths({QtPath::text(twin)}, QStringLiteral("skipped"));
        QCOMPARE(protection.list().skippedPaths(), std::vector<std::string>{twin});
    }

    void theFileManagerIsAskedForTheFile() {
        QStringList asked;
        FileManagerReveal reveal([&](const QStringList& uris, std::function<void()>) { asked = uris; },
                                 [](const QUrl&, std::function<void(bool)> done) { done(true); });
        const std::string odd = std::string("/home/u/") + badName;
        reveal.reveal(QtPath::text(odd));
        QCOMPARE(asked, QStringList{QString::fromStdString(ReclaimPlanItem::fileURL(odd))});
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("PathBytes", velmora::test::PathBytesTests)
#include "PathBytesTests.moc"
