// The disk-watch service's least form keeps the newest of what the state
// tells it and how many there were, never a growing list: the application
// runs for weeks in the tray. An agent's scan start that is never answered
// with its id leaves nothing behind once no answer is pending.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Services/Watch/DiskWatchController.hpp"

namespace velmora::test {

class DiskWatchControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aLongRunKeepsOnlyTheNewest() {
        DiskWatchController watch(nullptr);
        const std::size_t before = sizeof watch;
        for (int i = 0; i < 100'000; ++i) {
            watch.scanEnded("scan-" + std::to_string(i), i % 2 == 1);
            watch.writeAgentStatus(std::chrono::seconds(i % 7));
            watch.rulesIndexChanged();
        }
        QCOMPARE(sizeof watch, before);
        QCOMPARE(watch.lastEndedScan,
                 std::optional<DiskWatchController::ScanEnded>({std::string("scan-99999"), true}));
        QCOMPARE(watch.endedScanCount, std::int64_t(100'000));
        QCOMPARE(watch.lastAgentStatusDelay,
                 std::optional<std::chrono::seconds>(std::chrono::seconds(99'999 % 7)));
        QCOMPARE(watch.agentStatusWrites, std::int64_t(100'000));
        QCOMPARE(watch.rulesIndexChanges, std::int64_t(100'000));
        watch.scanEnded(std::nullopt, false);
        QCOMPARE(watch.lastEndedScan, std::optional<DiskWatchController::ScanEnded>({std::nullopt, false}));
    }

    void scansThatEndBeforeAnAnswerThatNeverComesAreLetGo() {
        DiskWatchController watch(nullptr);
        for (int i = 0; i < 1000; ++i) {
            const std::string id = "agent-" + std::to_string(i);
            watch.bridgedScanStarting();
            watch.bridgedScanEnded(id);
            QVERIFY(watch.endedBridgedScans.contains(id));
            // The call failed or its connection dropped: no scan id comes back.
            watch.bridgedScanStartAnswered(std::nullopt);
            QVERIFY(watch.endedBridgedScans.empty());
        }
        // Two starts at once: the first answer keeps the other's early end.
        watch.bridgedScanStarting();
        watch.bridgedScanStarting();
        watch.bridgedScanEnded("B");
        watch.bridgedScanStartAnswered(std::string("A"));
        QVERIFY(watch.runsBridgedScan("A"));
        QVERIFY(watch.endedBridgedScans.contains("B"));
        watch.bridgedScanStartAnswered(std::string("B"));
        QVERIFY(!watch.runsBridgedScan("B"));
        QVERIFY(watch.endedBridgedScans.empty());
        QCOMPARE(watch.bridgedScanStarts, 0);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchController", velmora::test::DiskWatchControllerTests)

#include "DiskWatchControllerTests.moc"
