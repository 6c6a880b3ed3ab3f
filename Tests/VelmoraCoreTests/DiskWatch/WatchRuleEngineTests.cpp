/*
 * The engine keeps no data of its own: the tests hand it the rules, a state, readings and the
 * current time, and then look at the state it changed and the notices it returned. Readings enter
 * the state through apply, or through evaluate, which also decides on notices. Statuses,
 * over-limit lists and the set of live sources are then worked out from the same state. Many tests
 * feed one state several times in a row, so their calls cannot be reordered. Time is passed in,
 * which lets a test cover days without waiting.
 */
#include <gtest/gtest.h>

#include "DiskWatch/WatchRuleEngine.hpp"
#include "DiskWatchFixtures.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

using Origin = WatchRuleState::Origin;
using Readings = WatchRuleEngine::Readings;

// Hours after the fixtures' start; fractions are used below to land just short of a full day.
Date hours(double h) {
    return minute(h * 60);
}

// Builds rules in the order given, with the weekly summary off.
WatchRuleSettings ruleSettings(std::vector<std::pair<std::string, std::int64_t>> limits) {
    std::vector<WatchRule> list;
    for (auto& [source, limit] : limits) list.emplace_back(source, limit);
    return WatchRuleSettings(std::move(list), false);
}

// A single quick scan reading, in the map form that apply and evaluate take.
Readings scanReading(const std::string& source, std::int64_t bytes, Date at) {
    return {{source, WatchRuleReading{bytes, at, Origin::scan, false}}};
}

}  // namespace

TEST(WatchRuleEngine, StepsAndLevelsFollowTheLimit) {
    struct Case {
        std::int64_t limit;
        std::int64_t current;
        std::optional<int> level;
        std::int64_t step;
    };
    // A level counts the whole steps above the limit. 11 GB against 5 GB is 6 GB over, one step of
    // 5 GB, so level 1; 525 GB against 500 GB is 25 GB over, two steps of 10 GB, so level 2.
    // Exactly at the limit is level 0, and one byte less is no level. A limit of 0 or below gives
    // no level either. The last case has more steps than an int can hold, so its level stops at
    // the int maximum.
    const Case cases[] = {
        {5 * GB, 11 * GB, 1, 5 * GB},        {500 * GB, 525 * GB, 2, 10 * GB}, {20 * GB, 20 * GB, 0, 10 * GB},
        {20 * GB, 20 * GB - 1, std::nullopt, 10 * GB}, {0, 5 * GB, std::nullopt, 1 * GB},
        {-1, 5 * GB, std::nullopt, 1 * GB},  {1 * GB, std::numeric_limits<std::int64_t>::max(),
                                              std::numeric_limits<int>::max(), 1 * GB},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WatchRuleEngine::level(c.current, c.limit), c.level) << c.limit << " " << c.current;
        EXPECT_EQ(WatchRuleEngine::step(c.limit), c.step) << c.limit;
    }
}

// One rule of 20 GB (steps of 10 GB), notifications allowed, readings in order.
TEST(WatchRuleEngine, TheWorkedExampleNotifiesEachStepAtMostOnceADay) {
    struct Step {
        double atHours;
        std::int64_t bytes;
        std::optional<std::pair<int, std::int64_t>> notice;  // level and step bytes
        std::optional<int> levelAfter;
    };
    // The notice at hour 1 blocks further ones until hour 25, so level 1, reached at hour 20, is
    // reported at hour 25. Falling below the limit at hour 26 clears the level but not the time of
    // that notice, so the next one waits until hour 49, a full 24 hours after hour 25.
    const Step steps[] = {
        {0, 19 * GB, std::nullopt, std::nullopt},
        {1, 21 * GB, std::pair{0, 20 * GB}, 0},
        {2, 28 * GB, std::nullopt, 0},
        {20, 31 * GB, std::nullopt, 0},   // level 1, but within a day of the first notice
        {25, 31 * GB, std::pair{1, 30 * GB}, 1},
        {26, 18 * GB, std::nullopt, std::nullopt},
        {30, 22 * GB, std::nullopt, std::nullopt},  // over again within a day of the last notice
        {49, 22 * GB, std::pair{0, 20 * GB}, 0},
    };
    const auto settings = ruleSettings({{"Docker", 20 * GB}});
    // One state runs through all the steps; each step depends on what the earlier ones left in it.
    WatchRuleState state;
    for (const auto& s : steps) {
        const auto notices =
            WatchRuleEngine::evaluate(settings, state, scanReading("Docker", s.bytes, hours(s.atHours)),
                                      hours(s.atHours), true);
        if (s.notice) {
            ASSERT_EQ(notices.size(), 1u) << s.atHours;
            EXPECT_EQ(notices[0],
                      (WatchRuleNotice{"Docker", 20 * GB, s.bytes, s.notice->first, s.notice->second}));
        } else {
            EXPECT_TRUE(notices.empty()) << s.atHours;
        }
        // The entry exists even after a reading below the limit, because evaluate stores readings
        // whether or not they lead to a notice.
        EXPECT_EQ(state.sources.at("Docker").notifiedLevel, s.levelAfter) << s.atHours;
    }
    // Below the limit the time and size of the last notice stay, so the cap counts from it.
    EXPECT_EQ(state.sources.at("Docker").lastNotifiedAt, hours(49));
    EXPECT_EQ(state.sources.at("Docker").notifiedBytes, 22 * GB);
}

TEST(WatchRuleEngine, HeldBackNoticesFollowWhenAllowedEvenWithoutNewReadings) {
    const auto settings = ruleSettings({{"Docker", 5 * GB}});
    WatchRuleState state;
    // The last argument refuses notices. The reading is still stored, but no level or time is
    // noted, or the notice would count as given and never follow.
    EXPECT_TRUE(WatchRuleEngine::evaluate(settings, state, scanReading("Docker", 11 * GB, hours(0)), hours(0), false)
                    .empty());
    const auto& entry = state.sources.at("Docker");
    EXPECT_EQ(entry.notifiedLevel, std::nullopt);
    EXPECT_EQ(entry.lastNotifiedAt, std::nullopt);
    // No reading is passed, so the stored 11 GB are judged: 6 GB over a limit of 5 GB is level 1,
    // and the step named is 5 + 1 * 5 = 10 GB.
    EXPECT_EQ(WatchRuleEngine::evaluate(settings, state, {}, hours(1), true),
              (std::vector<WatchRuleNotice>{{"Docker", 5 * GB, 11 * GB, 1, 10 * GB}}));
    // A rule whose source was never measured gives nothing.
    EXPECT_TRUE(
        WatchRuleEngine::evaluate(ruleSettings({{"Xcode", 1 * GB}}), state, {}, hours(2), true).empty());
}

TEST(WatchRuleEngine, AChangedLimitJudgesTheSourceAnew) {
    WatchRuleState state;
    // 35 GB is 15 GB over the limit, one full step of 10 GB, so level 1 is noted together with the
    // 20 GB limit.
    WatchRuleEngine::evaluate(ruleSettings({{"Docker", 20 * GB}}), state,
                              scanReading("Docker", 35 * GB, hours(0)), hours(0), true);
    ASSERT_EQ(state.sources.at("Docker").notifiedLevel, 1);

    // Raised above the size: level and noted limit cleared, no notice.
    auto raised = state;
    EXPECT_TRUE(
        WatchRuleEngine::evaluate(ruleSettings({{"Docker", 50 * GB}}), raised, {}, hours(30), true).empty());
    EXPECT_EQ(raised.sources.at("Docker").notifiedLevel, std::nullopt);
    EXPECT_EQ(raised.sources.at("Docker").notifiedLimitBytes, std::nullopt);

    // Moved to 30 GB: a new level-0 notice, once a day has passed since the last one.
    auto moved = state;
    EXPECT_TRUE(
        WatchRuleEngine::evaluate(ruleSettings({{"Docker", 30 * GB}}), moved, {}, hours(10), true).empty());
    // 35 GB against 30 GB is level 0, lower than the noted level 1. That level belongs to the old
    // limit and must not hold the new notice back. The daily cap still does: hour 10 is too early,
    // while hour 24 is exactly a day after the notice at hour 0.
    EXPECT_EQ(WatchRuleEngine::evaluate(ruleSettings({{"Docker", 30 * GB}}), moved, {}, hours(24), true),
              (std::vector<WatchRuleNotice>{{"Docker", 30 * GB, 35 * GB, 0, 30 * GB}}));
}

TEST(WatchRuleEngine, ALastNoticeInTheFutureIsPulledBackToNow) {
    const auto settings = ruleSettings({{"Docker", 20 * GB}});
    WatchRuleState state;
    // 25 GB is over the limit with no level noted, so the last notice time, hour 11, is all that
    // can hold a notice back.
    state.sources["Docker"] = {25 * GB, hours(0), Origin::scan, std::nullopt, std::nullopt, std::nullopt,
                               hours(11), false};
    EXPECT_TRUE(WatchRuleEngine::evaluate(settings, state, {}, hours(10), true).empty());
    EXPECT_EQ(state.sources.at("Docker").lastNotifiedAt, hours(10));
    EXPECT_TRUE(WatchRuleEngine::evaluate(settings, state, {}, hours(33.9), true).empty());
    // The wait runs from the corrected hour 10, so it ends at hour 34. Counted from the stored
    // hour 11 it would last until hour 35.
    EXPECT_EQ(WatchRuleEngine::evaluate(settings, state, {}, hours(34), true).size(), 1u);
}

TEST(WatchRuleEngine, ReadingsOlderThanTheStoredOneAreIgnoredUnlessTheStoredTimeIsAhead) {
    WatchRuleState state;
    // A week must have started for a reading to become a baseline.
    state.weekStartedAt = hours(0);
    WatchRuleEngine::apply(scanReading("Docker", 10 * GB, hours(5)), state, hours(5));
    // The reading is from hour 4 and the stored one from hour 5, so the 3 GB are dropped even
    // though they arrive later.
    WatchRuleEngine::apply(scanReading("Docker", 3 * GB, hours(4)), state, hours(6));
    EXPECT_EQ(state.sources.at("Docker").currentBytes, 10 * GB);
    EXPECT_EQ(state.weekBaseline.at("Docker"), 10 * GB);

    // Stored 61 s ahead of now (the clock was set back): the older reading is taken.
    const Date now = hours(5) - std::chrono::seconds(61);
    // A stored time far ahead of the clock would otherwise block new readings until the clock
    // caught up with it.
    WatchRuleEngine::apply(scanReading("Docker", 3 * GB, hours(4)), state, now);
    EXPECT_EQ(state.sources.at("Docker").currentBytes, 3 * GB);
    // 60 s ahead still holds older readings back.
    WatchRuleEngine::apply(scanReading("Docker", 1 * GB, hours(3)), state, hours(4) - std::chrono::seconds(60));
    // The reading taken above moved the stored time back to hour 4, which is what the 60 s are
    // measured from. The allowance therefore includes exactly 60 s.
    EXPECT_EQ(state.sources.at("Docker").currentBytes, 3 * GB);
    // A reading at the same time is taken; negative bytes count as 0.
    WatchRuleEngine::apply(scanReading("Docker", -5, hours(4)), state, hours(4));
    EXPECT_EQ(state.sources.at("Docker").currentBytes, 0);
}

TEST(WatchRuleEngine, ASlowLiveReadingMakesTheSourceScanOnlyUntilItsRuleIsEdited) {
    const auto settings = ruleSettings({{"Ollama", 20 * GB}, {"Docker", 20 * GB}, {"Homebrew", 5 * GB}});
    WatchRuleState state;
    // Docker has a rule but is missing here, as its size comes from scans.
    EXPECT_EQ(WatchRuleEngine::liveSources(settings, state), (std::set<std::string>{"Homebrew", "Ollama"}));

    WatchRuleEngine::apply({{"Ollama", {4 * GB, hours(1), Origin::live, true}},
                            {"Homebrew", {1 * GB, hours(1), Origin::scan, true}}},  // slow means nothing for scans
                           state, hours(1));
    // A slow live reading still counts as a reading; it also turns live measuring off for that
    // source.
    EXPECT_TRUE(state.sources.at("Ollama").scanOnly);
    EXPECT_FALSE(state.sources.at("Homebrew").scanOnly);
    EXPECT_EQ(WatchRuleEngine::liveSources(settings, state), (std::set<std::string>{"Homebrew"}));

    WatchRuleEngine::apply({{"Ollama", {4 * GB, hours(2), Origin::live, false}}}, state, hours(2));
    WatchRuleEngine::apply(scanReading("Ollama", 4 * GB, hours(3)), state, hours(3));
    // Neither a quick live reading nor a scan lifts the mark. Otherwise a slow source would be
    // tried live again and again.
    EXPECT_TRUE(state.sources.at("Ollama").scanOnly);

    WatchRuleEngine::ruleEdited("Ollama", state);
    WatchRuleEngine::ruleEdited("Node", state);  // no entry: nothing happens
    EXPECT_FALSE(state.sources.at("Ollama").scanOnly);
    EXPECT_FALSE(state.sources.contains("Node"));
    EXPECT_EQ(WatchRuleEngine::liveSources(settings, state), (std::set<std::string>{"Homebrew", "Ollama"}));
}

TEST(WatchRuleEngine, TheFirstReadingOfTheWeekIsTheBaseline) {
    WatchRuleState state;
    state.weekStartedAt = hours(10);
    // Hour 9 lies before the week's start at hour 10, so the size is stored but is no baseline.
    WatchRuleEngine::apply(scanReading("Docker", 5 * GB, hours(9)), state, hours(9));
    EXPECT_TRUE(state.weekBaseline.empty());
    // The start itself belongs to the week. The 6 GB become the baseline, and the 9 GB an hour
    // later change the current size alone.
    WatchRuleEngine::apply(scanReading("Docker", 6 * GB, hours(10)), state, hours(10));
    WatchRuleEngine::apply(scanReading("Docker", 9 * GB, hours(11)), state, hours(11));
    EXPECT_EQ(state.weekBaseline, (std::map<std::string, std::int64_t>{{"Docker", 6 * GB}}));
    EXPECT_EQ(state.weekBaselineAt, (std::map<std::string, Date>{{"Docker", hours(10)}}));
    EXPECT_EQ(state.sources.at("Docker").currentBytes, 9 * GB);
}

TEST(WatchRuleEngine, StatusesPreferANewerScanAndOverLimitListsTheFurthestOverFirst) {
    const auto settings =
        ruleSettings({{"Docker", 10 * GB}, {"Xcode", 10 * GB}, {"Node", 10 * GB}, {"Ollama", 10 * GB}});
    WatchRuleState state;
    WatchRuleEngine::apply({{"Docker", {15 * GB, hours(1), Origin::scan, false}},
                            {"Xcode", {18 * GB, hours(3), Origin::live, false}},
                            {"Node", {15 * GB, hours(1), Origin::scan, false}}},
                           state, hours(3));
    // The scan at hour 2 is newer than Docker's stored hour 1, so its 12 GB win, but older than
    // Xcode's live reading at hour 3, which stays. A newer scan that does not list a source means
    // 0 bytes: Node drops from 15 GB to 0, and Ollama, never measured, gets 0 as well.
    EXPECT_EQ(WatchRuleEngine::statuses(settings, state, {{"Docker", 12 * GB}}, hours(2)),
              (std::vector<WatchRuleStatus>{{"Docker", 10 * GB, 12 * GB, hours(2), Origin::scan},
                                            {"Xcode", 10 * GB, 18 * GB, hours(3), Origin::live},
                                            {"Node", 10 * GB, 0, hours(2), Origin::scan},
                                            {"Ollama", 10 * GB, 0, hours(2), Origin::scan}}));
    // With no scan given, the stored readings stand, and a source without one has a rule but no
    // size, time or origin.
    const auto stored = WatchRuleEngine::statuses(settings, state, {}, std::nullopt);
    EXPECT_EQ(stored[0], (WatchRuleStatus{"Docker", 10 * GB, 15 * GB, hours(1), Origin::scan}));
    EXPECT_EQ(stored[3], (WatchRuleStatus{"Ollama", 10 * GB, std::nullopt, std::nullopt, std::nullopt}));

    std::vector<std::string> order;
    for (const auto& status : WatchRuleEngine::overLimit(settings, state)) order.push_back(status.source);
    // Xcode is 8 GB over, Docker and Node 5 GB each, and the tie leaves Docker first. Ollama has
    // no reading and is left out.
    EXPECT_EQ(order, (std::vector<std::string>{"Xcode", "Docker", "Node"}));
}
