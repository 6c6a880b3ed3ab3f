// The History page's actions for real, in a temporary HOME and XDG_DATA_HOME
// under a private session bus: two runs through the system runner put three
// files in the Trash and `trash-restore` puts one back; "Show" hands the
// file manager (a fake FileManager1 on the bus, which records the call) the
// two Trash URIs still there, and without that service the opener gets the
// Trash's files folder. An undo-log entry written here with two worktree
// removals, one with a re-create command, copies exactly that command.
#include <algorithm>
#include <filesystem>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QTest>

#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "AppTestRegistry.hpp"
#include "Features/History/HistoryModel.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Platform/FileManagerReveal.hpp"
#include "ReclaimFakes.hpp"
#include "State/LedgerModel.hpp"
#include "ToolbarFakes.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// org.freedesktop.FileManager1 as a file manager serves it: it only records.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QStringList shown;
    int calls = 0;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString&) {
        ++calls;
        shown = uris;
    }
};

ReclaimPlan plan(const std::string& id, const std::vector<fs::path>& files) {
    std::vector<ReclaimPlanItem> items;
    for (const auto& file : files)
        items.push_back(reviewedTrashItem(file.string(), static_cast<std::int64_t>(fs::file_size(file))));
    return ReclaimPlan{id, "S", dateFromUnix(1'800'000'200, 0), std::move(items), {}, {}};
}

QString uri(const fs::path& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path.string())).toString();
}

}  // namespace

class HistoryOnARunTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showRevealsWhatTheTrashStillHoldsAndCopyTakesTheStoredCommand() {
        auto bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) QSKIP("no session bus: run under dbus-run-session");
        ToolbarWorld world;
        const fs::path home = world.home.path();
        ScopedEnv data("XDG_DATA_HOME", (home / ".local/share").string());
        const fs::path trash = home / ".local/share/Trash/files";
        for (const char* name : {"one.log", "two.log", "three.log"})
            writeFile(home / "work" / name, std::string(4'000, name[0]));
        ScanSummaryStore::writeScanMetadata(*world.store, "S", dateFromUnix(1'800'000'000, 0),
                                            {home.string()});
        ScanSummaryStore::markScanComplete(*world.store, "S", dateFromUnix(1'800'000'100, 0));

        auto runner = ReclaimRunner::system(*world.store);
        const QString first = QStringLiteral("9D000000-0000-4000-8000-000000000001");
        const QString second = QStringLiteral("9D000000-0000-4000-8000-000000000002");
        // The test's own runs, which read what the scan recorded of their items.
        const auto run = [&](const ReclaimPlan& toRun) {
            return ownRead([&] { return runner->run(toRun); });
        };
        QCOMPARE(
            run(plan(first.toStdString(), {home / "work/one.log", home / "work/two.log"})).trashedCount(),
            std::size_t(2));
        QCOMPARE(run(plan(second.toStdString(), {home / "work/three.log"})).trashedCount(), std::size_t(1));
        QVERIFY(fs::exists(trash / "two.log"));

        // The user puts one item back with the desktop's own tool.
        const auto restored =
            runProgram("/usr/bin/trash-restore", {(home / "work/two.log").string()}, {}, "0\n");
        QCOMPARE(restored.exitCode, 0);
        QVERIFY(fs::exists(home / "work/two.log"));
        QVERIFY(!fs::exists(trash / "two.log"));

        // A run of the worktree cleaner, as the undo log stores it.
        SQLiteUndoLogStore undoLog(*world.store);
        UndoLogEntry worktrees;
        worktrees.planId = "9D000000-0000-4000-8000-000000000003";
        worktrees.createdAt = std::chrono::system_clock::from_time_t(1'800'000'300);
        worktrees.worktreeRemovals = {
            WorktreeRemovalRecord{"/r", "/r-wt/one", std::nullopt, std::nullopt, ""},
            WorktreeRemovalRecord{"/r", "/r-wt/two words", "two", std::nullopt, ""}};
        undoLog.record(worktrees);

        QStringList opened;
        FileManagerReveal::shared().setWays(FileManagerReveal::systemShowItems(),
                                            [&](const QUrl& folder, std::function<void(bool)> done) {
                                                opened.push_back(folder.toString());
                                                done(true);
                                            });
        LedgerModel ledger(LedgerModel::Reads{});
        HistoryModel model;
        model.setLedger(&ledger);
        model.setAppState(world.state.get());
        world.state->setHistory(ownRead([&] { return undoLog.recent(10); }));
        // The Trash locations are checked on the worker pool.
        const auto shows = [&](const QString& planId) {
            const auto& rows = model.figures().rows;
            return std::any_of(rows.begin(), rows.end(), [&](const HistoryContent::Row& row) {
                return row.planId == planId.toStdString() && !row.existingTrashPaths.empty();
            });
        };
        QVERIFY(QTest::qWaitFor([&] { return shows(first) && shows(second); }, 10000));

        FakeFileManager fileManager;
        QVERIFY(bus.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &fileManager,
                                   QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        model.show(first);
        QVERIFY(QTest::qWaitFor([&] { return fileManager.calls == 1; }, 10000));
        QCOMPARE(fileManager.shown, QStringList{uri(trash / "one.log")});
        model.show(second);
        QVERIFY(QTest::qWaitFor([&] { return fileManager.calls == 2; }, 10000));
        QCOMPARE(fileManager.shown, QStringList{uri(trash / "three.log")});
        QVERIFY(opened.isEmpty());

        // No file manager on the bus: the Trash's folder opens, never the item.
        QVERIFY(bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1")));
        bus.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        model.show(first);
        QVERIFY(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10000));
        QCOMPARE(opened, QStringList{QUrl::fromLocalFile(QString::fromStdString(trash.string())).toString()});
        QCOMPARE(fileManager.calls, 2);

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        model.copyRecreate(QString::fromStdString(worktrees.planId));
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("git -C /r worktree add '/r-wt/two words' two"));
        FileManagerReveal::shared().setWays();
        world.settle();
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("HistoryOnARun", velmora::test::HistoryOnARunTests)

#include "HistoryOnARunTests.moc"
