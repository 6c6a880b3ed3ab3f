/*
 * Checks the timeline types on their own, without a store: choosing a granularity, counting
 * calendar days, building an interval of recent days, filling gaps between buckets, looking up
 * totals and dates, and the JSON form. Dates are written as UTC text and turned into Date values
 * first, then passed with a calendar that decides where days and months begin. Intervals and
 * buckets include their start and exclude their end, and much of what is checked follows from
 * that. The Berlin cases cover days of 23 and 25 hours.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/DayTimelineTypes.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {
namespace {

// The result is dereferenced without a check, so the text must be a valid stored date.
Date parsedAt(const std::string& text) { return *StoredDateCodec::date(text); }
const Calendar utc("UTC", 2);

TEST(DayTimelineTypes, AutomaticGranularityAndDayCount) {
    EXPECT_EQ(autoGranularity(45), DateBucketGranularity::day);
    EXPECT_EQ(autoGranularity(46), DateBucketGranularity::week);
    EXPECT_EQ(autoGranularity(210), DateBucketGranularity::week);
    EXPECT_EQ(autoGranularity(211), DateBucketGranularity::month);

    // 2024-06-10 is a Monday.
    const Date monday = parsedAt("2024-06-10 00:00:00.000");
    const Date tuesday = parsedAt("2024-06-11 00:00:00.000");
    EXPECT_EQ(DayTimeline::dayCount({monday, tuesday}, utc), 1);
    // One millisecond past midnight touches a second day, and a day that is only touched counts in
    // full.
    EXPECT_EQ(DayTimeline::dayCount({monday, tuesday + std::chrono::milliseconds(1)}, utc), 2);
    // An empty interval still counts as one day.
    EXPECT_EQ(DayTimeline::dayCount({monday, monday}, utc), 1);
    // Only 23 hours, but on two calendar days. The Berlin interval below is also 23 hours long and
    // counts as one, because it runs from midnight to midnight.
    EXPECT_EQ(DayTimeline::dayCount({parsedAt("2024-06-10 10:00:00.000"), parsedAt("2024-06-11 09:00:00.000")}, utc), 2);
    const Calendar berlin("Europe/Berlin", 2);
    EXPECT_EQ(DayTimeline::dayCount({parsedAt("2024-03-30 23:00:00.000"), parsedAt("2024-03-31 22:00:00.000")}, berlin), 1);
    EXPECT_EQ(autoGranularity({parsedAt("2024-01-01 00:00:00.000"), parsedAt("2024-02-15 00:00:00.000")}, utc),
              DateBucketGranularity::day);  // 45 days
    // 31 days of January and 15 of February make 46, one past the limit for days.
    EXPECT_EQ(autoGranularity({parsedAt("2024-01-01 00:00:00.000"), parsedAt("2024-02-16 00:00:00.000")}, utc),
              DateBucketGranularity::week);
}

TEST(DayTimelineTypes, LastDaysEndWithTomorrowsStart) {
    const Date sundayAfternoon = parsedAt("2024-06-16 15:00:00.000");
    // Seven days with today as the last: 10 to 16 June. The end is the start of the 17th, so the
    // rest of today is included.
    EXPECT_EQ(DayTimeline::lastDays(7, sundayAfternoon, utc),
              (DateInterval{parsedAt("2024-06-10 00:00:00.000"), parsedAt("2024-06-17 00:00:00.000")}));
    const DateInterval today{parsedAt("2024-06-16 00:00:00.000"), parsedAt("2024-06-17 00:00:00.000")};
    // Zero is raised to one day, so the interval is not empty.
    EXPECT_EQ(DayTimeline::lastDays(0, sundayAfternoon, utc), today);
    EXPECT_EQ(DayTimeline::lastDays(1, sundayAfternoon, utc), today);
    // On the 25-hour day in Berlin, today is 25 hours long.
    const Calendar berlin("Europe/Berlin", 2);
    const auto longDay = DayTimeline::lastDays(1, parsedAt("2024-10-27 12:00:00.000"), berlin);
    EXPECT_EQ(longDay.end - longDay.start, std::chrono::hours(25));
}

// filledBuckets() puts an empty bucket wherever the interval has a period without one and keeps
// the existing buckets as they are.
TEST(DayTimelineTypes, FilledBucketsCoverEveryPeriod) {
    DayTimeline timeline;
    timeline.granularity = DateBucketGranularity::day;
    timeline.interval = {parsedAt("2024-06-10 00:00:00.000"), parsedAt("2024-06-13 00:00:00.000")};
    DayTimelineBucket tuesday{parsedAt("2024-06-11 00:00:00.000"), parsedAt("2024-06-12 00:00:00.000"), 5, 1,
                              {{Category::media, 5, 1}}, {{"/x/y", 5, 1}}};
    timeline.buckets = {tuesday};
    // Monday and Wednesday are added around the stored Tuesday. No bucket follows for the 13th,
    // where the interval ends.
    EXPECT_EQ(timeline.filledBuckets(utc),
              (std::vector<DayTimelineBucket>{
                  DayTimelineBucket::empty(parsedAt("2024-06-10 00:00:00.000"), parsedAt("2024-06-11 00:00:00.000")), tuesday,
                  DayTimelineBucket::empty(parsedAt("2024-06-12 00:00:00.000"), parsedAt("2024-06-13 00:00:00.000"))}));

    // With an empty interval there is nothing to fill, and the stored buckets come back unchanged.
    timeline.interval = {timeline.interval.start, timeline.interval.start};
    EXPECT_EQ(timeline.filledBuckets(utc), timeline.buckets);
    timeline.buckets.clear();
    EXPECT_TRUE(timeline.filledBuckets(utc).empty());

    timeline.granularity = DateBucketGranularity::month;
    // The first month is widened back to 1 May although the interval begins on the 20th. The end
    // on 1 July opens no July bucket, so two months remain.
    timeline.interval = {parsedAt("2024-05-20 00:00:00.000"), parsedAt("2024-07-01 00:00:00.000")};
    const auto months = timeline.filledBuckets(utc);
    ASSERT_EQ(months.size(), 2u);
    EXPECT_EQ(months[0].start, parsedAt("2024-05-01 00:00:00.000"));
    EXPECT_EQ(months[1].end, parsedAt("2024-07-01 00:00:00.000"));

    // Berlin's daylight-saving days are 23 and 25 hours long.
    const Calendar berlin("Europe/Berlin", 2);
    timeline.granularity = DateBucketGranularity::day;
    // Exactly one Berlin day in UTC terms. Steps of a fixed 24 hours would overshoot its end here
    // and leave an hour over in the autumn case.
    timeline.interval = {parsedAt("2024-03-30 23:00:00.000"), parsedAt("2024-03-31 22:00:00.000")};
    const auto spring = timeline.filledBuckets(berlin);
    ASSERT_EQ(spring.size(), 1u);
    EXPECT_EQ(spring[0].end - spring[0].start, std::chrono::hours(23));
    timeline.interval = {parsedAt("2024-10-26 22:00:00.000"), parsedAt("2024-10-27 23:00:00.000")};
    const auto autumn = timeline.filledBuckets(berlin);
    ASSERT_EQ(autumn.size(), 1u);
    EXPECT_EQ(autumn[0].end - autumn[0].start, std::chrono::hours(25));
}

TEST(DayTimelineTypes, TotalsLookUpsAndIntervals) {
    DayTimeline timeline;
    EXPECT_EQ(timeline.totalBytes(), 0);
    const Date a = parsedAt("2024-06-10 00:00:00.000");
    const Date b = parsedAt("2024-06-11 00:00:00.000");
    // The second size doesn't fit into 32 bits, so the total also shows that the sum is made in a
    // wider type.
    timeline.buckets = {{a, b, 3, 1, {}, {}}, {b, parsedAt("2024-06-12 00:00:00.000"), 4'000'000'000'000, 2, {}, {}}};
    EXPECT_EQ(timeline.totalBytes(), 4'000'000'000'003);
    EXPECT_EQ(timeline.totalFileCount(), 3);
    EXPECT_EQ(timeline.bucket(b)->start, b);  // a date at a bucket's end belongs to the next
    EXPECT_EQ(timeline.bucket(a)->start, a);
    // The end of the last bucket belongs to no bucket, so the look-up finds nothing.
    EXPECT_EQ(timeline.bucket(parsedAt("2024-06-12 00:00:00.000")), std::nullopt);
    // An end before the start is raised to the start, which gives an empty interval instead of a
    // reversed one.
    EXPECT_EQ((DayTimelineBucket{b, a, 0, 0, {}, {}}).interval(), (DateInterval{b, b}));
}

TEST(DayTimelineTypes, JSONRoundTripAndUnknownCases) {
    DayTimeline timeline;
    timeline.scanId = "s";
    timeline.field = FileDateField::modified;
    timeline.granularity = DateBucketGranularity::week;
    // The 7 microseconds would be lost in a form with milliseconds only; the round trip below
    // needs them back.
    timeline.interval = {parsedAt("2024-06-10 00:00:00.000") + std::chrono::microseconds(7), parsedAt("2024-06-24 00:00:00.000")};
    timeline.folderRoots = {"/Users/me"};
    timeline.folderDepth = 2;
    timeline.buckets = {{parsedAt("2024-06-10 00:00:00.000"), parsedAt("2024-06-17 00:00:00.000"), 9, 2,
                         {{Category::devCache, 9, 2}}, {{"/Users/me/a/b", 9, 2}}}};
    timeline.rowsRead = 2;

    // The ordered JSON type keeps keys as they were written, so their order can be checked below.
    const nlohmann::ordered_json json = timeline;
    EXPECT_FALSE(json.contains("rootPath"));
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"scanId", "field", "granularity", "interval", "folderRoots",
                                              "folderDepth", "buckets", "rowsRead"}));
    EXPECT_EQ(json["buckets"][0]["byCategory"][0]["category"], "DevCache");
    EXPECT_EQ(json["field"], "modified");
    EXPECT_EQ(json["buckets"][0]["start"], "2024-06-10T00:00:00.000000Z");
    EXPECT_EQ(json.get<DayTimeline>(), timeline);
    // An absent root stays absent after decoding and encoding again; it does not turn into a null
    // entry.
    EXPECT_FALSE(nlohmann::ordered_json(json.get<DayTimeline>()).contains("rootPath"));

    timeline.rootPath = "/Users/me";
    EXPECT_EQ(nlohmann::ordered_json(timeline).get<DayTimeline>(), timeline);

    // Decodes the value and returns the error's text. `key` selects the type to decode, a single
    // category entry or a whole timeline, and is also the key the error must name. Other kinds of
    // exception are not caught here and fail the test.
    const auto failure = [](nlohmann::ordered_json value, const std::string& key) -> std::string {
        try {
            if (key == "category") {
                (void)value.get<DayTimelineCategory>();
            } else {
                (void)value.get<DayTimeline>();
            }
        } catch (const DayTimelineDecodeError& error) {
            EXPECT_EQ(error.key(), key);
            return error.what();
        }
        return "no error";
    };
    EXPECT_EQ(failure({{"category", "apps"}, {"bytes", 1}, {"fileCount", 1}}, "category"), "Unknown category apps");
    // Each broken value starts from a copy of the valid JSON, so it has just one fault and the
    // error can only come from that.
    auto bad = json;
    bad["field"] = "created";
    EXPECT_EQ(failure(bad, "field"), "Unknown field created");
    bad = json;
    bad["granularity"] = "year";
    EXPECT_EQ(failure(bad, "granularity"), "Unknown granularity year");
    bad = json;
    bad.erase("rowsRead");
    // A required key that is missing surfaces as the JSON library's exception, unlike the unknown
    // names above.
    EXPECT_THROW((void)bad.get<DayTimeline>(), nlohmann::json::exception);
}

}  // namespace
}  // namespace velmora
