// The live progress of a scan: what a report changes, the countdown, the
// capped log and the change notifications.
#include <chrono>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "State/LiveScanProgress.hpp"

namespace velmora::test {

namespace {

using Phase = ScanWorkflowProgress::Phase;
using std::chrono::seconds;

// The tests pass every moment in as t0 plus some seconds, so ages and countdowns come out exact
// and nothing has to wait.
const Date t0 = dateFromUnix(1'800'000'000, 0);

// Leaves the stage, the log and the failures at their defaults; a test that needs them sets them
// on the returned value. An empty overall means the report says nothing about overall progress,
// which is not the same as an overall whose estimate is missing.
ScanWorkflowProgress report(Phase phase, std::string detail, std::optional<ScanOverallProgress> overall = {}) {
    ScanWorkflowProgress p;
    p.phase = phase;
    p.detail = std::move(detail);
    p.overall = overall;
    return p;
}

// The line carries its own phase, which need not be that of the report it travels in.
ScanLogLine line(ScanLogLine::Kind kind, Phase phase, std::string text) {
    return ScanLogLine{t0, phase, kind, std::move(text)};
}

}  // namespace

// Qt Test runs each slot as a test of its own, and each builds its own LiveScanProgress, so
// nothing carries over between them. Reports go in through apply and the result is read back
// through the getters or counted with signal spies.
class LiveScanProgressTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void resetStartsAFreshScanAndKeepsTheKind() {
        LiveScanProgress progress;
        QCOMPARE(progress.kind(), std::string("Scan"));
        QCOMPARE(progress.updatedAt(), distantPast());
        progress.setKind("Quick scan");
        // Phase, detail, fraction and estimate all differ from what a fresh scan shows, and the
        // log and failures are not empty, so each check after the reset has something that must
        // have gone.
        auto first = report(Phase::classifying, "Sorting", ScanOverallProgress{0.4, 10, 1});
        first.log = {line(ScanLogLine::Kind::start, Phase::scanning, "go")};
        first.failures = {ScanFailure{}};
        progress.apply(first, t0);
        // Five seconds after the report, so a time left over from t0 cannot pass for the new
        // start.
        progress.reset(t0 + seconds(5));
        QCOMPARE(progress.detail(), std::string("Starting"));
        QVERIFY(progress.log().empty());
        QVERIFY(progress.failures().empty());
        QCOMPARE(progress.kind(), std::string("Quick scan"));
        QCOMPARE(progress.updatedAt(), t0 + seconds(5));
        QCOMPARE(progress.startedAt(), std::optional<Date>(t0 + seconds(5)));
        QCOMPARE(progress.phase(), Phase::scanning);
        QCOMPARE(progress.fraction(), 0.0);
        QVERIFY(!progress.secondsLeft());
    }

    void aLowerFractionIsIgnoredButItsEstimateIsTaken() {
        LiveScanProgress progress;
        progress.reset(t0);
        progress.apply(report(Phase::scanning, "a", ScanOverallProgress{0.5, 40, 1}), t0 + seconds(1));
        // 0.3 is below the 0.5 already shown, so the fraction stays. The estimate of 25 still
        // replaces 40, and the update time moves with it because the countdown runs from that
        // time.
        progress.apply(report(Phase::scanning, "b", ScanOverallProgress{0.3, 25, 2}), t0 + seconds(2));
        QCOMPARE(progress.fraction(), 0.5);
        QCOMPARE(progress.secondsLeft(), std::optional<double>(25));
        QCOMPARE(progress.updatedAt(), t0 + seconds(2));
        // Without an estimate the earlier one is cleared.
        progress.apply(report(Phase::scanning, "c", ScanOverallProgress{0.6, std::nullopt, 3}), t0 + seconds(3));
        QVERIFY(!progress.secondsLeft());
        QVERIFY(!progress.timeLeft(t0 + seconds(4)));
    }

    void aReportWithoutOverallOrStageKeepsThem() {
        LiveScanProgress progress;
        progress.reset(t0);
        auto withStage = report(Phase::scanning, "a", ScanOverallProgress{0.2, 30, 1});
        withStage.stage = ScanStageCount{5, 10, ScanStageCount::Unit::files, std::nullopt};
        progress.apply(withStage, t0 + seconds(1));
        // The update time must stay at one second, where the estimate of 30 was given: at nine
        // seconds the time left is then 30 - 8 = 22. Moving it along with the old estimate would
        // make the countdown jump back to 30.
        progress.apply(report(Phase::classifying, "b"), t0 + seconds(9));
        QCOMPARE(progress.fraction(), 0.2);
        QCOMPARE(progress.secondsLeft(), std::optional<double>(30));
        QCOMPARE(progress.updatedAt(), t0 + seconds(1));
        QCOMPARE(progress.stage(), withStage.stage);
        QCOMPARE(progress.phase(), Phase::classifying);
        QCOMPARE(progress.detail(), std::string("b"));
    }

    void theTimeLeftCountsDownAndStopsAtZero() {
        LiveScanProgress progress;
        progress.reset(t0);
        progress.apply(report(Phase::scanning, "a", ScanOverallProgress{0.1, 30, 1}), t0);
        // Ten seconds after the report 30 - 10 = 20 remain; after 45 the difference would be -15
        // and is held at 0.
        QCOMPARE(progress.timeLeft(t0 + seconds(10)), std::optional<double>(20));
        QCOMPARE(progress.timeLeft(t0 + seconds(45)), std::optional<double>(0));
        progress.markFinishing();
        // Asked for the very moment of the report, where 30 seconds were left before, so the zero
        // comes from finishing and not from time passing.
        QCOMPARE(progress.timeLeft(t0), std::optional<double>(0));
        QCOMPARE(progress.fraction(), 1.0);
        QCOMPARE(progress.phase(), Phase::complete);
    }

    void afterFinishingOnlyTheLogAndFailuresMove() {
        LiveScanProgress progress;
        progress.reset(t0);
        progress.apply(report(Phase::runningDevCacheDetectors, "caches", ScanOverallProgress{0.9, 5, 1}), t0);
        progress.markFinishing();
        // Phase, detail, fraction, estimate and stage all differ from what the model holds, so any
        // of them taken over after the finish would show.
        auto late = report(Phase::scanning, "late", ScanOverallProgress{0.2, 99, 1});
        late.stage = ScanStageCount{1, 2, ScanStageCount::Unit::rows, std::nullopt};
        // The finish line names computingRollups while its report says scanning, so the finished
        // phase checked below can only have come from the log line.
        late.log = {line(ScanLogLine::Kind::finish, Phase::computingRollups, "rollups done")};
        ScanFailure failure;
        failure.count = 3;
        late.failures = {failure};
        progress.apply(late, t0 + seconds(7));
        QCOMPARE(progress.phase(), Phase::complete);
        QCOMPARE(progress.detail(), std::string("caches"));
        QVERIFY(!progress.stage());
        QCOMPARE(progress.fraction(), 1.0);
        QCOMPARE(progress.secondsLeft(), std::optional<double>(0));
        // The late report came at seven seconds, yet the update time does not move, as its overall
        // progress was not taken.
        QCOMPARE(progress.updatedAt(), t0);
        QCOMPARE(progress.log().size(), std::size_t(1));
        QCOMPARE(progress.log().front().detail, std::string("rollups done"));
        QVERIFY(progress.finishedPhases().contains(Phase::computingRollups));
        QCOMPARE(progress.failures().size(), std::size_t(1));
    }

    void theLogDropsTheOldestProgressEntryFirst() {
        LiveScanProgress progress;
        progress.reset(t0);
        // Builds entries for appendLog directly, without a report around them, and gives each its
        // own random id.
        const auto entry = [](ScanLogLine::Kind kind, std::string text) {
            return ScanLogEntry{randomUUIDText(), t0, Phase::scanning, kind, std::move(text)};
        };
        progress.appendLog(entry(ScanLogLine::Kind::start, "start"));
        progress.appendLog(entry(ScanLogLine::Kind::progress, "first progress"));
        // Adds 1998 steps, which with the start and the one progress entry makes exactly 2000. The
        // entry after the loop is the first to go over the cap.
        for (int i = 2; i < 2000; ++i) progress.appendLog(entry(ScanLogLine::Kind::step, "step"));
        progress.appendLog(entry(ScanLogLine::Kind::finish, "newest"));
        QCOMPARE(progress.log().size(), std::size_t(2000));
        QCOMPARE(progress.log().front().detail, std::string("start"));
        // The progress entry stood here. It went although the start entry before it is older, and
        // the steps moved up by one.
        QCOMPARE(progress.log()[1].detail, std::string("step"));
        // With no progress entry left, the oldest entry goes.
        progress.appendLog(entry(ScanLogLine::Kind::problem, "problem"));
        QCOMPARE(progress.log().size(), std::size_t(2000));
        QCOMPARE(progress.log().front().detail, std::string("step"));
        QCOMPARE(progress.log().back().detail, std::string("problem"));
    }

    // A failure with a count of 0 still stands for one failed item, so 0 and 5 add up to 1 + 5 =
    // 6.
    void failedItemsCountAtLeastOneEach() {
        LiveScanProgress progress;
        ScanFailure none;
        none.count = 0;
        ScanFailure five;
        five.count = 5;
        auto p = report(Phase::scanning, "x");
        p.failures = {none, five};
        progress.apply(p, t0);
        QCOMPARE(progress.failedItemCount(), std::int64_t(6));
    }

    // The same read failure is given twice and counts twice, so equal failures are not lost from
    // the total: 2 reads and 1000 unsaved items make 1002.
    void failedItemsCountByKind() {
        LiveScanProgress progress;
        ScanFailure unread =
            ScanFailure::readFailure("/h/private", std::make_error_code(std::errc::permission_denied));
        ScanFailure unsaved;
        unsaved.kind = ScanFailure::Kind::batchWrite;
        unsaved.count = 1000;
        auto p = report(Phase::scanning, "x");
        p.failures = {unread, unsaved, unread};
        progress.apply(p, t0);
        QCOMPARE(progress.failedItemCount(ScanFailure::Kind::enumerationRead), std::int64_t(2));
        QCOMPARE(progress.failedItemCount(ScanFailure::Kind::batchWrite), std::int64_t(1000));
        QCOMPARE(progress.failedItemCount(), std::int64_t(1002));
    }

    void equalWritesNotifyNobody() {
        LiveScanProgress progress;
        progress.reset(t0);
        const auto same = report(Phase::scanning, "Starting");
        // The spies are made after the reset so that its own signals are not counted. The report
        // then repeats the phase and detail the reset left, and has neither overall progress nor
        // log lines.
        QSignalSpy phase(&progress, &LiveScanProgress::phaseChanged);
        QSignalSpy detail(&progress, &LiveScanProgress::detailChanged);
        QSignalSpy fraction(&progress, &LiveScanProgress::fractionChanged);
        QSignalSpy log(&progress, &LiveScanProgress::logChanged);
        progress.apply(same, t0);
        QCOMPARE(phase.count(), 0);
        QCOMPARE(detail.count(), 0);
        QCOMPARE(fraction.count(), 0);
        QCOMPARE(log.count(), 0);
        // A real change must reach the same spies, which shows that the zeros above do not come
        // from spies that hear nothing.
        progress.apply(report(Phase::classifying, "Sorting"), t0);
        QCOMPARE(phase.count(), 1);
        QCOMPARE(detail.count(), 1);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("LiveScanProgress", velmora::test::LiveScanProgressTests)

#include "LiveScanProgressTests.moc"
