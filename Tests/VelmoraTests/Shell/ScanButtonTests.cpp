// The toolbar's scan button: its modes on the state's clock (Done only after
// a run it saw end finished, for 2 seconds, a new scan winning over Done, a
// button gone during the wait), Ctrl+R only in scan mode, the menu's entries
// and tooltips in both words, the scans each entry starts, the drive picker
// opening at once, a refused folder that starts nothing, and Done's click.
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include "AppTestRegistry.hpp"
#include "Model/L10n.hpp"
#include "Shell/Toolbar/QuickScanButtonModel.hpp"
#include "Shell/Toolbar/ScanFolderPicker.hpp"
#include "Shell/Toolbar/ScanMenu.hpp"
#include "ToolbarFakes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

using Mode = QuickScanButtonModel::Mode;
using namespace std::chrono_literals;

// Progress is left at its defaults: the button tests that use this look only at which state the
// workflow is in, not at any figures.
WorkflowState running() {
    return WorkflowState::running(ScanWorkflowProgress{});
}
WorkflowState finished() {
    return WorkflowState::finished(ScanWorkflowResult{});
}

// Two conditions, because the workflow leaving its running state and the worker going away are
// separate facts. Tests that read the stored scans wait for both.
bool ended(const VelmoraAppState& state) {
    return !state.isScanning() && !state.hasScanWorker();
}

}  // namespace

// Each slot builds its own ToolbarWorld, so no slot sees another's clock, stored scans or volumes.
// Where a button is given the state matters: it judges Done by the runs it saw from then on.
class ScanButtonTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void modesFollowTheWorkflowAndTheClock() {
        ToolbarWorld world;
        auto& state = *world.state;
        QuickScanButtonModel button;
        // The button is attached before the first step, so it sees the run in the table begin as
        // well as end.
        button.setAppState(&state);
        QSignalSpy modes(&button, &QuickScanButtonModel::modeChanged);
        QCOMPARE(button.mode(), Mode::scan);
        QVERIFY(button.shortcutEnabled());

        // Steps share one button, one state and one clock, and run in order. Each expected mode
        // depends on the steps before it, so a row added, moved or removed can change what later
        // rows should expect.
        struct Step {
            const char* name;
            std::function<void()> act;
            Mode mode;
            bool shortcut;
        };
        // The lambdas capture by reference and run only in the loop below; building the table
        // changes nothing. On the clock, the first Done starts at 0 ms, holds at 1999 and is gone
        // at 2000.
        const std::vector<Step> steps{
            {"a scan starts", [&] { state.setWorkflow(running()); }, Mode::progress, false},
            {"it finishes: Done", [&] { state.setWorkflow(finished()); }, Mode::done, false},
            {"1.999 s later still Done", [&] { world.clock.advance(1999ms); }, Mode::done, false},
            {"2 s after: the scan button again", [&] { world.clock.advance(1ms); }, Mode::scan, true},
            {"another scan", [&] { state.setWorkflow(running()); }, Mode::progress, false},
            {"it fails: no Done", [&] { state.setWorkflow(WorkflowState::failed("Scan stopped.")); },
             Mode::scan, true},
            {"a finished state without a run seen: no Done", [&] { state.setWorkflow(finished()); },
             Mode::scan, true},
            {"a run that goes idle (a scan loaded): no Done",
             [&] {
                 // Both changes happen in one step, so the button does see a run. What rules Done
                 // out here is that the run ended idle instead of finished.
                 state.setWorkflow(running());
                 state.setWorkflow(WorkflowState::idle());
             },
             Mode::scan, true},
            {"Done again",
             [&] {
                 // A new run is needed to get Done back, since finished alone gave none two steps
                 // earlier. This Done begins at 2000 ms on the clock, and its wait falls due at
                 // 4000.
                 state.setWorkflow(running());
                 state.setWorkflow(finished());
             },
             Mode::done, false},
            {"a new scan during Done: progress at once", [&] { state.setWorkflow(running()); },
             Mode::progress, false},
            {"the pending wait still clears Done under the pill", [&] { world.clock.advance(2000ms); },
             Mode::progress, false},
            {"so that this scan's end shows a fresh Done", [&] { state.setWorkflow(finished()); }, Mode::done,
             false},
        };
        for (const auto& step : steps) {
            step.act();
            // The step's name is the failure message, as the line number is the same for every
            // step.
            QVERIFY2(button.mode() == step.mode, step.name);
            QVERIFY2(button.shortcutEnabled() == step.shortcut, step.name);
        }
        // The first Done's wait was replaced: one wait, 2 s from the last end.
        world.clock.advance(1999ms);
        // The last finish came at 4000 ms, just after the earlier wait ran out. Done must
        // therefore hold at 5999 and give way at 6000; a leftover earlier wait would show up as a
        // shorter Done.
        QCOMPARE(button.mode(), Mode::done);
        world.clock.advance(1ms);
        QCOMPARE(button.mode(), Mode::scan);
        // Only that the signal was sent is checked. The number of changes is left open, so an
        // extra or merged notification does not fail the test.
        QVERIFY(modes.count() > 0);
    }

    void aButtonThatAppearsAfterAFinishedScanShowsScan() {
        ToolbarWorld world;
        auto& state = *world.state;
        state.setWorkflow(running());
        state.setWorkflow(finished());
        QuickScanButtonModel button;
        // Attached only after the finish: the state reads finished, but this button saw no run, so
        // it starts in scan mode.
        button.setAppState(&state);
        QCOMPARE(button.mode(), Mode::scan);
        // One that appears while a scan runs does show Done at its end.
        state.setWorkflow(running());
        QuickScanButtonModel during;
        // Attached between the start and the end of the run, the button takes a run already under
        // way as one it has seen.
        during.setAppState(&state);
        state.setWorkflow(finished());
        QCOMPARE(during.mode(), Mode::done);
    }

    void theDoneWaitOutlivingTheButtonIsHarmless() {
        ToolbarWorld world;
        auto& state = *world.state;
        auto button = std::make_unique<QuickScanButtonModel>();
        button->setAppState(&state);
        state.setWorkflow(running());
        state.setWorkflow(finished());
        QCOMPARE(button->mode(), Mode::done);
        // The button is destroyed while its 2 second wait is still pending. Advancing the clock
        // next reaches the moment the wait falls due, which must not touch the destroyed object.
        button.reset();
        world.clock.advance(2000ms);
        // The window shown again: a new button over the same state.
        QuickScanButtonModel again;
        // The state is still finished from the earlier run, so this also shows that the memory of
        // a seen run belongs to the button and not to the state.
        again.setAppState(&state);
        QCOMPARE(again.mode(), Mode::scan);
        // The second button showed no Done and so has no wait of its own; with the first one's
        // wait over, the clock must count nothing alive.
        QCOMPARE(world.clock.alive(), std::size_t(0));
    }

    void theMenuEntriesInBothWords() {
        using Action = ScanMenuEntry::Action;
        // Whole entries are compared, so title, tooltip, action and order are all fixed by this
        // list.
        const std::vector<ScanMenuEntry> mac{
            {"Quick Scan", "Reads only the folders that changed since the last Quick Scan, when it can",
             Action::quickScan},
            {"Full Rescan", "Reads your home folder and /Applications again from scratch",
             Action::fullRescan},
            {"Scan Folder\u2026", "", Action::scanFolder},
            {"Scan Drive\u2026", "Scan a connected disk other than your startup disk", Action::scanDrive},
        };
        QCOMPARE(ScanMenu::entries(PlatformWords::macOS()), mac);
        // Only the tooltips at index 1 and 3 differ between the platforms. They are replaced by
        // position, so reordering the list above means changing these indexes too.
        auto linux = mac;
        linux[1].tooltip = "Reads your home folder again from scratch";
        linux[3].tooltip = "Scan a connected disk other than your system disk";
        // Called without words, entries() must give the Linux texts, and quickScanHelp() below
        // likewise.
        QCOMPARE(ScanMenu::entries(), linux);
        QCOMPARE(ScanMenu::quickScanHelp(PlatformWords::macOS()),
                 std::string("Scan your home folder and /Applications"));
        QCOMPARE(ScanMenu::quickScanHelp(), std::string("Scan your home folder"));
        // The titles end in the one ellipsis character, not three dots.
        QCOMPARE(mac[2].title.size(), std::string("Scan Folder").size() + 3);

        // No state is attached: the menu, the key badge and the help text have to work without
        // one.
        QuickScanButtonModel button;
        const auto entries = button.menuEntries();
        QCOMPARE(entries.size(), 4);
        for (int i = 0; i < 4; ++i) {
            // Each entry reaches the menu as a map with the keys title, tooltip and action. The
            // action is the enum's integer, the same form that runMenuEntry takes in the tests
            // below.
            const auto map = entries[i].toMap();
            QCOMPARE(map.value(QStringLiteral("title")).toString().toStdString(),
                     linux[std::size_t(i)].title);
            QCOMPARE(map.value(QStringLiteral("tooltip")).toString().toStdString(),
                     linux[std::size_t(i)].tooltip);
            QCOMPARE(map.value(QStringLiteral("action")).toInt(),
                     static_cast<int>(linux[std::size_t(i)].action));
        }
        QCOMPARE(button.keyBadge(), QStringLiteral("Ctrl+R"));
        QCOMPARE(button.help(), QStringLiteral("Scan your home folder"));
    }

    void quickScanAndFullRescanStartTheQuickScanRoots() {
        struct Row {
            const char* name;
            std::function<void(QuickScanButtonModel&)> press;
            std::string kind;
        };
        // The numbers 0 and 1 passed to runMenuEntry stand for Quick Scan and Full Rescan. The
        // main button and the first menu entry must lead to the same kind of scan.
        const std::vector<Row> rows{
            {"the main button", [](QuickScanButtonModel& b) { b.quickScan(); }, "Quick scan"},
            {"the menu's Quick Scan", [](QuickScanButtonModel& b) { b.runMenuEntry(0); }, "Quick scan"},
            {"the menu's Full Rescan", [](QuickScanButtonModel& b) { b.runMenuEntry(1); }, "Full rescan"},
        };
        for (const auto& row : rows) {
            // A new world for each row, because the check further down expects exactly one stored
            // scan.
            ToolbarWorld world;
            auto& state = *world.state;
            QuickScanButtonModel button;
            button.setAppState(&state);
            row.press(button);
            // Checked without waiting: the press itself must put the state into scanning, before
            // the worker has finished anything.
            QVERIFY2(state.isScanning(), row.name);
            QVERIFY2(state.liveScan().kind() == row.kind, row.name);
            QCOMPARE(button.mode(), Mode::progress);
            QVERIFY(world.waitUntil([&] { return ended(state); }));
            QVERIFY2(std::holds_alternative<WorkflowState::Finished>(state.workflow().value()), row.name);
            // The scan runs in real time but Done's wait is on the test clock, so Done is still
            // showing however long the scan took.
            QVERIFY2(button.mode() == Mode::done, row.name);
            const auto scans = world.scans();
            QCOMPARE(scans.size(), std::size_t(1));
            // Full Rescan covers the same roots as Quick Scan; in this table the two differ only
            // in their kind.
            QCOMPARE(scans.front().rootPaths, VelmoraAppState::quickScanRoots());
            world.clock.advance(2000ms);
            QCOMPARE(button.mode(), Mode::scan);
        }
    }

    void scanDriveOpensTheDrivePickerAtOnce() {
        ToolbarWorld world;
        auto& state = *world.state;
        MountedVolume disk;
        disk.path = "/media/user/Backup Disk";
        disk.name = "Backup Disk";
        disk.isEjectable = true;
        disk.totalBytes = 100;
        disk.availableBytes = 40;
        world.volumes->all = {disk};
        QuickScanButtonModel button;
        button.setAppState(&state);
        // The spy is connected before the press, so that a sheet opened within the call is
        // counted.
        QSignalSpy sheets(&state, &VelmoraAppState::activeSheetChanged);
        button.runMenuEntry(static_cast<int>(ScanMenuEntry::Action::scanDrive));
        // The sheet at once, while the volumes are still being read.
        QCOMPARE(sheets.count(), 1);
        QVERIFY(state.activeSheet().has_value());
        QCOMPARE(state.activeSheet()->id(), std::string("drives"));
        // Still empty right after the press, which shows that the sheet did not wait for the
        // volumes. The fake disk arrives later, in the wait below.
        QVERIFY(state.mountedVolumes().empty());
        QVERIFY(world.waitUntil([&] { return state.mountedVolumes().size() == 1; }));
        // Choosing Scan Drive only opens the picker; no scan may start before a drive is chosen.
        QVERIFY(!state.isScanning());
    }

    void aRefusedFolderShowsWhyAndStartsNothing() {
        ToolbarWorld world;
        auto& state = *world.state;
        const auto backup = world.home.path() / "Backups.backupdb/host/Latest";
        // The folder really exists, so the refusal cannot come from a missing path.
        std::filesystem::create_directories(backup);
        QuickScanButtonModel button;
        button.setAppState(&state);
        QSignalSpy folderAsked(&button, &QuickScanButtonModel::folderRequested);
        // This entry only asks for a folder, through folderRequested. The scan starts from
        // scanFolder, once a URL is handed back.
        button.runMenuEntry(static_cast<int>(ScanMenuEntry::Action::scanFolder));
        QCOMPARE(folderAsked.count(), 1);
        QVERIFY(!state.isScanning());

        // scanFolder returns the reason as text when it refuses, and a default QString when it
        // accepts, as the second half of this test checks.
        const QString refusal =
            button.scanFolder(QUrl::fromLocalFile(QString::fromStdString(backup.string())));
        QVERIFY2(refusal.contains(QStringLiteral("backup")), qPrintable(refusal));
        QCOMPARE(button.refusalTitle(), QStringLiteral("Velmora cannot scan this folder"));
        // A refusal must leave no trace: the workflow is idle, no scan is current, no worker
        // exists and nothing is stored.
        QVERIFY(state.workflow().isIdle());
        QVERIFY(!state.currentScanId());
        QVERIFY(!state.hasScanWorker());
        QVERIFY(world.scans().empty());

        // An accepted folder starts a folder scan of it.
        const auto folder = world.home.path() / "Documents";
        std::filesystem::create_directories(folder);
        QCOMPARE(button.scanFolder(QUrl::fromLocalFile(QString::fromStdString(folder.string()))), QString());
        QVERIFY(state.isScanning());
        QCOMPARE(state.liveScan().kind(), std::string("Folder scan"));
        QVERIFY(world.waitUntil([&] { return ended(state); }));
        // The refused folder stored nothing, so the first stored scan is the one of Documents,
        // with that folder as its only root.
        QCOMPARE(world.scans().front().rootPaths, std::vector<std::string>{folder.string()});
    }

    void doneOpensTheOverviewOnlyFromAnotherPage() {
        ToolbarWorld world;
        auto& state = *world.state;
        QuickScanButtonModel button;
        button.setAppState(&state);
        QSignalSpy tabs(&state, &VelmoraAppState::selectedTabChanged);
        button.openOverview();
        // From the starting page the click must not even send selectedTabChanged, so the signal is
        // counted instead of the tab being compared.
        QCOMPARE(tabs.count(), 0);
        state.setSelectedTab(AppTab::trash);
        button.openOverview();
        QCOMPARE(state.selectedTab(), AppTab::overview);
    }
};

}  // namespace velmora::test

// Placed outside the namespace, hence the full class name. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this .cpp file.
VELMORA_APP_TEST("ScanButton", velmora::test::ScanButtonTests)

#include "ScanButtonTests.moc"
