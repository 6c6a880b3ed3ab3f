#include <gtest/gtest.h>

#include <random>

#include "Workflow/ScanProgressEstimator.hpp"

namespace velmora {
namespace {

using Step = ScanProgressEstimator::Step;

const Date start = Date{std::chrono::seconds{1'700'000'000}};

Date after(double seconds) {
    return start + std::chrono::microseconds{static_cast<long long>(seconds * 1e6)};
}

ScanProgressEstimator estimator(ScanSizeEstimate size, long long detectors = 16) {
    return ScanProgressEstimator(size, detectors, ScanProgressEstimator::Costs::measured(), start);
}

TEST(ScanProgressEstimator, FractionOnlyGrowsAndReachesOneOnlyAtCompletion) {
    for (const auto& size : {ScanSizeEstimate::previousScan(200000, 1'000'000), ScanSizeEstimate::unknown(),
                             ScanSizeEstimate::volumeBytes(50'000'000'000)}) {
        auto e = estimator(size);
        std::mt19937 random(7);
        double last = 0;
        double t = 0;
        long long files = 0;
        auto check = [&](const ScanProgressEstimator::Snapshot& s) {
            EXPECT_GE(s.fraction, last);
            EXPECT_LE(s.fraction, 0.999);
            last = s.fraction;
        };
        for (int i = 0; i < 400; ++i) {
            t += 0.01 * static_cast<double>(random() % 50);
            files += static_cast<long long>(random() % 3000);
            check(e.walk(files, files * 4096, after(t)));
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
        EXPECT_NEAR(done.elapsed, t + 1, 1e-6);
    }
}

TEST(ScanProgressEstimator, UnknownSizeGrowsWithTheWalkWithoutTimeLeft) {
    auto e = estimator(ScanSizeEstimate::unknown(), 0);
    const auto s = e.walk(150000, 0, after(30));
    const double walkShare = 2.7e-5 * e.walkTotalEstimate() / e.nominalTotal();
    EXPECT_GE(s.fraction, walkShare / 2 - 1e-12);
    EXPECT_FALSE(s.secondsLeft);
    EXPECT_FALSE(e.walk(200000, 0, after(60)).secondsLeft);
    EXPECT_TRUE(e.walkFinished(200000, after(61)).secondsLeft);
}

TEST(ScanProgressEstimator, TimeLeftWaitsForTenSecondsAndTwoPercent) {
    auto e = estimator(ScanSizeEstimate::previousScan(1'000'000, 1));
    EXPECT_FALSE(e.walk(100000, 0, after(5)).secondsLeft);
    EXPECT_FALSE(e.walk(200000, 0, after(9.9)).secondsLeft);
    const auto s = e.walk(300000, 0, after(12));
    ASSERT_TRUE(s.secondsLeft);
    EXPECT_GT(*s.secondsLeft, 0);

    auto slow = estimator(ScanSizeEstimate::previousScan(100'000'000, 1));
    slow.walk(10, 0, after(1));
    EXPECT_LT(slow.walk(20, 0, after(20)).fraction, 0.02);
    EXPECT_FALSE(slow.snapshot(after(20)).secondsLeft);
}

TEST(ScanProgressEstimator, ResizeToSmallerIncrementalNeverLowersTheFraction) {
    auto e = estimator(ScanSizeEstimate::previousScan(1'000'000, 1));
    const double before = e.walk(500000, 0, after(20)).fraction;
    EXPECT_GE(e.resize(ScanSizeEstimate::incremental(10, 1, 1), after(21)).fraction, before);
}

TEST(ScanProgressEstimator, TotalsFollowTheWalkAndDetectors) {
    auto e = estimator(ScanSizeEstimate::unknown(), -4);
    EXPECT_EQ(e.nominalTotal(), estimator(ScanSizeEstimate::unknown(), 0).nominalTotal());
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 50000);
    e.walk(100000, 0, after(1));
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 250000);
    e.walkFinished(120000, after(2));
    EXPECT_DOUBLE_EQ(e.walkTotalEstimate(), 120000);

    auto volume = estimator(ScanSizeEstimate::volumeBytes(65536LL * 1000));
    EXPECT_DOUBLE_EQ(volume.walkTotalEstimate(), 1000);
    volume.walk(5000, 5000LL * 1000, after(1));
    EXPECT_DOUBLE_EQ(volume.walkTotalEstimate(), 65536LL * 1000 / 1000.0);

    auto incremental = estimator(ScanSizeEstimate::incremental(1000, 1, 10));
    EXPECT_DOUBLE_EQ(incremental.walkTotalEstimate(), 1600);
}

}  // namespace
}  // namespace velmora
