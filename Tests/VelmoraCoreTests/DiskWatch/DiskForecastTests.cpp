// The days-to-full forecast: the daily points, the fit, its bounds, the
// confidence, the projection and the sentences.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DiskWatch/DiskForecastCopy.hpp"
#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatchFixtures.hpp"

namespace velmora {
namespace {

using test::GB;
using test::minute;
using test::sampleAt;
namespace rules = DiskForecastRules;

// A double, so that products such as kDay * 2 + 1000 go straight into minute(), which takes
// fractional minutes.
constexpr double kDay = 1440;  // minutes

constexpr std::int64_t kCapacity = 50 * GB;

// A sample of a 50 GB volume with `used` bytes in use, as df counts them.
VolumeSample smallAt(std::int64_t id, Date takenAt, std::int64_t used) {
    // sampleAt builds a sample of a 1000 GB volume and leaves usedBytes unset, so the total, both
    // free figures and the used figure all have to be set here to agree on 50 GB.
    auto sample = sampleAt(id, takenAt, used);
    sample.totalBytes = kCapacity;
    sample.availableImportant = kCapacity - used;
    sample.availableRaw = kCapacity - used;
    sample.usedBytes = used;
    return sample;
}

// One sample a day at noon, day 0 = 2026-03-01, with the given used space.
std::vector<VolumeSample> daily(const std::vector<std::int64_t>& used) {
    std::vector<VolumeSample> samples;
    for (std::size_t i = 0; i < used.size(); ++i) {
        // Ids start at 1. Noon keeps each sample well clear of midnight, so its calendar day is
        // not in doubt: i = 2 gives minute 3600, which is 2026-03-03 12:00.
        samples.push_back(smallAt(static_cast<std::int64_t>(i + 1), minute(kDay * i + 720), used[i]));
    }
    return samples;
}

// The fit and the current state come from different figures. The last day holds 14 GB at noon and
// 11 GB at 16:40; its maximum of 14 keeps the slope at 2 GB a day, while the used space is the
// newest sample's 11 GB, so the days to full are (50 - 11) / 2 = 19.5.
TEST(DiskForecastTests, fitsTheDailyMaximaAndProjectsTheFullDate) {
    const Calendar utc("UTC", 1);
    auto samples = daily({10 * GB, 12 * GB, 14 * GB});
    // A cleanup later on the last day does not lower that day's point.
    samples.push_back(smallAt(9, minute(kDay * 2 + 1000), 11 * GB));
    const Date now = minute(kDay * 2 + 1000);
    const auto forecast = rules::forecast(samples, now, utc);
    ASSERT_TRUE(forecast.has_value());
    EXPECT_EQ(forecast->bytesPerDay, 2 * GB);
    EXPECT_EQ(forecast->basisDays, 3);
    EXPECT_EQ(forecast->confidence, DiskForecast::Confidence::low);
    EXPECT_EQ(forecast->usedBytes, 11 * GB);
    EXPECT_DOUBLE_EQ(forecast->daysToFull, (50.0 - 11) / 2);

    // A newest sample stored without df's used figure gives no forecast:
    // how much of the disk is the administrator's is not guessed.
    auto old = samples;
    // Only the newest sample loses the figure. The older ones still have it, which shows that they
    // do not stand in for it.
    old.back().usedBytes.reset();
    EXPECT_FALSE(rules::forecast(old, now, utc).has_value());

    // All three pairs of points rise by 2e9 a day, so the median slope is 2e9 and the line passes
    // through 10e9 at day 0.
    const auto trend = rules::theilSen({{0, 10e9}, {1, 12e9}, {2, 14e9}});
    EXPECT_EQ(trend, (rules::Trend{2e9, 10e9, 1, 0, 2}));
    EXPECT_EQ(rules::median({}), 0);
    // The input is unsorted and of even length: sorted it is 1, 2, 3, 10, and the two middle
    // values average 2.5.
    EXPECT_EQ(rules::median({3, 1, 2, 10}), 2.5);
    // Two points on the same day have no slope between them, so the fit returns nothing instead of
    // dividing by zero.
    EXPECT_EQ(rules::theilSen({{1, 1}, {1, 2}}), std::nullopt);
}

// With used space as df counts it, root's reserve is neither used nor free:
// the forecast's used figure is df's, the days to full count only the
// space the user can still write, and the projection stops where nothing is
// left free, the reserve below the total.
TEST(DiskForecastTests, usedSpaceIsDfsAndTheReserveIsNeverFree) {
    const Calendar utc("UTC", 1);
    auto samples = daily({10 * GB, 12 * GB, 14 * GB});
    for (auto& sample : samples) {
        // The used figure has to be taken before the reserve is subtracted, or the 2 GB would
        // count as used. On the last day 36 GB available gives 14 GB used, and only then drops to
        // 34 GB.
        sample.usedBytes = kCapacity - sample.availableImportant;
        sample.availableImportant -= 2 * GB;  // 2 GB reserved for root
        sample.availableRaw = sample.availableImportant;
    }
    const auto forecast = rules::forecast(samples, minute(kDay * 2 + 720), utc);
    ASSERT_TRUE(forecast.has_value());
    EXPECT_EQ(forecast->bytesPerDay, 2 * GB);
    EXPECT_EQ(forecast->usedBytes, 14 * GB);
    EXPECT_DOUBLE_EQ(forecast->daysToFull, (50.0 - 14 - 2) / 2);
    // The capacity is what is used plus what the user can still write: 14 + 34 = 48 GB, not the 50
    // GB total.
    EXPECT_EQ(forecast->capacityBytes, 48 * GB);
    // Without the cap, 100 days at 2 GB a day would give 14 + 200 = 214 GB.
    EXPECT_EQ(forecast->projectedUsed(100), 48 * GB);
    EXPECT_EQ(forecast->segment(100).usedBytes, 48 * GB);
    EXPECT_TRUE(forecast->segment(100).reachesCapacity);
}

TEST(DiskForecastTests, givesNoForecastOutsideItsBounds) {
    const Calendar utc("UTC", 1);
    // The samples fall on days 0, 12, 13 and 14. The last is taken at 01:00, so at that moment the
    // first is only 13 days and 13 hours old and still inside the 14-day window.
    const std::vector<VolumeSample> rising = {
        smallAt(1, minute(720), 10 * GB), smallAt(2, minute(kDay * 12 + 720), 34 * GB),
        smallAt(3, minute(kDay * 13 + 720), 36 * GB), smallAt(4, minute(kDay * 14 + 60), 38 * GB)};
    const Date last = rising.back().takenAt;
    // The first sample exactly 14 days before now is outside the window.
    const Date atWindowEdge = rising.front().takenAt + std::chrono::seconds(14 * 86'400);
    const auto edge = rules::forecast(rising, atWindowEdge, utc);
    ASSERT_TRUE(edge.has_value());
    EXPECT_EQ(edge->basisDays, 3);
    ASSERT_TRUE(rules::forecast(rising, atWindowEdge - std::chrono::seconds(1), utc).has_value());
    EXPECT_EQ(rules::forecast(rising, atWindowEdge - std::chrono::seconds(1), utc)->basisDays, 4);

    // The newest sample may be exactly 48 hours old, but not a second more. Day 0 has left the
    // window by then, yet three days remain, so only the age of the newest sample decides here.
    EXPECT_TRUE(rules::forecast(rising, last + std::chrono::hours(48), utc).has_value());
    EXPECT_FALSE(
        rules::forecast(rising, last + std::chrono::hours(48) + std::chrono::seconds(1), utc).has_value());
    EXPECT_FALSE(rules::forecast(daily({10 * GB, 12 * GB}), last, utc).has_value());
    EXPECT_FALSE(rules::forecast(daily({14 * GB, 12 * GB, 10 * GB}), last, utc).has_value());
    EXPECT_FALSE(rules::forecast(daily({10 * GB, 10 * GB, 10 * GB}), last, utc).has_value());
    EXPECT_FALSE(rules::forecast({}, last, utc).has_value());

    // Days to full exactly 90 still counts; beyond it does not.
    const std::int64_t half = GB / 2;
    // Half a GB a day with 45 GB left gives 45 / 0.5 = 90 days. The later series ends at 4.5 GB,
    // which gives 45.5 / 0.5 = 91 and no forecast.
    const auto at90 = daily({4 * GB, 4 * GB + half, 5 * GB});
    ASSERT_TRUE(rules::forecast(at90, at90.back().takenAt, utc).has_value());
    EXPECT_DOUBLE_EQ(rules::forecast(at90, at90.back().takenAt, utc)->daysToFull, 90);
    const auto past90 = daily({3 * GB + half, 4 * GB, 4 * GB + half});
    EXPECT_FALSE(rules::forecast(past90, past90.back().takenAt, utc).has_value());

    // Samples of another volume are left out; days skip gaps.
    auto mixed = rising;
    // At `last` all four samples are inside the window, so the fall from four basis days to three
    // comes from the volume alone.
    mixed[0].volumeUUID = "W";
    ASSERT_TRUE(rules::forecast(mixed, last, utc).has_value());
    EXPECT_EQ(rules::forecast(mixed, last, utc)->basisDays, 3);
    // Days are numbered by calendar date from the first sample, not by position, so a gap keeps
    // its true width: 10 to 34 GB over 12 days is still 2 GB a day. The 01:00 sample counts as day
    // 14 although fewer than 14 full days have passed.
    const auto gaps = rules::dailyMaxima(rising, utc);
    EXPECT_EQ(gaps,
              (std::vector<rules::DailyMax>{{0, 10 * GB}, {12, 34 * GB}, {13, 36 * GB}, {14, 38 * GB}}));
}

TEST(DiskForecastTests, steadyGrowthOverAWeekIsHighAndACleanupLowersIt) {
    const Calendar utc("UTC", 1);
    const auto steady = daily({10 * GB, 11 * GB, 12 * GB, 13 * GB, 14 * GB, 15 * GB, 16 * GB});
    ASSERT_TRUE(rules::forecast(steady, steady.back().takenAt, utc).has_value());
    EXPECT_EQ(rules::forecast(steady, steady.back().takenAt, utc)->confidence,
              DiskForecast::Confidence::high);
    // The drop from 12 to 2 GB makes 12 of the 21 pairs of days slope downwards, against 9 that
    // rise by 1 GB a day. The check accepts either no forecast or one below high confidence; its
    // comparison relies on the order in which the confidence levels are declared.
    const auto cleanup = daily({10 * GB, 11 * GB, 12 * GB, 2 * GB, 3 * GB, 4 * GB, 5 * GB});
    const auto lowered = rules::forecast(cleanup, cleanup.back().takenAt, utc);
    EXPECT_TRUE(!lowered.has_value() || lowered->confidence < DiskForecast::Confidence::high);
}

TEST(DiskForecastTests, projectionSegmentAndSentences) {
    // The fields are set by hand, so they have to agree with each other: 10 GB left at 2 GB a day
    // is 5 days, and fullDate is asOf plus 5 days.
    DiskForecast f;
    f.usedBytes = 990 * GB;
    f.capacityBytes = 1000 * GB;
    f.bytesPerDay = 2 * GB;
    f.daysToFull = 5;
    f.basisDays = 9;
    f.confidence = DiskForecast::Confidence::medium;
    f.asOf = test::dateAt("2026-03-09 12:00:00");
    f.fullDate = test::dateAt("2026-03-14 12:00:00");
    // Days before now are held at the current 990 GB instead of being projected back to 984, and
    // day 40 is held at the capacity.
    EXPECT_EQ(f.projectedUsed(-3), 990 * GB);
    EXPECT_EQ(f.projectedUsed(1.5), 993 * GB);
    EXPECT_EQ(f.projectedUsed(40), 1000 * GB);
    EXPECT_EQ(f.segment(2), (DiskForecast::Segment{2, 994 * GB, false}));
    // Reaching the capacity exactly counts as reaching it: 990 + 5 * 2 = 1000 GB.
    EXPECT_EQ(f.segment(5), (DiskForecast::Segment{5, 1000 * GB, true}));
    EXPECT_TRUE(f.isConfident());

    const Calendar utc("UTC", 1);
    EXPECT_EQ(DiskForecastCopy::label(f, utc, "en_US"), "Full around Mar 14");
    EXPECT_EQ(DiskForecastCopy::menuLine(f, utc, "en_US"), "At this pace, full around Mar 14");
    EXPECT_EQ(DiskForecastCopy::notificationSentence(f, utc, "en_US"), "Full around Mar 14 at this pace.");
    f.bytesPerDay = 1'800'000'000;
    EXPECT_EQ(DiskForecastCopy::detail(f),
              "Estimate from 9 days of samples, about 1.8 GB a day. Medium confidence.");
    f.basisDays = 1;
    f.confidence = DiskForecast::Confidence::low;
    EXPECT_EQ(DiskForecastCopy::detail(f),
              "Estimate from 1 day of samples, about 1.8 GB a day. Low confidence.");
    // The wording follows daysToFull, not fullDate: the date is still Mar 14, yet below one day
    // the sentences drop it.
    f.daysToFull = 0.5;
    EXPECT_EQ(DiskForecastCopy::label(f, utc, "en_US"), "Full within a day");
    EXPECT_EQ(DiskForecastCopy::menuLine(f, utc, "en_US"), "At this pace, full within a day");
    EXPECT_EQ(DiskForecastCopy::notificationSentence(f, utc, "en_US"), "Full within a day at this pace.");
    EXPECT_EQ(DiskForecast::confidenceNamed("medium"), DiskForecast::Confidence::medium);
    // Names match case-sensitively, and an unknown one gives no value instead of a default level.
    EXPECT_EQ(DiskForecast::confidenceNamed("Medium"), std::nullopt);
}

TEST(DiskForecastTests, readsBackFromItsJSONForm) {
    const Calendar utc("UTC", 1);
    // A full date that falls between whole milliseconds.
    const auto samples = daily({10 * GB, 12 * GB, 14 * GB, 17 * GB});
    const auto forecast = rules::forecast(samples, minute(kDay * 3 + 800), utc);
    ASSERT_TRUE(forecast.has_value());
    const auto json = forecast->toJSON();
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    // This order is not alphabetical, so toJSON has to return an object that keeps insertion
    // order; nlohmann's default object type would sort the keys.
    EXPECT_EQ(keys, (std::vector<std::string>{"fullDate", "basisDays", "confidence", "bytesPerDay",
                                              "daysToFull", "usedBytes", "capacityBytes", "asOf"}));
    // asOf is the time of the newest sample, 12:00, not the 13:20 passed as now.
    EXPECT_EQ(json["asOf"], "2026-03-04T12:00:00.000000Z");
    // Characters 20 to 22 are the milliseconds and 23 to 25 the microseconds, so this proves that
    // the date really has a part a millisecond format would lose.
    EXPECT_NE(json["fullDate"].get<std::string>().substr(23, 3), "000") << json["fullDate"];
    EXPECT_EQ(json["confidence"], "low");
    EXPECT_TRUE(json["bytesPerDay"].is_number_integer());
    EXPECT_EQ(DiskForecast::fromJSON(nlohmann::json::parse(json.dump())), *forecast);

    DiskForecast f;
    // A moment before 1970 with a fraction: counted from the epoch it is negative, so the seconds
    // have to be rounded down, not towards zero, for the fraction to come out as .000250.
    f.fullDate = test::dateAt("1969-12-31 23:59:59") + std::chrono::microseconds(250);
    f.asOf = test::dateAt("2026-03-09 12:00:00");
    f.confidence = DiskForecast::Confidence::high;
    EXPECT_EQ(f.toJSON()["fullDate"], "1969-12-31T23:59:59.000250Z");
    EXPECT_EQ(DiskForecast::fromJSON(f.toJSON()), f);

    // Each of these makes the object unreadable.
    const std::pair<const char*, nlohmann::json> broken[] = {
        {"confidence", "certain"},
        {"confidence", nullptr},
        {"basisDays", 3.5},
        {"bytesPerDay", "2000"},
        {"daysToFull", "5"},
        {"asOf", "2026-03-09 12:00:00"},
        {"fullDate", "2026-03-09T12:00:00"},
        {"fullDate", 794'750'400},
    };
    for (const auto& [key, value] : broken) {
        // Each round starts from a fresh, valid object, so the one changed or erased key is the
        // only possible reason for the throw.
        nlohmann::json object = nlohmann::json::parse(f.toJSON().dump());
        object[key] = value;
        EXPECT_ANY_THROW(DiskForecast::fromJSON(object)) << key << " " << value.dump();
        object.erase(key);
        EXPECT_ANY_THROW(DiskForecast::fromJSON(object)) << "without " << key;
    }
    EXPECT_ANY_THROW(DiskForecast::fromJSON(nlohmann::json::array()));
}

}  // namespace
}  // namespace velmora
