/*
 * Drives a reporter with a clock the tests set by hand and collects the events it sends, then
 * checks their texts, counts, log lines and timing. A stage is opened with begin or beginOnce, fed
 * with walk or progress, and closed with finish; complete ends the scan. The wording, rates and
 * throttling depend on the time since earlier calls, so the order of the at() calls is part of
 * each test. The last test needs no reporter and checks the name lookups, fractions and equality
 * of the progress values themselves.
 */
#include <gtest/gtest.h>

#include "Workflow/ScanProgressReporter.hpp"

namespace velmora {
namespace {

using Phase = ScanWorkflowProgress::Phase;
using LineKind = ScanLogLine::Kind;
using Unit = ScanStageCount::Unit;

const Date reporterStart = Date{std::chrono::seconds{1'700'000'000}};

class ReporterTest : public ::testing::Test {
protected:
    void at(double seconds) {
        now_ = reporterStart + std::chrono::microseconds{static_cast<long long>(seconds * 1e6)};
    }

    // The clock and the event handler are lambdas over the fixture, so time stands still until
    // at() is called and each event is kept in the order sent. Events are 0.25 s apart at the
    // closest for walk updates, and progress lines in the log 5 s.
    ScanProgressReporter reporter{ScanProgressEstimator(ScanSizeEstimate::previousScan(100000, 1), 2,
                                                        ScanProgressEstimator::Costs::measured(), reporterStart),
                                  0.25, 5, [this] { return now_; },
                                  [this](const ScanWorkflowProgress& e) { events.push_back(e); }};
    std::vector<ScanWorkflowProgress> events;

    // Joins the log lines of all events into one list, since an event may carry none or several.
    std::vector<ScanLogLine> lines() const {
        std::vector<ScanLogLine> all;
        for (const auto& e : events) all.insert(all.end(), e.log.begin(), e.log.end());
        return all;
    }

private:
    Date now_ = reporterStart;
};

TEST_F(ReporterTest, WalkUpdatesAreThrottledToTheTickInterval) {
    reporter.begin(Phase::scanning, "Reading ~", ScanStageCount{0, std::nullopt, Unit::files, 0});
    ASSERT_EQ(events.size(), 1u);
    // Ten updates within the first tenth of a second add no event to the one begin sent; the
    // update at 0.25 s is the next to get through and carries the newest count, not a sum.
    for (int i = 1; i <= 10; ++i) {
        at(0.01 * i);
        reporter.walk(i * 100, i * 1000);
    }
    EXPECT_EQ(events.size(), 1u);
    at(0.25);
    reporter.walk(1234, 5'000'000);
    ASSERT_EQ(events.size(), 2u);
    const auto& e = events.back();
    // The walk's entries are files and folders: items.
    EXPECT_EQ(e.detail, "Reading files: 1,234 items, 5.00 MB");
    // The stage began in files, but a walk update reports rows, because the walk meets folders
    // too. The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(e.stage, (ScanStageCount{1234, std::nullopt, Unit::rows, 5'000'000}));
    EXPECT_TRUE(e.log.empty());
    ASSERT_TRUE(e.overall);
    EXPECT_GT(e.overall->fraction, 0);
}

TEST_F(ReporterTest, ProgressLineComesAfterTheLogIntervalWithTheRateSinceTheBegin) {
    at(1);
    reporter.begin(Phase::scanning, "Reading ~", ScanStageCount{0, std::nullopt, Unit::files, 0});
    // The stage began at 1 s, so this is 4.9 s into it and too early for a progress line. At 6 s
    // the five seconds are full, and 12,500 items over 5 s make the 2,500 a second expected below.
    at(5.9);
    reporter.walk(10000, 1000);
    for (const auto& line : lines()) EXPECT_NE(line.kind, LineKind::progress);
    at(6);
    reporter.walk(12500, 2000);
    const auto all = lines();
    ASSERT_EQ(all.back().kind, LineKind::progress);
    EXPECT_EQ(all.back().text, "12,500 items, 2.00 KB so far, 2,500 a second");
    EXPECT_EQ(all.back().phase, Phase::scanning);
}

TEST_F(ReporterTest, CountedStageTextsAndPercentages) {
    reporter.begin(Phase::computingRollups, "Adding up", ScanStageCount{0, 1200, Unit::rows, std::nullopt});
    at(5);
    reporter.progress(ScanProgressEstimator::Step::mapRollups, 400, 1200, Unit::rows,
                      std::string("Storage Map"));
    EXPECT_EQ(events.back().detail, "Storage Map: 400 of 1,200 rows");
    // 400 of 1,200 is 33.3 percent, shown as 33, and 400 rows in 5 s are 80 a second. The log line
    // carries percentage and rate; the event's detail leaves both out.
    EXPECT_EQ(lines().back().text, "Storage Map: 400 of 1,200 rows (33%), 80 a second");
    at(10);
    // A total of zero must give 0% and not a division by zero. With no name passed, the text falls
    // back to the one given to begin.
    reporter.progress(ScanProgressEstimator::Step::devCaches, 0, 0, Unit::tools);
    EXPECT_EQ(lines().back().text, "Adding up: 0 of 0 tools (0%), 0 a second");
}

TEST_F(ReporterTest, FailuresBecomeOneProblemLine) {
    // An empty list sends no event at all, so callers can hand over whatever they collected
    // without checking it first.
    reporter.failures({});
    EXPECT_TRUE(events.empty());
    const ScanFailure zero{ScanFailure::Kind::enumerationRead, 0, "a", std::string("/a"), std::nullopt};
    const ScanFailure one{ScanFailure::Kind::enumerationRead, 1, "b", std::string("/b"), std::nullopt};
    const ScanFailure three{ScanFailure::Kind::batchWrite, 3, "c", std::nullopt, std::nullopt};
    // The line adds up the failures' counts, and a failure with a count of 0 still stands for one
    // item: 1 + 1 + 3 = 5. The event keeps the three failures themselves, whatever the sum in the
    // text.
    reporter.failures({zero, one, three});
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].log.at(0).text, "5 items could not be read");
    EXPECT_EQ(events[0].log.at(0).kind, LineKind::problem);
    EXPECT_EQ(events[0].failures.size(), 3u);
    reporter.failures({one});
    EXPECT_EQ(events.back().log.at(0).text, "1 item could not be read");
    EXPECT_EQ(events.back().failures, std::vector<ScanFailure>{one});
}

TEST_F(ReporterTest, BeginOnceKeepsTheRunningStage) {
    reporter.begin(Phase::scanning, "Checking what changed",
                   ScanStageCount{0, std::nullopt, Unit::folders, {}});
    at(2);
    // The phase is already running, so this adds a step line and changes the detail without
    // starting the stage again. The finish at 4.5 s therefore reports 4.5 s, measured from the
    // begin at 0 and not from this call at 2 s.
    reporter.beginOnce(Phase::scanning, "Reading ~", ScanStageCount{0, std::nullopt, Unit::files, 0});
    EXPECT_EQ(events.back().log.at(0).kind, LineKind::step);
    EXPECT_EQ(events.back().detail, "Reading ~");
    at(4.5);
    reporter.finish({ScanProgressEstimator::Step::walk}, "Read 0 files");
    EXPECT_EQ(events.back().log.at(0).text, "Read 0 files in 4.5 s");
    EXPECT_EQ(events.back().log.at(0).kind, LineKind::finish);

    // A phase other than the running one makes beginOnce act like begin, with a start line.
    reporter.beginOnce(Phase::classifying, "Sorting", ScanStageCount{3, 3, Unit::files, std::nullopt});
    EXPECT_EQ(events.back().log.at(0).kind, LineKind::start);
}

TEST_F(ReporterTest, FinishStartAndQuietOperations) {
    reporter.begin(Phase::scanning, "Reading", ScanStageCount{7, std::nullopt, Unit::files, 0});
    const auto fraction = events.back().overall->fraction;
    // With no steps named, finish moves no weight and the fraction stays exactly as it was. The
    // stage has no total, so its count stays at 7 as well.
    reporter.finish({}, "Read");
    EXPECT_EQ(events.back().stage->done, 7);
    EXPECT_EQ(events.back().overall->fraction, fraction);

    const auto count = events.size();
    // These three change the estimator or the rate without sending anything; their effect shows in
    // a later event.
    reporter.resize(ScanSizeEstimate::unknown());
    reporter.walkFinished(10);
    reporter.resetRate();
    EXPECT_EQ(events.size(), count);

    reporter.begin(Phase::classifying, "Sorting 10 files", ScanStageCount{0, 10, Unit::files, std::nullopt});
    ASSERT_EQ(events.back().log.size(), 1u);
    EXPECT_EQ(events.back().log[0].kind, LineKind::start);
    reporter.finish({ScanProgressEstimator::Step::classify}, "Sorted 10 files");
    // Finishing a stage with a known total sets its count to that total, here from 0 to 10,
    // although no progress was reported in between.
    EXPECT_EQ(events.back().stage->done, 10);

    reporter.complete("Scan complete");
    const auto& done = events.back();
    EXPECT_EQ(done.phase, Phase::complete);
    EXPECT_EQ(done.detail, "Done");
    // The last event belongs to no stage, so it has no count to show.
    EXPECT_FALSE(done.stage);
    EXPECT_EQ(done.overall->fraction, 1.0);
    EXPECT_EQ(done.overall->secondsLeft, 0.0);
    EXPECT_EQ(done.log.at(0).phase, Phase::complete);
}

TEST(ScanWorkflowProgress, PhasesUnitsAndKinds) {
    EXPECT_EQ(ScanWorkflowProgress::allCases().size(), 6u);
    EXPECT_EQ(ScanWorkflowProgress::allCases().back(), Phase::complete);
    EXPECT_EQ(ScanWorkflowProgress::stages().size(), 5u);
    EXPECT_EQ(ScanWorkflowProgress::phaseFromRaw("annotatingBundleIds"), Phase::annotatingBundleIds);
    // Raw names must match exactly, letter case included; an unknown or empty name gives no value
    // instead of a default.
    EXPECT_FALSE(ScanWorkflowProgress::phaseFromRaw("Complete"));
    EXPECT_FALSE(ScanWorkflowProgress::phaseFromRaw(""));
    EXPECT_EQ(ScanWorkflowProgress::displayName(Phase::runningDevCacheDetectors), "Finding caches");
    EXPECT_EQ(ScanStageCount::unitFromRaw("folders"), Unit::folders);
    EXPECT_EQ(ScanLogLine::kindFromRaw("problem"), LineKind::problem);

    // A total of zero or less has no fraction. With a real total the result is held between 0 and
    // 1, so 5 of 2 is 1 and -5 of 2 is 0.
    EXPECT_FALSE((ScanStageCount{1, 0, Unit::rows, {}}.fraction()));
    EXPECT_FALSE((ScanStageCount{1, -2, Unit::rows, {}}.fraction()));
    EXPECT_EQ((ScanStageCount{5, 2, Unit::rows, {}}.fraction()), 1.0);
    EXPECT_EQ((ScanStageCount{-5, 2, Unit::rows, {}}.fraction()), 0.0);

    ScanLogLine a{reporterStart, Phase::scanning, LineKind::step, "a"};
    ScanLogLine b{reporterStart, Phase::scanning, LineKind::step, "b"};
    // The same two lines in another order make the progress values differ.
    ScanWorkflowProgress x{Phase::scanning, "d", std::nullopt, std::nullopt, {a, b}, {}};
    ScanWorkflowProgress y{Phase::scanning, "d", std::nullopt, std::nullopt, {b, a}, {}};
    EXPECT_NE(x, y);
    y.log = {a, b};
    EXPECT_EQ(x, y);
    // An overall progress of zero is not the same as having none.
    y.overall = ScanOverallProgress{0, std::nullopt, 0};
    EXPECT_NE(x, y);
}

}  // namespace
}  // namespace velmora
