// The toolbar's scan picker: its label and status dot, the rows (legacy,
// incomplete, current, a drive pill and its tooltip when the drive is not
// connected, names kept as they are), the list's height, its body (skeleton
// rows, rows, the empty text), a delete that only the confirmation carries
// out, and no load or delete while a scan runs.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "Shell/ScanPicker/ScanPickerModel.hpp"
#include "ToolbarFakes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Name and mount folder are separate arguments because a drive's label may hold characters that
// its folder does not, as in the drive named <b>x</b> that is mounted at xdrive.
MountedVolume drive(const std::string& name, const std::string& folder) {
    MountedVolume volume;
    volume.path = "/media/user/" + folder;
    volume.name = name;
    volume.isEjectable = true;
    volume.totalBytes = 1'000'000;
    volume.availableBytes = 400'000;
    return volume;
}

// The record count and size are fixed, so the rows in these tests differ only in id, dates and
// roots. Without a completed date, the scan has no recorded end.
ScanSummary summary(std::string id, std::optional<Date> created, std::vector<std::string> roots,
                    std::optional<Date> completed) {
    return ScanSummary{std::move(id), created, std::move(roots), 1234, 4'200'000'000, completed};
}

}  // namespace

// The tests act through the picker or directly on the state, then read the picker's texts and
// flags. Loads, deletes and volume reads finish later, so each is waited for before its result is
// checked.
class ScanPickerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelAndDot() {
        ToolbarWorld world;
        auto& state = *world.state;
        world.addScan("ABCDEF12-3456-4789-8ABC-DEF012345678", 1, true, world.home.path().string());
        // This root lies below the mount folder of the drive set up next, not at it. That is
        // enough for the scan to count as the drive's.
        world.addScan("D15C0000-0000-4000-8000-000000000001", 2, true, "/media/user/xdrive/photos");
        // A label is free text; the folder it is mounted at is not.
        world.volumes->all = {drive("<b>x</b>", "xdrive")};
        state.refreshMountedVolumes();
        // The volumes are read in the background. Without this wait, the last row could look for
        // its drive before the list is there.
        QVERIFY(world.waitUntil([&] { return state.mountedVolumes().size() == 1; }));
        ScanPickerModel picker;
        picker.setAppState(&state);

        // Rows run in order on one picker, and what a row loads stays loaded. The running row
        // therefore still shows the id loaded by the row before it.
        struct Row {
            const char* name;
            std::function<void()> act;
            QString label;
            QString dot;
            bool showsDrive;
        };
        const std::vector<Row> rows{
            {"no scan loaded", [] {}, QStringLiteral("no scan loaded"), QStringLiteral("fg3"), false},
            {"a scan loaded: its short id in lower case",
             [&] {
                 // loadScan reports its end through a callback, supplied here by world.run, so the
                 // loop's checks see the loaded scan. The label keeps the first 8 characters of
                 // the id, ABCDEF12, in lower case.
                 world.run([&](auto done) { state.loadScan("ABCDEF12-3456-4789-8ABC-DEF012345678", done); });
             },
             QStringLiteral("scan abcdef12"), QStringLiteral("ok"), false},
            {"any scan running", [&] { state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{})); },
             QStringLiteral("scan abcdef12"), QStringLiteral("accentB"), false},
            {"a drive's scan: the drive's name first, as it is",
             [&] {
                 // Back to idle first: the run from the row before would otherwise keep the dot at
                 // accentB, where this row expects ok.
                 state.setWorkflow(WorkflowState::idle());
                 world.run([&](auto done) { state.refreshScansIndex(done); });
                 world.run([&](auto done) { state.loadScan("D15C0000-0000-4000-8000-000000000001", done); });
             },
             QStringLiteral("<b>x</b> \u00B7 scan d15c0000"), QStringLiteral("ok"), true},
        };
        for (const auto& row : rows) {
            row.act();
            // The message is the actual label instead of the row's name, so a failure shows what
            // the picker made.
            QVERIFY2(picker.label() == row.label, qPrintable(picker.label()));
            QVERIFY2(picker.dotColorName() == row.dot, row.name);
            // The colour name and the colour itself are both checked, so the two cannot drift
            // apart from the theme.
            QVERIFY2(picker.dotColor() == Theme::color(row.dot.toLatin1().constData()), row.name);
            QVERIFY2(picker.showsDrive() == row.showsDrive, row.name);
        }
    }

    void rowTexts() {
        // A fixed moment, and the expected subtitles use the same formatShortDate as this test's
        // rows do. The test then does not depend on how a date is written where it runs.
        const Date created = dateFromUnix(1'800'000'000, 0);
        const Date done = created + std::chrono::seconds(30);
        // Shared tail of the expected subtitles. Sizes use decimal units: 4,200,000,000 bytes
        // divided by 1,000,000,000 gives 4.20 GB.
        const std::string sizes = " \u00B7 " + formatCount(1234) + " items \u00B7 4.20 GB";
        MountedVolume mounted = drive("Photos", "Photos");
        struct Row {
            const char* name;
            ScanSummary scan;
            // The drive is passed in by the test, not looked up from the roots. Its last value is
            // the mounted volume; without one, the tooltip gains ", not connected" while the pill
            // keeps the drive's name.
            std::optional<ScanDrive> drive;
            bool current;
            std::string subtitle;
            bool complete;
            std::optional<std::string> driveName;
            std::string driveHelp;
        };
        // The first two rows both lack a completed date, yet only the second is incomplete. A scan
        // with no created date either is a legacy one and counts as complete, with the word legacy
        // where the date would be.
        const std::vector<Row> rows{
            {"a legacy scan", summary("LEGACY01-aaaa", std::nullopt, {"/home/user"}, std::nullopt),
             std::nullopt, false, "legacy" + sizes, true, std::nullopt, ""},
            {"an incomplete scan", summary("0PEN0000-bbbb", created, {"/home/user"}, std::nullopt),
             std::nullopt, true, formatShortDate(created) + sizes, false, std::nullopt, ""},
            {"a connected drive", summary("D1000000-cccc", created, {"/media/user/Photos"}, done),
             ScanDrive{"Photos", "/media/user/Photos", mounted}, false, formatShortDate(created) + sizes,
             true, std::string("Photos"), "Scan of the drive Photos"},
            {"a drive not connected", summary("D2000000-dddd", created, {"/media/user/<b>x</b>"}, done),
             ScanDrive{"<b>x</b>", "/media/user/<b>x</b>", std::nullopt}, false,
             formatShortDate(created) + sizes, true, std::string("<b>x</b>"),
             "Scan of the drive <b>x</b>, not connected"},
        };
        for (const auto& row : rows) {
            const auto made = ScanPickerRow::make(row.scan, row.drive, row.current);
            // The title puts the short id in lower case, while the delete label below keeps it as
            // stored: LEGACY01-aaaa gives "scan legacy01" but "Delete scan LEGACY01".
            QVERIFY2(made.title == "scan " + ScanPickerRow::lowercased(row.scan.scanId.substr(0, 8)),
                     row.name);
            QVERIFY2(made.subtitle == row.subtitle, made.subtitle.c_str());
            QVERIFY2(made.isComplete == row.complete, row.name);
            QVERIFY2(made.isCurrent == row.current, row.name);
            QVERIFY2(made.driveName == row.driveName, row.name);
            QVERIFY2(made.driveHelp == row.driveHelp, row.name);
            QVERIFY2(made.deleteLabel == "Delete scan " + row.scan.scanId.substr(0, 8), row.name);
        }
        auto single = summary("ONE00000-eeee", created, {"/home/user"}, done);
        // One record must read "1 item"; the other rows, with 1234, cover only the plural.
        single.recordCount = 1;
        QCOMPARE(ScanPickerRow::make(single, std::nullopt, false).subtitle,
                 formatShortDate(created) + " \u00B7 1 item \u00B7 4.20 GB");
    }

    void listHeightAndBody() {
        // Each row adds 50 to a base of 4, up to a limit of 320. Six rows give 6 * 50 + 4 = 304;
        // seven would give 354 and are cut to 320, as are forty.
        const std::vector<std::pair<std::size_t, double>> heights{{0, 4},   {1, 54},  {3, 154},
                                                                  {6, 304}, {7, 320}, {40, 320}};
        for (const auto& [scans, height] : heights) QCOMPARE(ScanPickerModel::listHeight(scans), height);

        ToolbarWorld world;
        auto& state = *world.state;
        ScanPickerModel picker;
        picker.setAppState(&state);
        // Nothing has been loaded and nothing is loading, which is the one case that shows the
        // empty text.
        QCOMPARE(picker.body(), QStringLiteral("empty"));
        // The flag is set by hand, so the skeleton can be checked without racing a real load.
        state.setIsLoadingScans(true);
        QCOMPARE(picker.body(), QStringLiteral("skeleton"));
        state.setIsLoadingScans(false);
        for (int i = 0; i < 3; ++i)
            world.addScan("SCAN000" + std::to_string(i), i, true, "/data/" + std::to_string(i));
        // The list has no rows yet, so this call does load. The three scans were stored without
        // the picker being told, and they show up only after the wait.
        picker.refreshIfEmpty();
        QVERIFY(world.waitUntil([&] { return picker.count() == 3; }));
        QCOMPARE(picker.body(), QStringLiteral("rows"));
        // Three rows: 3 * 50 + 4. This is the member without an argument, which uses the picker's
        // own row count.
        QCOMPARE(picker.listHeight(), 154.0);
        QCOMPARE(picker.countText(), QStringLiteral("3"));
        // Loading again while rows are listed keeps them (no skeleton).
        state.setIsLoadingScans(true);
        QCOMPARE(picker.body(), QStringLiteral("rows"));
        // Rows and loading can hold together: body() says what to draw, isLoading() whether a read
        // is going on.
        QVERIFY(picker.isLoading());
        state.setIsLoadingScans(false);
    }

    void deletingOnlyThroughTheConfirmation() {
        ToolbarWorld world;
        auto& state = *world.state;
        world.addScan("KEEP0000-0000-4000-8000-000000000001", 1, true, "/data/keep");
        world.addScan("GONE0000-0000-4000-8000-000000000002", 2, true, "/data/gone");
        ScanPickerModel picker;
        picker.setAppState(&state);
        // The index has to be read first, because requestDelete ignores an id that the picker does
        // not list, as the end of this test shows.
        world.run([&](auto done) { state.refreshScansIndex(done); });
        QCOMPARE(picker.count(), 2);

        picker.requestDelete(QStringLiteral("GONE0000-0000-4000-8000-000000000002"));
        QVERIFY(picker.hasPendingDelete());
        // The button and the message name the scan by the first 8 characters of its id, in the
        // case in which it is stored.
        QCOMPARE(picker.pendingDeleteButton(), QStringLiteral("Delete GONE0000"));
        QCOMPARE(picker.pendingDeleteMessage(),
                 QStringLiteral(
                     "All scan records, app rollups, and dev-cache rows tagged GONE0000 will be removed. "
                     "Reclaim history is kept."));
        // Lets background work finish before the store is checked. Without it, a delete started by
        // mistake could still be under way and the check would pass too early.
        world.settle();
        QVERIFY2(world.scanStored("GONE0000-0000-4000-8000-000000000002"), "asking deletes nothing");
        picker.cancelDelete();
        QVERIFY(!picker.hasPendingDelete());
        // Confirming after a cancel must do nothing: cancelDelete has dropped the id, so there is
        // no scan left to act on.
        picker.confirmDelete();
        world.settle();
        QVERIFY2(world.scanStored("GONE0000-0000-4000-8000-000000000002"),
                 "a cancelled confirmation deletes nothing");

        picker.requestDelete(QStringLiteral("GONE0000-0000-4000-8000-000000000002"));
        picker.confirmDelete();
        // The pending request is cleared at once, without waiting for the delete, so the same
        // confirmation cannot be carried out twice.
        QVERIFY(!picker.hasPendingDelete());
        // The row leaves the list without the test asking for a new index. The store is then
        // checked for both ids, to show that only the confirmed scan went.
        QVERIFY(world.waitUntil([&] { return picker.count() == 1; }));
        QVERIFY(!world.scanStored("GONE0000-0000-4000-8000-000000000002"));
        QVERIFY(world.scanStored("KEEP0000-0000-4000-8000-000000000001"));
        // An unknown scan asks nothing.
        picker.requestDelete(QStringLiteral("NOPE"));
        QVERIFY(!picker.hasPendingDelete());
    }

    void noLoadOrDeleteWhileAScanRuns() {
        ToolbarWorld world;
        auto& state = *world.state;
        world.addScan("AAAA0000-0000-4000-8000-000000000001", 1, true, "/data/a");
        world.addScan("BBBB0000-0000-4000-8000-000000000002", 2, true, "/data/b");
        ScanPickerModel picker;
        picker.setAppState(&state);
        world.run([&](auto done) { state.refreshScansIndex(done); });
        // One scan is made current, so that a load wrongly let through later would show as a
        // changed current id.
        world.run([&](auto done) { state.loadScan("AAAA0000-0000-4000-8000-000000000001", done); });
        QVERIFY(picker.canChange());
        // A confirmation that was open when the scan started deletes nothing either.
        picker.requestDelete(QStringLiteral("BBBB0000-0000-4000-8000-000000000002"));
        // Connected after the request above, so the signals counted here come from the scan
        // starting and not from the confirmation opening.
        QSignalSpy changes(&picker, &ScanPickerModel::changed);
        state.setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
        QVERIFY(!picker.canChange());
        QVERIFY(changes.count() > 0);
        // Three attempts during the run: confirming the request made before it, loading another
        // scan and asking for a new delete. All three must be dropped, not kept for later.
        picker.confirmDelete();
        picker.load(QStringLiteral("BBBB0000-0000-4000-8000-000000000002"));
        picker.requestDelete(QStringLiteral("AAAA0000-0000-4000-8000-000000000001"));
        world.settle();
        // False for both requests: the old one did not survive the run, and the new one was never
        // taken up.
        QVERIFY(!picker.hasPendingDelete());
        QCOMPARE(state.currentScanId(), std::optional<std::string>("AAAA0000-0000-4000-8000-000000000001"));
        QVERIFY(state.isScanning());
        QVERIFY(world.scanStored("BBBB0000-0000-4000-8000-000000000002"));
        // Once it ended, both work again.
        state.setWorkflow(WorkflowState::failed("Scan stopped."));
        // Changes are allowed again after a failed run too, not just after a finished one.
        QVERIFY(picker.canChange());
        picker.load(QStringLiteral("BBBB0000-0000-4000-8000-000000000002"));
        // picker.load takes no callback, unlike state.loadScan, so the test waits for the current
        // id to change.
        QVERIFY(world.waitUntil([&] {
            return state.currentScanId() ==
                   std::optional<std::string>("BBBB0000-0000-4000-8000-000000000002");
        }));
        // The mark must have moved along with the load: the first row flagged as current is now
        // BBBB0000. The end check comes before the iterator is used, since no row may be flagged
        // at all.
        const auto current = std::find_if(picker.rows().begin(), picker.rows().end(),
                                          [](const ScanPickerRow& row) { return row.isCurrent; });
        QVERIFY(current != picker.rows().end());
        QCOMPARE(current->shortId, std::string("BBBB0000"));
    }
};

}  // namespace velmora::test

// Registers the class under the name ScanPicker. As in the button tests, the .moc include that
// follows supplies the meta-object code for a Q_OBJECT class defined in a .cpp file.
VELMORA_APP_TEST("ScanPicker", velmora::test::ScanPickerTests)

#include "ScanPickerTests.moc"
