/*
 * Follows the weekly disk summary from the start of a week to its notification text. The tests
 * feed dated readings through WatchRuleEngine into a WatchRuleState, ask WatchWeekly for a summary
 * of the total change, and pass that to WatchRuleCopy for wording. startWeek has to run before the
 * readings, because the first reading of a source after it becomes that source's baseline for the
 * week.
 */
#include <gtest/gtest.h>

#include "DiskWatch/WatchRuleCopy.hpp"
#include "DiskWatch/WatchRuleEngine.hpp"
#include "DiskWatch/WatchWeekly.hpp"
#include "DiskWatchFixtures.hpp"
#include "Model/ShortBytes.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using Origin = WatchRuleState::Origin;
constexpr std::int64_t MB = 1'000'000;

// Fractions and negative values work too: day(-1) is minute(-1440), a time before a week that
// starts at day 0.
Date day(double days) {
    return minute(days * 1440);
}

// A week started at day 0, with each source read at day 1 (its baseline) and at day 5.
WatchRuleState weekOf(const std::vector<std::tuple<std::string, std::int64_t, std::int64_t>>& growth) {
    WatchRuleState state;
    WatchWeekly::startWeek(state, day(0));
    for (const auto& [source, first, later] : growth) {
        // The order of these two calls sets the growth: the first reading fixes the baseline and
        // the second is measured against it. {"Docker", 5 GB, 9 GB} therefore counts as 4 GB of
        // growth.
        WatchRuleEngine::apply({{source, {first, day(1), Origin::scan, false}}}, state, day(1));
        WatchRuleEngine::apply({{source, {later, day(5), Origin::scan, false}}}, state, day(5));
    }
    return state;
}

WatchRuleSettings ruled(const std::string& source, std::int64_t limit) {
    return WatchRuleSettings({WatchRule(source, limit)}, true);
}

}  // namespace

TEST(WatchWeekly, AWeekIsDueAfterSevenDaysAndStartsWithEmptyBaselines) {
    WatchRuleState state;
    // With no week started there is nothing to be due, however late it is, and even a change of
    // 5000 GB gives no summary.
    EXPECT_FALSE(WatchWeekly::isDue(state, day(100)));
    EXPECT_EQ(WatchWeekly::summary(5000 * GB, state, ruled("Docker", 1 * GB)), std::nullopt);

    state = weekOf({{"Docker", 5 * GB, 9 * GB}});
    // A value other than the default, so that the comparison of sources below would notice if
    // startWeek reset it.
    state.sources["Docker"].notifiedLevel = 2;
    // The boundary is inclusive: one second short of seven days is not due, exactly seven days is.
    EXPECT_FALSE(WatchWeekly::isDue(state, day(7) - std::chrono::seconds(1)));
    EXPECT_TRUE(WatchWeekly::isDue(state, day(7)));

    // Copied first because startWeek changes the state in place; it may clear the baselines but
    // must leave the readings alone.
    const auto sources = state.sources;
    WatchWeekly::startWeek(state, day(7));
    EXPECT_EQ(state.weekStartedAt, day(7));
    EXPECT_TRUE(state.weekBaseline.empty());
    EXPECT_TRUE(state.weekBaselineAt.empty());
    EXPECT_EQ(state.sources, sources);
}

TEST(WatchWeekly, AQuietWeekSendsNothing) {
    const WatchRuleSettings none;
    struct Case {
        std::optional<std::int64_t> usedChange;
        bool sent;
    };
    // The threshold is exactly 1,000,000,000 bytes, and one byte less stays quiet. An unknown
    // change and a shrinking disk stay quiet as well. No rules are set, so no limit can force a
    // summary here.
    const Case cases[] = {{1'000'000'000, true}, {999'999'999, false}, {std::nullopt, false}, {-2 * GB, false}};
    // Large source growth alone does not make a week worth a summary.
    const auto state = weekOf({{"Docker", 1 * GB, 40 * GB}});
    for (const auto& c : cases) {
        EXPECT_EQ(WatchWeekly::summary(c.usedChange, state, none).has_value(), c.sent) << c.usedChange.value_or(-1);
    }
}

TEST(WatchWeekly, TheSummaryListsTheTwoLargestGrowthsOfHalfAGigabyteOrMore) {
    // The growths are Node 500 MB, Cargo+Go 499,999,999 bytes, Xcode 2 GB, Docker 2 GB and
    // Homebrew 3 GB. Homebrew leads, and the tie for second place goes to Docker although Xcode
    // was fed in first.
    const auto state = weekOf({{"Node", 1 * GB, 1 * GB + 500 * MB},
                               {"Cargo+Go", 0, 500 * MB - 1},
                               {"Xcode", 1 * GB, 3 * GB},
                               {"Docker", 1 * GB, 3 * GB},
                               {"Homebrew", 0, 3 * GB}});
    const auto summary = WatchWeekly::summary(6 * GB, state, {});
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary, (WatchWeeklySummary{6 * GB, {{"Homebrew", 3 * GB}, {"Docker", 2 * GB}}, std::nullopt}));

    // With the large sources gone, Node at exactly 500 MB is kept and Cargo+Go, one byte short, is
    // dropped.
    const auto small = WatchWeekly::summary(6 * GB, weekOf({{"Node", 1 * GB, 1 * GB + 500 * MB},
                                                            {"Cargo+Go", 0, 500 * MB - 1}}),
                                            {});
    ASSERT_TRUE(small);
    EXPECT_EQ(small->sources, (std::vector<WatchWeeklySummary::Growth>{{"Node", 500 * MB}}));
}

TEST(WatchWeekly, OnlyReadingsAfterTheBaselineOfThisWeekCount) {
    WatchRuleState state;
    WatchWeekly::startWeek(state, day(0));
    // Read once this week: its only reading is the baseline.
    WatchRuleEngine::apply({{"Docker", {9 * GB, day(2), Origin::scan, false}}}, state, day(2));
    // A baseline left from before this week does not count.
    state.sources["Xcode"] = {9 * GB, day(3), Origin::scan, {}, {}, {}, {}, false};
    // If this baseline counted, Xcode would show 8 GB of growth, far above the half-gigabyte
    // floor, so the empty list below depends on the baseline's time.
    state.weekBaseline["Xcode"] = 1 * GB;
    state.weekBaselineAt["Xcode"] = day(-1);
    // A source without a baseline time does not count either.
    state.sources["Node"] = {9 * GB, day(3), Origin::scan, {}, {}, {}, {}, false};
    state.weekBaseline["Node"] = 1 * GB;
    const auto summary = WatchWeekly::summary(2 * GB, state, {});
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->sources.empty());
}

TEST(WatchWeekly, ASourceOverItsLimitMakesEvenAQuietOrShrinkingWeekWorthASummary) {
    auto state = weekOf({{"Node", 1 * GB, 2 * GB}});
    // Node stands at 2 GB against a limit of 1 GB. The unknown total change becomes 0 in the
    // summary, hence "+0 B" in the title.
    const auto summary = WatchWeekly::summary(std::nullopt, state, ruled("Node", 1 * GB));
    ASSERT_TRUE(summary);
    EXPECT_EQ(*summary, (WatchWeeklySummary{0, {{"Node", 1 * GB}}, "Node"}));
    EXPECT_EQ(WatchRuleCopy::weekly(*summary), (NotificationText{"This week +0 B", "Node 1 GB. Node over its limit"}));

    const auto shrinking = WatchWeekly::summary(-2 * GB, weekOf({}), ruled("Node", 1 * GB));
    EXPECT_EQ(shrinking, std::nullopt);  // no measurement: nothing is over
    // A reading equal to the limit already counts as over. It also equals the baseline, so growth
    // is 0 and the text names only the limit.
    state.sources["Node"].currentBytes = 1 * GB;
    const auto shrank = WatchWeekly::summary(-2 * GB, state, ruled("Node", 1 * GB));
    ASSERT_TRUE(shrank);
    EXPECT_EQ(WatchRuleCopy::weekly(*shrank), (NotificationText{"This week -2 GB", "Node over its limit"}));
}

TEST(WatchWeekly, SummaryTexts) {
    struct Case {
        WatchWeeklySummary summary;
        NotificationText text;
    };
    // The cases cover the joined text, the fallback line when there is neither growth nor a source
    // over its limit, and a negative growth, which is written as 0 B.
    const Case cases[] = {
        {{6'200'000'000, {{"Docker", 2'100'000'000}, {"Xcode", 800'000'000}}, "Node"},
         {"This week +6.2 GB", "Docker 2.1 GB, Xcode 800 MB. Node over its limit"}},
        {{1 * GB, {}, std::nullopt}, {"This week +1 GB", "Open to see where"}},
        {{1 * GB, {{"Cargo+Go", -5}}, std::nullopt}, {"This week +1 GB", "Cargo and Go 0 B"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WatchRuleCopy::weekly(c.summary), c.text) << c.text.title;
    // The most negative change has no positive counterpart; its figure is still written whole.
    const auto lowest = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(WatchRuleCopy::weekly({lowest, {}, "Docker"}).title,
              "This week " + GrowthExplainer::shortBytes(lowest));
}
