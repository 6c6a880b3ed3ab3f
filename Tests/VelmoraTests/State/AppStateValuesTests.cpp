// The values the application state shares with the views: the workflow
// state's and the scan log entry's equality, and the sections' order.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/AppTab.hpp"
#include "State/ScanLogEntry.hpp"
#include "State/WorkflowState.hpp"

namespace velmora::test {

// Checks equality on hand-built values: each variant starts as a copy and gets one change, so an
// unequal result comes from that one field. The tests share no state and run in any order. The
// last one compares nothing and instead pins the numbers behind the sections.
class AppStateValuesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void workflowStatesCompareByCaseAndPayload() {
        ScanWorkflowProgress starting;
        starting.detail = "Starting";
        auto withLog = starting;
        withLog.log = {ScanLogLine{dateFromUnix(1, 0), starting.phase, ScanLogLine::Kind::step, "line"}};
        auto withFailure = starting;
        withFailure.failures = {ScanFailure{}};
        ScanWorkflowResult result;
        result.scanId = "A";
        auto otherResult = result;
        otherResult.scanRecordCount = 1;

        QVERIFY(WorkflowState::idle() == WorkflowState::idle());
        QVERIFY(WorkflowState() == WorkflowState::idle());
        QVERIFY(WorkflowState::failed("a") != WorkflowState::failed("b"));
        QVERIFY(WorkflowState::failed("a") == WorkflowState::failed("a"));
        QVERIFY(WorkflowState::running(starting) == WorkflowState::running(starting));
        // Phase and detail are the same on both sides, so the log alone has to make these two
        // running states unequal.
        QVERIFY(WorkflowState::running(starting) != WorkflowState::running(withLog));
        QVERIFY(WorkflowState::running(starting) != WorkflowState::running(withFailure));
        QVERIFY(WorkflowState::finished(result) != WorkflowState::finished(otherResult));
        QVERIFY(WorkflowState::finished(result) != WorkflowState::idle());
        // An empty message is still the failed case, so equality must look at the case and not
        // just at the text.
        QVERIFY(WorkflowState::failed("") != WorkflowState::idle());
        QVERIFY(WorkflowState::running(starting).isRunning());
    }

    void logEntriesDifferingOnlyInIdAreUnequal() {
        const Date at = dateFromUnix(1'800'000'000, 0);
        const ScanLogEntry a{randomUUIDText(), at, ScanWorkflowProgress::Phase::classifying, ScanLogLine::Kind::step,
                             "Sorted"};
        ScanLogEntry b = a;
        QVERIFY(a == b);
        b.id = randomUUIDText();
        QVERIFY(a != b);
        // A fresh id unless one is given.
        QVERIFY(ScanLogEntry{}.id != ScanLogEntry{}.id);
    }

    // Four numbers are pinned, so a section added or removed ahead of one of them shifts it: one
    // more before timeRange turns its 3 into 4 and fails.
    void sectionsKeepTheirOrder() {
        QCOMPARE(static_cast<int>(AppTab::overview), 0);
        QCOMPARE(static_cast<int>(AppTab::timeRange), 3);
        QCOMPARE(static_cast<int>(AppTab::devCaches), 10);
        QCOMPARE(static_cast<int>(AppTab::support), 14);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("AppStateValues", velmora::test::AppStateValuesTests)

#include "AppStateValuesTests.moc"
