// The scan progress card worked out without a window: the layout by workflow
// and style, the running flag while the results load, the stage chips and
// rules, the activity line, the kind pill (the Quick Scan rule shared with
// the scan's own label), and the compact summary's texts and pills.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Overview/ScanProgressContent.hpp"
#include "Platform/HomeFolder.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

namespace {

using Phase = ScanWorkflowProgress::Phase;
using Chip = ScanProgressContent::ChipState;

// The phase goes into the workflow and into the live values alike, so the two agree as they would
// in a running scan. No scans and no current id are set, which leaves live.kind as the one source
// for the kind pill.
ScanProgressContent::Inputs running(Phase phase = Phase::scanning) {
    ScanProgressContent::Inputs inputs;
    ScanWorkflowProgress progress;
    progress.phase = phase;
    inputs.workflow = WorkflowState::running(progress);
    inputs.live.phase = phase;
    inputs.live.kind = "Quick scan";
    return inputs;
}

// The current id "S" matches the one summary, so the kind is worked out from the roots passed in.
// "Live kind" is a text no rule produces: a test that sees it knows the fallback was taken.
ScanProgressContent::Inputs finished(ScanWorkflowResult result,
                                     const std::vector<std::string>& roots = {"/h"}) {
    ScanProgressContent::Inputs inputs;
    inputs.workflow = WorkflowState::finished(std::move(result));
    // The compact style is set here because the summary card is what most callers want after a
    // scan; layoutByWorkflowAndStyle() overrides it to reach the other branch.
    inputs.style = ScanProgressContent::Style::compact;
    inputs.live.kind = "Live kind";
    inputs.currentScanId = "S";
    ScanSummary summary;
    summary.scanId = "S";
    summary.rootPaths = roots;
    inputs.scans = {summary};
    inputs.home = "/h";
    // The set has two roots, so the default root "/h" alone is a folder scan in these tests and
    // not a quick one.
    inputs.quickRoots = std::vector<std::string>{"/h", "/Applications"};
    return inputs;
}

// Reduces the chips to their states, so a whole row can be compared at once without their labels.
std::vector<Chip> states(const ScanProgressContent& content) {
    std::vector<Chip> result;
    for (const auto& chip : content.chips) result.push_back(chip.state);
    return result;
}

}  // namespace

// Almost all slots go through make(), which turns one Inputs value into the finished texts and
// flags of the card. The helpers above supply a running or a finished input, and a slot changes
// just the fields its case is about.
class ScanProgressContentTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layoutByWorkflowAndStyle() {
        // Default inputs mean that no scan has been started, and the card then takes no layout at
        // all.
        ScanProgressContent::Inputs idle;
        QCOMPARE(ScanProgressContent::make(idle).layout, ScanProgressContent::Layout::none);

        auto compactWhileRunning = running();
        // The compact style applies to a finished scan alone; while one runs the focused layout is
        // used whatever the style says.
        compactWhileRunning.style = ScanProgressContent::Style::compact;
        QCOMPARE(ScanProgressContent::make(compactWhileRunning).layout, ScanProgressContent::Layout::focused);

        // A finished workflow in the focused style is the moment between the end of the scan and
        // the display of its results, hence the title "Loading results" and not a summary.
        auto focusedAfter = finished({});
        focusedAfter.style = ScanProgressContent::Style::focused;
        const auto after = ScanProgressContent::make(focusedAfter);
        QCOMPARE(after.layout, ScanProgressContent::Layout::focused);
        QCOMPARE(after.title, std::string("Loading results"));

        QCOMPARE(ScanProgressContent::make(finished({})).layout, ScanProgressContent::Layout::compact);

        ScanProgressContent::Inputs failed;
        // The workflow's message has to reach the card word for word, as it is the user's
        // explanation of the failure.
        failed.workflow = WorkflowState::failed("The index is being compacted.");
        const auto failure = ScanProgressContent::make(failed);
        QCOMPARE(failure.layout, ScanProgressContent::Layout::failure);
        QCOMPARE(failure.failureMessage, std::string("The index is being compacted."));
    }

    void runningAndFinishing() {
        const auto scanning = ScanProgressContent::make(running(Phase::classifying));
        QVERIFY(scanning.running);
        // The mark index is the stage's place counted from 0: scanning is 0 and classifying,
        // labelled "Sorting", is 1.
        QCOMPARE(scanning.markIndex, 1);
        QCOMPARE(scanning.title, std::string("Scanning"));
        QCOMPARE(scanning.markLabel, std::string("Scan progress, Sorting"));

        auto loading = running(Phase::computingRollups);
        // The finishing flag overrides the phase and the count. Although the inputs still say
        // computingRollups with 5 of 10 files, the card reports the complete phase and drops the
        // count from the activity line.
        loading.live.finishing = true;
        loading.live.stage = ScanStageCount{5, 10, ScanStageCount::Unit::files, {}};
        const auto content = ScanProgressContent::make(loading);
        QVERIFY(!content.running);
        // There are five stages with the indexes 0 to 4, so 5 stands one past the last and means
        // that none is still under way.
        QCOMPARE(content.markIndex, 5);
        QCOMPARE(content.markLabel, std::string("Scan complete"));
        QCOMPARE(content.title, std::string("Loading results"));
        QCOMPARE(content.current, Phase::complete);
        QCOMPARE(content.activity, std::string("Loading the results"));
    }

    void stageChipsAndRules() {
        // Five stages have four rules between them, which is why the two expected vectors differ
        // in length by one.
        const std::vector<Chip> allDone(5, Chip::done);
        QCOMPARE(states(ScanProgressContent::make(finished({}))), allDone);
        QCOMPARE(ScanProgressContent::stageRules(Phase::complete), std::vector<bool>(4, true));

        // With classifying as the current stage, the chip at index 1 runs and the one at index 2
        // waits.
        QCOMPARE(ScanProgressContent::stageChips(Phase::classifying, {Phase::scanning}).at(1).state,
                 Chip::running);
        QCOMPARE(ScanProgressContent::stageChips(Phase::classifying, {Phase::scanning}).at(2).state,
                 Chip::pending);
        // The rule at index i follows stage i and is set once the current stage lies beyond it.
        // Classifying has index 1, so the rule at 0 is set and those at 1, 2 and 3 are not.
        QCOMPARE(ScanProgressContent::stageRules(Phase::classifying),
                 (std::vector<bool>{true, false, false, false}));

        // A stage before the current one is done even when not reported finished.
        QCOMPARE(ScanProgressContent::stageChips(Phase::computingRollups, {Phase::scanning}).at(2).state,
                 Chip::done);

        // Reported finished ahead of the current stage: a done chip, a plain rule.
        const auto ahead = ScanProgressContent::stageChips(Phase::scanning, {Phase::computingRollups});
        QCOMPARE(ahead.at(3).state, Chip::done);
        QCOMPARE(ahead.at(0).state, Chip::running);
        // stageRules() is given the current phase and no list of finished stages, so a stage that
        // ends early cannot fill in the rule beside it.
        QCOMPARE(ScanProgressContent::stageRules(Phase::scanning).at(2), false);
        // The accessible text joins the stage's label and its state in words, because a screen
        // reader cannot convey the look of the chip.
        QCOMPARE(ahead.at(3).accessible, std::string("Adding up, done"));
        QCOMPARE(ahead.at(4).accessible, std::string("Finding caches, waiting"));
    }

    // In total and bytes, -1 stands for a value that is not set, as the columns hold plain
    // integers and not optionals. The unit travels as the enumerator's number: 0 files, 1 items, 2
    // tools, 3 folders. Reordering the Unit enumeration would therefore break these rows.
    void activityLine_data() {
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("hasStage");
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("unit");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("detail");
        // The values must follow the order and the exact types of the columns above: 0ll for
        // qint64 and a plain 0 for int. Qt Test rejects a row whose type does not match its
        // column.
        QTest::newRow("no count, empty detail")
            << QString::fromUtf8("") << false << 0ll << -1ll << 0 << -1ll << QString::fromUtf8("");
        // Without a stage count the detail text is shown as it stands.
        QTest::newRow("no count, the detail") << QString::fromUtf8("Reading") << false << 0ll << -1ll << 0
                                              << -1ll << QString::fromUtf8("Reading");
        // A missing total leaves out the "of" part and missing bytes leave out the size, so 12
        // rows read simply "12 items".
        QTest::newRow("rows without total or bytes")
            << QString::fromUtf8("12 items") << true << 12ll << -1ll << 1 << -1ll << QString::fromUtf8("");
        // All parts together: the numbers get thousands separators, and the bytes follow in
        // decimal units, so 3,000,000,000 reads "3.00 GB".
        QTest::newRow("files of a total with bytes")
            << QString::fromUtf8("1,200 of 5,000 files \u00B7 3.00 GB") << true << 1200ll << 5000ll << 0
            << 3'000'000'000ll << QString::fromUtf8("");
        // Here bytes is set, but to 0, which differs from -1. The line must still leave the size
        // out and not end in "0 B".
        QTest::newRow("bytes 0 add nothing")
            << QString::fromUtf8("4 folders") << true << 4ll << -1ll << 3 << 0ll << QString::fromUtf8("");
        QTest::newRow("tools") << QString::fromUtf8("2 of 9 tools") << true << 2ll << 9ll << 2 << -1ll
                               << QString::fromUtf8("");
    }
    void activityLine() {
        QFETCH(QString, expected);
        QFETCH(bool, hasStage);
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(int, unit);
        QFETCH(qint64, bytes);
        QFETCH(QString, detail);
        ScanProgressContent::Live live;
        live.detail = detail.toStdString();
        // With hasStage false the optional stage stays empty, and activityText() has just the
        // detail to work with.
        if (hasStage) {
            ScanStageCount count;
            count.done = done;
            // Negative values are not copied, so the optionals stay unset; a total or a byte count
            // of 0 would be passed on.
            if (total >= 0) count.total = total;
            count.unit = static_cast<ScanStageCount::Unit>(unit);
            if (bytes >= 0) count.bytes = bytes;
            live.stage = count;
        }
        QCOMPARE(QString::fromStdString(ScanProgressContent::activityText(live)), expected);
    }

    void kindPill() {
        // With the quick set injected: both roots in any order are a Quick Scan,
        // the home folder alone is a folder scan.
        QCOMPARE(ScanProgressContent::make(finished({}, {"/h", "/Applications"})).kindText,
                 std::string("Quick scan"));
        // The trailing slash of "/h/" is removed before the comparison, so this spelling is the
        // same root as "/h".
        QCOMPARE(ScanProgressContent::make(finished({}, {"/Applications", "/h/"})).kindText,
                 std::string("Quick scan"));
        QCOMPARE(ScanProgressContent::make(finished({}, {"/h"})).kindText, std::string("Folder scan"));
        // A drive.
        auto drive = finished({}, {"/media/user/Data"});
        // The scanned root equals this volume's path, and that match makes the pill read "Drive
        // scan" where it would otherwise be a folder scan.
        MountedVolume volume;
        volume.path = "/media/user/Data";
        volume.name = "Data";
        volume.isEjectable = true;
        volume.totalBytes = 1000;
        drive.mountedVolumes = {volume};
        QCOMPARE(ScanProgressContent::make(drive).kindText, std::string("Drive scan"));
        // A current id missing from the scans, or a running scan: the live kind.
        auto missing = finished({});
        // No summary has the id "other", so there are no roots to judge by and the pill falls back
        // to the live kind.
        missing.currentScanId = "other";
        QCOMPARE(ScanProgressContent::make(missing).kindText, std::string("Live kind"));
        QCOMPARE(ScanProgressContent::make(running()).kindText, std::string("Quick scan"));
    }

    // Calls the application's own rule directly, first with its built-in set and then with a set
    // passed as the second argument. The pill and the scan's label have to agree on these answers.
    void theApplicationsOwnQuickSet() {
        const std::string home = HomeFolder::path();
        // Under the built-in rule the home folder alone already counts as a quick scan.
        QVERIFY(VelmoraAppState::isQuickScan({home}));
        QVERIFY(VelmoraAppState::isQuickScan(VelmoraAppState::quickScanRoots()));
        QVERIFY(!VelmoraAppState::isQuickScan({home + "/Projects"}));
        // With a set passed in, the roots must cover that set: home alone lacks "/Applications".
        QVERIFY(!VelmoraAppState::isQuickScan({home}, {home, "/Applications"}));
        // The repeated home does no harm, because the comparison is one of sets.
        QVERIFY(VelmoraAppState::isQuickScan({"/Applications", home, home}, {home, "/Applications"}));
        QCOMPARE(VelmoraAppState::scanKindLabel({home}, ScanRequest::automatic, false),
                 std::string("Quick scan"));
        // An explicit full rescan names the label even though the same roots would make it a quick
        // scan.
        QCOMPARE(VelmoraAppState::scanKindLabel({home}, ScanRequest::fullRescan, false),
                 std::string("Full rescan"));
    }

    void compactSummary() {
        // Files, not every row: the folders the scan records are not counted.
        ScanWorkflowResult full;
        // The two counts differ on purpose: the pill must show 1,234, and 1,964 would mean that
        // folder rows were counted too.
        full.scanRecordCount = 1964;
        full.fileCount = 1234;
        const auto plain = ScanProgressContent::make(finished(full));
        QCOMPARE(plain.summaryTitle, std::string("Scan complete"));
        QCOMPARE(plain.summaryHelp, std::string("Full scan"));
        // Duration and bytes were not set, so their texts are empty. The count of apps is
        // different: zero is a result and is shown as "0 apps".
        QCOMPARE(plain.durationText, std::string());
        QCOMPARE(plain.bytesPill, std::string());
        QCOMPARE(plain.filesPill, std::string("1,234 files"));
        QCOMPARE(plain.appsPill, std::string("0 apps"));

        ScanWorkflowResult updated;
        // The incremental mode is what turns the title from "Scan complete" into "Scan updated"
        // and adds the explanation to the help text.
        updated.mode.kind = ScanMode::Kind::incremental;
        updated.appRollupCount = 1500;
        updated.devCacheCount = 12;
        updated.duration = 75;
        updated.bytesRead = 2'000'000'000;
        const auto incremental = ScanProgressContent::make(finished(updated));
        QCOMPARE(incremental.summaryTitle, std::string("Scan updated"));
        // The number of changed folders is not known yet, so its pill stays empty and does not
        // claim 0.
        QCOMPARE(incremental.changedPill, std::string());
        // Just the ending is compared, as the start of the help text is not this slot's concern;
        // likewise the duration below must merely be present.
        QVERIFY(incremental.summaryHelp.ends_with(
            ". Only folders that changed were read again; use Full Rescan to read everything."));
        QCOMPARE(incremental.appsPill, std::string("1,500 apps"));
        QCOMPARE(incremental.cachesPill, std::string("12 caches"));
        QCOMPARE(incremental.bytesPill, std::string("2.00 GB"));
        QVERIFY(!incremental.durationText.empty());

        // The same result is used again with this one field added, so the new pill can come from
        // nothing else. finished() takes its argument by value, which leaves updated intact
        // between the calls.
        updated.mode.changedFolders = 2400;
        QCOMPARE(ScanProgressContent::make(finished(updated)).changedPill,
                 std::string("2,400 changed folders"));

        // A count of one takes the singular.
        ScanWorkflowResult single;
        single.mode.kind = ScanMode::Kind::incremental;
        single.mode.changedFolders = 1;
        // Three records but one file: a pill built from the records would show the plural and
        // fail.
        single.scanRecordCount = 3;
        single.fileCount = 1;
        single.appRollupCount = 1;
        single.devCacheCount = 1;
        const auto one = ScanProgressContent::make(finished(single));
        QCOMPARE(one.changedPill, std::string("1 changed folder"));
        QCOMPARE(one.filesPill, std::string("1 file"));
        QCOMPARE(one.appsPill, std::string("1 app"));
        QCOMPARE(one.cachesPill, std::string("1 cache"));
    }

    void disclosureHeader() {
        auto inputs = running();
        // Neither log lines nor failures have been given, so both disclosures start out hidden.
        QVERIFY(!ScanProgressContent::make(inputs).hasLog);
        QVERIFY(!ScanProgressContent::make(inputs).hasFailures);
        // The failure count opens the section, while the title takes its number from notReadCount:
        // one failure here stands beside 1,200 items not read.
        inputs.live.failureCount = 1;
        inputs.live.notReadCount = 1200;
        const auto content = ScanProgressContent::make(inputs);
        QVERIFY(!content.hasLog);
        QVERIFY(content.hasFailures);
        QCOMPARE(content.failuresTitle, std::string("1,200 items not read"));
        // One item takes the singular, as the pills of the compact summary do.
        inputs.live.notReadCount = 1;
        QCOMPARE(ScanProgressContent::make(inputs).failuresTitle, std::string("1 item not read"));
    }

    // Rows the index could not save were read: they are told apart from the
    // entries the walk could not read.
    void theFailuresTitleKeepsUnsavedRowsApart_data() {
        QTest::addColumn<qint64>("notRead");
        QTest::addColumn<qint64>("notSaved");
        QTest::addColumn<QString>("title");
        // A count of zero leaves out its whole part together with the comma, so the first two rows
        // read as a single phrase.
        QTest::newRow("not read only") << qint64(2) << qint64(0) << QStringLiteral("2 items not read");
        QTest::newRow("not saved only") << qint64(0) << qint64(1) << QStringLiteral("1 row not saved");
        // Both parts appear with the unread items first, and the words item and row follow their
        // own counts: 1 is singular, 1,000 is plural.
        QTest::newRow("both") << qint64(1) << qint64(1000)
                              << QStringLiteral("1 item not read, 1,000 rows not saved");
    }
    void theFailuresTitleKeepsUnsavedRowsApart() {
        QFETCH(qint64, notRead);
        QFETCH(qint64, notSaved);
        QFETCH(QString, title);
        auto inputs = running();
        // The failure count is the same in all rows and serves to open the section. The rows whose
        // titles contain no 2 show that it is not the number in the title.
        inputs.live.failureCount = 2;
        inputs.live.notReadCount = notRead;
        inputs.live.notSavedCount = notSaved;
        QCOMPARE(QString::fromStdString(ScanProgressContent::make(inputs).failuresTitle), title);
    }
};

}  // namespace velmora::test

// The registered name leaves off the Tests ending of the class.
VELMORA_APP_TEST("ScanProgressContent", velmora::test::ScanProgressContentTests)

#include "ScanProgressContentTests.moc"
