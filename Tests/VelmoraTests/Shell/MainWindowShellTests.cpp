// The main window's root over a real application state and index, with the
// time of a test clock and a window visibility the test sets: the last scan
// restored when the root comes on screen but never over a running scan (the
// window closed to the tray and shown again keeps the scan and its reports),
// the 30-second poll that skips a hidden window, one Trash read 0.8 s after
// the last of two history changes, the free space refreshed only when the
// Trash shrinks and when the application becomes active, the badges that
// follow the models, the section written only on change, the sheet, and the
// QML root's pages, rebuilds, sheet size and window visibility.
#include <atomic>
#include <utility>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Duplicates/DuplicatesPageTexts.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "Features/Trash/TrashModel.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "Shell/MainWindowShell.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimSession.hpp"
#include "State/VelmoraAppState.hpp"
#include "StateViewWindow.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;

TrashSnapshot trashOf(std::int64_t bytes) {
    TrashSnapshot snapshot = TrashSnapshot::empty();
    snapshot.locations = {
        TrashLocationSummary{{"/home/u/.local/share/Trash/files", "Home", true}, bytes, 1, {}}};
    return snapshot;
}

UndoLogEntry entry(std::int64_t id) {
    UndoLogEntry e;
    e.id = id;
    return e;
}

// Two complete scans "A" and "B" in a real index, the last scan "A", and the
// shell over the state with the test's clock, Trash reader and visibility.
struct ShellWorld {
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::atomic<int> capacityReads = 0;
    std::atomic<int> trashReads = 0;
    std::atomic<std::int64_t> trashBytes = 0;
    bool windowVisible = true;
    std::unique_ptr<VelmoraAppState> state;
    TrashModel trash;
    DuplicatesModel duplicates;
    ProjectsModel projects;
    std::unique_ptr<MainWindowShell> shell;
    // The plan ids of the reclaim sheets dismissed, with whether their session ran.
    std::vector<std::pair<std::string, bool>> closedReclaims;

    ShellWorld() : trash(trashServices()) {
        for (const std::string id : {"A", "B"}) {
            const Date created = dateFromUnix(1'800'000'000, 0);
            ScanSummaryStore::writeScanMetadata(*store, id, created, {"/data/" + id});
            writeRecords(*store, id, "/data/" + id, 0, 3);
            ScanSummaryStore::markScanComplete(*store, id, created + std::chrono::seconds(5));
        }
        files.set(VelmoraAppState::lastScanIdKey, "A");
        AppStateEnvironment environment{
            files.defaults(), "/home/velmora-user", &pool, [this] {
                ++capacityReads;
                return std::optional<VolumeCapacity>(VolumeCapacity{"Computer", 1000, 400, std::nullopt});
            }};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.schedule = clock.schedule();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        MainWindowShellServices services;
        services.trash = &trash;
        services.duplicates = &duplicates;
        services.projects = &projects;
        services.schedule = clock.schedule();
        services.windowVisible = [this] { return windowVisible; };
        services.reclaimSheetClosed = [this](const ReclaimSession& session) {
            closedReclaims.emplace_back(session.id(), session.outcome().has_value());
        };
        shell = std::make_unique<MainWindowShell>(services);
        shell->setState(state.get());
    }

    TrashModelServices trashServices() {
        TrashModelServices services;
        services.pool = &pool;
        services.schedule = clock.schedule();
        services.read = [this](IndexStore&, const TrashInventory::PartialReport&) {
            ++trashReads;
            return TrashReading{trashOf(trashBytes), {}};
        };
        return services;
    }

    // Lets every started read end and hand its result back.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            pool.waitForDone();
            QCoreApplication::processEvents();
        }
    }

    bool waitFor(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 20000); }
};

ScanWorkflowProgress report(const std::string& detail) {
    ScanWorkflowProgress progress;
    progress.phase = ScanWorkflowProgress::Phase::scanning;
    progress.detail = detail;
    return progress;
}

// The QML root in a 1280 x 820 window over the state, shown.
struct RootWindow : StateViewWindow {
    QQuickItem* root = content;

    explicit RootWindow(VelmoraAppState& state)
        : StateViewWindow(state,
                          "import QtQuick\nimport Velmora.Shell\n"
                          "Window { width: 1280; height: 820; property alias content: content\n"
                          "  MainContentView { id: content; anchors.fill: parent; reduceMotion: true } }",
                          QUrl(QStringLiteral("qrc:/shell-test.qml"))) {}
};

}  // namespace

class MainWindowShellTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void restoresTheLastScanWhenShownButNeverOverARunningScan() {
        ShellWorld world;
        auto& state = *world.state;
        // Not on screen yet: nothing is read.
        world.settle();
        QCOMPARE(state.currentScanId(), std::optional<std::string>());
        QCOMPARE(world.trashReads.load(), 0);

        world.shell->setVisibleOnScreen(true);
        QVERIFY(world.waitFor([&] { return state.currentScanId() == std::optional<std::string>("A"); }));
        QVERIFY(world.waitFor([&] { return world.trash.hasLoaded(); }));
        QCOMPARE(world.trashReads.load(), 1);

        // A scan runs; the window goes to the tray and comes back.
        state.beginScan("RUNNING");
        state.setWorkflow(WorkflowState::running(report("Starting")));
        world.shell->setVisibleOnScreen(false);
        state.appendScanProgress(report("Walking while hidden"));
        QCOMPARE(state.liveScan().detail(), std::string("Walking while hidden"));
        world.shell->setVisibleOnScreen(true);
        world.settle();
        // The running scan stays current and running, and its reports keep coming.
        QCOMPARE(state.currentScanId(), std::optional<std::string>("RUNNING"));
        QVERIFY(state.isScanning());
        state.appendScanProgress(report("Walking after showing"));
        QCOMPARE(state.liveScan().detail(), std::string("Walking after showing"));
        // The Trash is still read when the root comes back.
        QCOMPARE(world.trashReads.load(), 2);

        // Shown again once the scan is over: the last scan is restored.
        state.setWorkflow(WorkflowState::failed("Scan stopped."));
        world.shell->setVisibleOnScreen(false);
        world.shell->setVisibleOnScreen(true);
        QVERIFY(world.waitFor([&] { return state.currentScanId() == std::optional<std::string>("A"); }));
        QVERIFY(state.workflow().isIdle());
        world.settle();
    }

    void pollsEvery30SecondsOnlyWhileAWindowIsVisible() {
        ShellWorld world;
        world.shell->setVisibleOnScreen(true);
        world.settle();
        const auto reads = [&] {
            world.settle();
            return world.capacityReads.load();
        };
        const int before = reads();
        world.clock.advance(29s);
        QCOMPARE(reads(), before);
        world.clock.advance(1s);
        QCOMPARE(reads(), before + 1);
        // Hidden, minimised or covered: the poll starts no read.
        world.windowVisible = false;
        world.clock.advance(30s);
        world.clock.advance(30s);
        QCOMPARE(reads(), before + 1);
        world.windowVisible = true;
        world.clock.advance(30s);
        QCOMPARE(reads(), before + 2);
        // Off screen the poll stops; back on screen it starts its 30 s anew.
        world.shell->setVisibleOnScreen(false);
        world.clock.advance(60s);
        QCOMPARE(reads(), before + 2);
        world.shell->setVisibleOnScreen(true);
        const int shown = reads();
        world.clock.advance(30s);
        QCOMPARE(reads(), shown + 1);
        // Becoming active reads at once, whatever the poll does.
        world.shell->applicationBecameActive();
        QCOMPARE(reads(), shown + 2);
    }

    void historyChangesHalfASecondApartGiveOneTrashRead() {
        ShellWorld world;
        world.shell->setVisibleOnScreen(true);
        QVERIFY(world.waitFor([&] { return world.trash.hasLoaded(); }));
        world.settle();
        QCOMPARE(world.trashReads.load(), 1);

        world.state->setHistory({entry(1)});
        world.clock.advance(500ms);
        world.state->setHistory({entry(2), entry(1)});
        world.clock.advance(700ms);
        world.settle();
        QCOMPARE(world.trashReads.load(), 1);
        world.clock.advance(100ms);
        world.settle();
        QCOMPARE(world.trashReads.load(), 2);
        world.clock.advance(5s);
        world.settle();
        QCOMPARE(world.trashReads.load(), 2);
        // A reload with the same newest entry reads nothing.
        world.state->setHistory({entry(2)});
        world.clock.advance(1s);
        world.settle();
        QCOMPARE(world.trashReads.load(), 2);
    }

    void onlyAShrinkingTrashRefreshesTheVolume() {
        ShellWorld world;
        world.trashBytes = 5000;
        world.shell->setVisibleOnScreen(true);
        QVERIFY(world.waitFor([&] { return world.trash.snapshot().totalBytes() == 5000; }));
        world.settle();
        const auto reads = [&] {
            world.settle();
            return world.capacityReads.load();
        };
        const int before = reads();
        // Moving files to the Trash frees nothing.
        world.trashBytes = 9000;
        world.trash.refresh(world.store);
        QVERIFY(world.waitFor([&] { return world.trash.snapshot().totalBytes() == 9000; }));
        QCOMPARE(reads(), before);
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::trash)), QStringLiteral("9.0KB"));
        // Emptying it: the free space now and once more 5 s later.
        world.trashBytes = 0;
        world.trash.refresh(world.store);
        QVERIFY(world.waitFor([&] { return world.trash.snapshot().totalBytes() == 0; }));
        QCOMPARE(reads(), before + 1);
        world.clock.advance(5s);
        QCOMPARE(reads(), before + 2);
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::trash)), QString());
    }

    void badgesFollowTheModelsAtOnce() {
        ShellWorld world;
        QSignalSpy tags(world.shell.get(), &MainWindowShell::tagsChanged);
        QCOMPARE(world.shell->tags().size(), 15);
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::agentAccess)), QStringLiteral("MCP"));
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::duplicates)), QString());

        DuplicateFile a;
        a.path = "/data/A/a";
        a.allocSize = a.size = 3000;
        a.fileID = 1;
        DuplicateFile b = a;
        b.path = "/data/A/b";
        b.fileID = 2;
        auto group =
            DuplicateGroup::make("g", 3000, {DuplicateCopy::make({a}), DuplicateCopy::make({b})}, false);
        DuplicateSearchResult found;
        found.scanId = "A";
        found.groups = {group};
        world.duplicates.setResult(found);
        // The search belongs to no scan while none is loaded: shown (two absent ids).
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::duplicates)), QStringLiteral("3.0KB"));
        world.state->setCurrentScanId("A");
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::duplicates)), QString());
        world.duplicates.setScanId("A");
        QCOMPARE(world.shell->tags().at(static_cast<int>(AppTab::duplicates)), QStringLiteral("3.0KB"));
        const int before = tags.count();
        // Keeping the other copy frees as much: the badge text stays, nobody is told.
        world.duplicates.choose("g", DuplicateChoice{"/data/A/b", DuplicateMode::trash});
        QCOMPARE(tags.count(), before);
        world.settle();
    }

    // The badge is the page's own figure: a copy in a protected folder (or
    // a model store) stays, so the badge leaves it out as the hero does,
    // and follows the list as it changes.
    void theDuplicatesBadgeLeavesOutWhatStays() {
        ShellWorld world;
        world.state->setCurrentScanId("A");
        const auto fileAt = [](const std::string& path, std::uint64_t id) {
            DuplicateFile file;
            file.path = path;
            file.allocSize = file.size = 4000;
            file.fileID = id;
            return file;
        };
        DuplicateSearchResult found;
        found.scanId = "A";
        found.groups = {DuplicateGroup::make("g", 4000,
                                             {DuplicateCopy::make({fileAt("/data/A/video.webm", 1)}),
                                              DuplicateCopy::make({fileAt("/data/A/Backup/video.webm", 2)}),
                                              DuplicateCopy::make({fileAt("/data/A/old/video.webm", 3)})},
                                             false)};
        world.duplicates.setResult(found);
        world.duplicates.setScanId("A");
        const auto badge = [&] { return world.shell->tags().at(static_cast<int>(AppTab::duplicates)); };
        const auto pageFigure = [&] {
            const DuplicateStays stays(world.state->home(), world.state->protection().list());
            return DuplicatesPageTexts::hero(*world.duplicates.result(), world.duplicates.choices(),
                                             PlatformWords::system(), stays)
                .now;
        };
        QCOMPARE(pageFigure(), 8000);
        QCOMPARE(badge(), QString::fromStdString(formatBytesCompact(8000)));

        world.state->protection().add({"/data/A/Backup"}, ProtectionKind::protected_);
        QCOMPARE(pageFigure(), 4000);
        QCOMPARE(badge(), QString::fromStdString(formatBytesCompact(4000)));
        // The protected copy kept: both others stay counted but the kept one.
        world.duplicates.choose("g", DuplicateChoice{"/data/A/Backup/video.webm", DuplicateMode::trash});
        QCOMPARE(pageFigure(), 8000);
        QCOMPARE(badge(), QString::fromStdString(formatBytesCompact(8000)));
        world.duplicates.choose("g", DuplicateChoice{"/data/A/video.webm", DuplicateMode::trash});
        world.state->protection().add({"/data/A/old"}, ProtectionKind::protected_);
        QCOMPARE(pageFigure(), 0);
        QCOMPARE(badge(), QString());
        world.state->protection().remove("/data/A/Backup", ProtectionKind::protected_);
        QCOMPARE(badge(), QString::fromStdString(formatBytesCompact(pageFigure())));
        QCOMPARE(pageFigure(), 4000);
        world.settle();
    }

    void sectionsAndSheets() {
        ShellWorld world;
        auto& state = *world.state;
        QSignalSpy tabs(&state, &VelmoraAppState::selectedTabChanged);
        QSignalSpy shellTabs(world.shell.get(), &MainWindowShell::selectedTabChanged);
        world.shell->select(static_cast<int>(AppTab::overview));
        QCOMPARE(tabs.count(), 0);
        world.shell->select(static_cast<int>(AppTab::trash));
        QCOMPARE(state.selectedTab(), AppTab::trash);
        QCOMPARE(world.shell->selectedTab(), static_cast<int>(AppTab::trash));
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(shellTabs.count(), 1);
        world.shell->select(static_cast<int>(AppTab::trash));
        QCOMPARE(tabs.count(), 1);
        world.shell->select(99);
        QCOMPARE(state.selectedTab(), AppTab::trash);

        QSignalSpy sheets(world.shell.get(), &MainWindowShell::sheetChanged);
        state.setActiveSheet(ActiveSheet{ActiveSheet::CategorySheet{Category::media}});
        QCOMPARE(world.shell->sheet().value(QStringLiteral("kind")).toString(), QStringLiteral("category"));
        QCOMPARE(world.shell->sheet().value(QStringLiteral("id")).toString(),
                 QStringLiteral("category-Media"));
        QCOMPARE(world.shell->sheet().value(QStringLiteral("title")).toString(), QStringLiteral("Media"));
        state.setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
        QCOMPARE(world.shell->sheet().value(QStringLiteral("kind")).toString(), QStringLiteral("drives"));
        world.shell->closeSheet();
        QVERIFY(!state.activeSheet().has_value());
        QVERIFY(world.shell->sheet().isEmpty());
        QCOMPARE(sheets.count(), 3);
        QVERIFY(world.closedReclaims.empty());
        // A dismissed plan's sheet is reported with its (idle) session; cleared by the state, it is not.
        ReclaimPlan plan;
        plan.id = "P1";
        state.setActiveSheet(ActiveSheet{ActiveSheet::Plan{plan}});
        world.shell->closeSheet();
        state.setActiveSheet(ActiveSheet{ActiveSheet::Plan{plan}});
        state.setActiveSheet(std::nullopt);
        QCOMPARE(world.closedReclaims, (std::vector<std::pair<std::string, bool>>{{"P1", false}}));
        world.settle();
    }

    void theRootShowsEachSectionsPageAndItsSheets() {
        ShellWorld world;
        auto& state = *world.state;
        RootWindow shown(state);
        QVERIFY(shown.shown());
        auto* window = shown.window;
        auto* root = shown.root;
        auto* pages = qvariant_cast<QQuickItem*>(root->property("pages"));
        const auto currentPage = [&] { return qvariant_cast<QQuickItem*>(pages->property("currentItem")); };
        // On screen: the last scan is restored.
        QVERIFY(world.waitFor([&] { return state.currentScanId() == std::optional<std::string>("A"); }));

        const std::vector<const char*> titles{"Storage Overview", "Storage Map", "Large files", "Time Range",
                                              "Ask your disk", "Quick Clean",   "Unused",      "Duplicates",
                                              "Projects", "Apps",          "Dev Caches",  "Trash",
                                              "History",  "AI and agents", "Support"};
        for (int tab = 0; tab < static_cast<int>(titles.size()); ++tab) {
            state.selectTab(tab);
            QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("page%1").arg(tab));
            QVERIFY(currentPage()->isVisible());
            auto* title = findItem(currentPage(), QStringLiteral("headerTitle"));
            QVERIFY(title != nullptr);
            QCOMPARE(title->property("text").toString(), QString::fromUtf8(titles.at(tab)));
            QCOMPARE(pages->property("depth").toInt(), 1);
        }

        // A new index revision rebuilds Storage Map only: Time Range reads its
        // data again and keeps the user's choices.
        for (const auto& [tab, rebuilt] :
             std::vector<std::pair<int, bool>>{{0, false}, {1, true}, {3, false}, {11, false}}) {
            state.selectTab(tab);
            QTRY_COMPARE(currentPage()->objectName(), QStringLiteral("page%1").arg(tab));
            QPointer<QQuickItem> before = currentPage();
            state.setIndexRevision(state.indexRevision() + 1);
            QTRY_VERIFY(currentPage() != nullptr);
            QCOMPARE(currentPage() != before.data(), rebuilt);
        }

        // A category sheet: at least 760 x 560; Done clears the state's sheet.
        auto* popup = qvariant_cast<QObject*>(root->property("sheetPopup"));
        state.setActiveSheet(ActiveSheet{ActiveSheet::CategorySheet{Category::documents}});
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(popup->property("width").toDouble() >= 760);
        QVERIFY(popup->property("height").toDouble() >= 560);
        auto* content = qvariant_cast<QQuickItem*>(popup->property("contentItem"));
        auto* done = findItem(content, QStringLiteral("sheetDone"));
        QVERIFY(done != nullptr);
        QMetaObject::invokeMethod(done, "clicked");
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(!state.activeSheet().has_value());
        // Escape dismisses as well; clearing the state closes the sheet.
        state.setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
        QTRY_VERIFY(popup->property("opened").toBool());
        QVERIFY(popup->property("width").toDouble() < 760);
        QTest::keyClick(window, Qt::Key_Escape);
        QTRY_VERIFY(!popup->property("visible").toBool());
        QVERIFY(!state.activeSheet().has_value());
        state.setActiveSheet(ActiveSheet{ActiveSheet::Drives{}});
        QTRY_VERIFY(popup->property("opened").toBool());
        state.setActiveSheet(std::nullopt);
        QTRY_VERIFY(!popup->property("visible").toBool());

        // The window closed to the tray and shown again during a scan keeps it.
        state.beginScan("RUNNING");
        state.setWorkflow(WorkflowState::running(report("Starting")));
        window->hide();
        QTRY_VERIFY(!root->findChild<MainWindowShell*>()->visibleOnScreen());
        state.appendScanProgress(report("Walking while hidden"));
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_VERIFY(root->findChild<MainWindowShell*>()->visibleOnScreen());
        world.settle();
        QCOMPARE(state.currentScanId(), std::optional<std::string>("RUNNING"));
        QVERIFY(state.isScanning());
        state.appendScanProgress(report("Walking after showing"));
        QCOMPARE(state.liveScan().detail(), std::string("Walking after showing"));
        shown.object.reset();
        world.settle();
    }

    void aDoubleClickOnTheToolbarsEmptyAreaMaximisesAndRestores() {
        ShellWorld world;
        RootWindow shown(*world.state);
        QVERIFY(shown.shown());
        auto* area = findItem(shown.root, QStringLiteral("toolbarDragArea"));
        QVERIFY(area != nullptr);
        QVERIFY(area->width() > 100);
        const auto middle = [&] { return area->mapToScene(QPointF(40, area->height() / 2)).toPoint(); };
        QCOMPARE(shown.window->visibility(), QWindow::Windowed);
        QTest::mouseDClick(shown.window, Qt::LeftButton, {}, middle());
        QTRY_COMPARE(shown.window->visibility(), QWindow::Maximized);
        QTest::mouseDClick(shown.window, Qt::LeftButton, {}, middle());
        QTRY_COMPARE(shown.window->visibility(), QWindow::Windowed);
        // One click changes nothing.
        QTest::mouseClick(shown.window, Qt::LeftButton, {}, middle());
        QCoreApplication::processEvents();
        QCOMPARE(shown.window->visibility(), QWindow::Windowed);
        shown.object.reset();
        world.settle();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("MainWindowShell", velmora::test::MainWindowShellTests)

#include "MainWindowShellTests.moc"
