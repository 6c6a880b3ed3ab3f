/*
 * Feeds the estimator invented row counts and clock times and checks the fraction and the seconds
 * left it returns, so no scan runs and nothing sleeps. Each test keeps one estimator and moves it
 * in scan order: walk updates, the walk's end, then progress or finish for the later steps, and
 * complete last. The estimator carries its state from call to call, so each snapshot depends on
 * the calls before it. Times are offsets from one fixed start and have to move forwards as a real
 * clock would.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "Workflow/ScanProgressEstimator.hpp"

namespace velmora {
namespace {

using Step = ScanProgressEstimator::Step;

const Date start = Date{std::chrono::seconds{1'700'000'000}};

// The cast drops what is below a microsecond, so a time built here can be up to that much earlier
// than asked; comparisons of elapsed time need a small tolerance.
Date after(double seconds) {
    return start + std::chrono::microseconds{static_cast<long long>(seconds * 1e6)};
}

// The start passed here is the same one after() counts from, which makes elapsed time equal to the
// offset a test uses. The default of 16 detectors puts 8 s of nominal cost behind the walk.
ScanProgressEstimator estimator(ScanSizeEstimate size, long long detectors = 16) {
    return ScanProgressEstimator(size, detectors, ScanProgressEstimator::Costs::measured(), start);
}

TEST(ScanProgressEstimator, FractionOnlyGrowsAndReachesOneOnlyAtCompletion) {
    for (const auto& size : {ScanSizeEstimate::previousScan(200000, 1'000'000), ScanSizeEstimate::unknown(),
                             ScanSizeEstimate::volumeBytes(50'000'000'000)}) {
        auto e = estimator(size);
        // A fixed seed gives the same sequence of steps on each run, so a failure can be repeated.
        std::mt19937 random(7);
        double last = 0;
        double t = 0;
        long long files = 0;
        // Captures the last fraction by reference, so each snapshot is compared with the one
        // before it, across walk updates, resizes and steps alike. The ceiling of 0.999 holds
        // until complete is called.
        auto check = [&](const ScanProgressEstimator::Snapshot& s) {
            EXPECT_GE(s.fraction, last);
            EXPECT_LE(s.fraction, 0.999);
            last = s.fraction;
        };
        for (int i = 0; i < 400; ++i) {
            t += 0.01 * static_cast<double>(random() % 50);
            files += static_cast<long long>(random() % 3000);
            check(e.walk(files, files * 4096, after(t)));
            // The expected size changes twice in mid-walk, first to a small update and later to
            // ten million rows. The first would push a plain ratio up and the second would pull it
            // down; the reported fraction may do neither backwards.
            if (i == 150) check(e.resize(ScanSizeEstimate::incremental(1000, 1000, 3), after(t)));
            if (i == 250) check(e.resize(ScanSizeEstimate::previousScan(10'000'000, 1), after(t)));
        }
        check(e.walkFinished(files, after(t += 1)));
        check(e.finish(Step::classify, after(t)));
        check(e.finish(Step::annotate, after(t)));
        for (long long d = 0; d <= files; d += 5000) check(e.progress(Step::appRollups, d, after(t += 0.2)));
        check(e.finish(Step::appRollups, after(t)));
        check(e.progress(Step::mapRollups, files / 2, after(t += 3)));
        check(e.finish(Step::mapRollups, after(t)));
        for (int d = 1; d <= 16; ++d) check(e.progress(Step::devCaches, d, after(t += 0.5)));
        check(e.finish(Step::devCaches, after(t += 0.1)));
        EXPECT_LT(last, 1.0);

        const auto done = e.complete(after(t + 1));
        EXPECT_EQ(done.fraction, 1.0);
        EXPECT_EQ(done.secondsLeft, 0.0);
        // Elapsed time runs from the estimator's start to the time given to complete, which is one
        // second after the last step.
        EXPECT_NEAR(done.elapsed, t + 1, 1e-6);
    }
}

TEST(ScanProgressEstimator, UnknownSizeGrowsWithTheWalkWithoutTimeLeft) {
    auto e = estimator(ScanSizeEstimate::unknown(), 0);
    const auto s = e.walk(150000, 0, after(30));
    // With no size known the expected total moves with the rows met, so the test asks the
    // estimator for its current totals and works out the walk's share from them. The fraction must
    // reach at least half that share; 1e-12 allows for rounding.
    const double walkShare = 2.7e-5 * e.walkTotalEstimate() / e.nominalTotal();
    EXPECT_GE(s.fraction, walkShare / 2 - 1e-12);
    EXPECT_FALSE(s.secondsLeft);
    EXPECT_FALSE(e.walk(200000, 0, after(60)).secondsLeft);
    // Once the walk has ended the row count is a fact and not a guess, so a time left can be given
    // even though the scan began with no size.
    EXPECT_TRUE(e.walkFinished(200000, after(61)).secondsLeft);
}

TEST(ScanProgressEstimator, TimeLeftWaitsForTenSecondsAndTwoPercent) {
    auto e = estimator(ScanSizeEstimate::previousScan(1'000'000, 1));
    EXPECT_FALSE(e.walk(100000, 0, after(5)).secondsLeft);
    EXPECT_FALSE(e.walk(200000, 0, after(9.9)).secondsLeft);
    const auto s = e.walk(300000, 0, after(12));
    // An assertion that ends the test, because the next line reads the optional's value.
    ASSERT_TRUE(s.secondsLeft);
    EXPECT_GT(*s.secondsLeft, 0);

    // Here the time condition is met at 20 s but the share is not: 20 rows of a hundred million
    // are far below two percent, so no time left is given.
    auto slow = estimator(ScanSizeEstimate::previousScan(100'000'000, 1));
    slow.walk(10, 0, after(1));
    EXPECT_LT(slow.walk(20, 0, after(20)).fraction, 0.02);
    EXPECT_FALSE(slow.snapshot(after(20)).secondsLeft);
}

TEST(ScanProgressEstimator, ResizeToSmallerIncrementalNeverLowersTheFraction) {
    auto e = estimator(ScanSizeEstimate::previousScan(1'000'000, 1));
    const double before = e.walk(500000, 0, after(20)).fraction;
    // Ten expected rows after 500,000 were walked is a size already passed; the fraction holds its
    // ground instead of being worked out afresh from the smaller figure.
    EXPECT_GE(e.resize(ScanSizeEstimate::incremental(10, 1, 1), after(21)).fraction, before);
}

TEST(ScanProgressEstimator, TotalsFollowTheWalkAndDetectors) {
    auto e = estimator(ScanSizeEstimate::unknown(), -4);
    // A negative detector count weighs the same as none, so it cannot take cost away from the
    // total.
    EXPECT_EQ(e.nominalTotal(), estimator(ScanSizeEstimate::unknown(), 0).nominalTotal());
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 50000);
    e.walk(100000, 0, after(1));
    // An unknown size starts at 50,000 rows and is raised as the walk goes: 100,000 rows met give
    // 250,000 expected. The end of the walk replaces the guess with the true count, even when that
    // is lower.
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 250000);
    e.walkFinished(120000, after(2));
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 120000);

    auto volume = estimator(ScanSizeEstimate::volumeBytes(65536LL * 1000));
    EXPECT_DOUBLE_EQ(volume.walkTotalEstimate(), 1000);
    volume.walk(5000, 5000LL * 1000, after(1));
    // Before any row is met a volume is divided by 65,536 bytes a row. Then the walk's own average
    // takes over: 5,000 rows with 5,000,000 bytes are 1,000 bytes each, so the same volume now
    // stands for 65,536 rows.
    EXPECT_DOUBLE_EQ(volume.walkTotalEstimate(), 65536LL * 1000 / 1000.0);

    auto incremental = estimator(ScanSizeEstimate::incremental(1000, 1, 10));
    EXPECT_DOUBLE_EQ(incremental.walkTotalEstimate(), 1600);
}

// Once the walk has ended every step's size is known, and the figure is the
// share of the nominal cost done: the finished stages' weights plus the part
// of the running stage done, whatever the walk was expected to meet. The
// steps follow each other a millisecond apart, so no time passes to ease the
// figure up.
TEST(ScanProgressEstimator, AfterTheWalkTheFigureIsTheShareOfTheStagesWeights) {
    const auto previous = ScanSizeEstimate::previousScan(100000, 5'000'000'000);
    const auto volume = ScanSizeEstimate::volumeBytes(80'000'000'000);
    const auto unknown = ScanSizeEstimate::unknown();
    struct Case {
        const char* what;
        ScanSizeEstimate size;
        long long rows;
        long long appUnits;  // per-app totals done, in walk rows; -1: finished
        long long mapRows;   // Storage Map rows done; -1: finished
        long long detectors;
        // The fraction times 100, rounded down. For 100,000 rows the total is 2.7 + 0.1 + 0.15 + 8
        // = 10.95 s, so the walk alone is 2.7 / 10.95 = 24.7 and gives 24; with four detectors
        // more it is 4.95 / 10.95 = 45.2 and gives 45.
        int percent;
    };
    // 16 detectors of 0.5 s; a row costs 27 us to walk (5 us in an update),
    // 1 us for the per-app totals and 1.5 us for the Storage Map.
    const Case cases[] = {
        {"walked, the earlier scan's size", previous, 100000, 0, 0, 0, 24},
        {"walked, a volume's used space", volume, 100000, 0, 0, 0, 24},
        {"walked, nothing known", unknown, 100000, 0, 0, 0, 24},
        {"per-app totals half done", volume, 100000, 50000, 0, 0, 25},
        {"four stages done", volume, 100000, -1, -1, 0, 26},
        {"four stages and 4 of 16 detectors", volume, 100000, -1, -1, 4, 45},
        {"a million rows, four stages done", volume, 1'000'000, -1, -1, 0, 78},
        {"300 rows, four stages and 1 detector", unknown, 300, -1, -1, 1, 6},
        {"an update of 100,000 rows, four stages done",
         ScanSizeEstimate::incremental(100000, 5'000'000'000, 50), 100000, -1, -1, 0, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto e = estimator(c.size);
        double t = 0;
        auto tick = [&] { return after(t += 0.001); };
        for (int i = 1; i <= 10; ++i) {
            // The walk arrives in ten equal parts at 50,000 bytes a row. For the 80 GB volume that
            // average suggests 1.6 million rows, so the 100,000 case shows that the walk's end
            // discards the estimate.
            const long long files = c.rows * i / 10;
            e.walk(files, files * 50000, tick());
        }
        e.walkFinished(c.rows, tick());
        e.finish(Step::walk, tick());
        e.finish(Step::classify, tick());
        e.finish(Step::annotate, tick());
        if (c.appUnits < 0) {
            e.finish(Step::appRollups, tick());
        } else {
            e.progress(Step::appRollups, c.appUnits, tick());
        }
        if (c.mapRows < 0) {
            e.finish(Step::mapRollups, tick());
        } else {
            e.progress(Step::mapRollups, c.mapRows, tick());
        }
        ScanProgressEstimator::Snapshot s = e.snapshot(tick());
        for (long long d = 1; d <= c.detectors; ++d) s = e.progress(Step::devCaches, d, tick());
        EXPECT_EQ(static_cast<int>(std::floor(s.fraction * 100)), c.percent) << s.fraction;
    }
}

}  // namespace
}  // namespace velmora
