/*
 * Sums and searches a timeline's stored buckets, lays them out over the calendar periods of its
 * interval, derives intervals and granularities from calendar days, and converts the whole tree to
 * JSON and back. Calendar steps run on seconds since 1970 held as double, while buckets hold Date
 * values, so results pass through dateFromSeconds before they are compared or returned. nlohmann
 * reaches the nested lists through the overloads here, and dates go through dateText and readDate,
 * which must agree on one text form.
 */
#include "DateRange/DayTimelineTypes.hpp"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "DateRange/DateSeconds.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

// Gives 0 without buckets; the empty periods that filledBuckets adds would not change the sum.
std::int64_t DayTimeline::totalBytes() const {
    std::int64_t sum = 0;
    for (const auto& b : buckets) sum += b.bytes;
    return sum;
}

std::int64_t DayTimeline::totalFileCount() const {
    std::int64_t sum = 0;
    for (const auto& b : buckets) sum += b.fileCount;
    return sum;
}

// A linear search that returns a copy. The instant where two buckets meet belongs to the later
// one, a date in a gap gives nullopt, and a bucket whose end equals its start matches no date.
std::optional<DayTimelineBucket> DayTimeline::bucket(Date containing) const {
    for (const auto& b : buckets) {
        if (b.start <= containing && containing < b.end) return b;
    }
    return std::nullopt;
}

// Walks the calendar period by period and takes the stored bucket with exactly the period's start,
// else an empty one. The calendar must therefore cut periods as it did for the buckets: one whose
// start is no period start is left out. The first period may begin before the interval, as when a
// week starts on Monday and the interval on Wednesday.
std::vector<DayTimelineBucket> DayTimeline::filledBuckets(const Calendar& calendar) const {
    if (interval.end <= interval.start) return buckets;
    const auto unit = calendarUnit(granularity);
    std::map<Date, const DayTimelineBucket*> byStart;
    // Of two buckets with the same start, the later in the list wins.
    for (const auto& b : buckets) byStart[b.start] = &b;

    std::vector<DayTimelineBucket> filled;
    double cursor = secondsSince1970(interval.start);
    // The end is excluded: an interval that ends at midnight must not add the day beginning there,
    // so the walk stops a millisecond earlier.
    const double last = secondsSince1970(interval.end) - 0.001;
    while (cursor <= last && filled.size() < maxFilledBuckets) {
        const auto period = calendar.interval(unit, cursor);
        if (!period) break;
        const Date start = dateFromSeconds(period->start);
        if (const auto it = byStart.find(start); it != byStart.end()) {
            filled.push_back(*it->second);
        } else {
            filled.push_back(DayTimelineBucket::empty(start, dateFromSeconds(period->end)));
        }
        if (period->end <= cursor) break;  // a calendar that does not move on
        cursor = period->end;
    }
    return filled;
}

DateInterval DayTimeline::lastDays(std::int64_t days, Date now, const Calendar& calendar) {
    const double today = calendar.startOfDay(secondsSince1970(now));
    // A calendar day can last 23 or 25 hours when clocks change, so 86,400 seconds is just the
    // fallback when the calendar gives no answer.
    const double end = calendar.adding(CalendarUnit::day, 1, today).value_or(today + 86'400);
    // The clamp turns zero or a negative count into 1 and keeps the cast below within int. For 7
    // days with today 10 March, the start is 1 - 7 = -6 days away, on 4 March, and the end is 11
    // March at 00:00.
    const auto n = std::clamp<std::int64_t>(days, 1, 1'000'000);
    const double start = calendar.adding(CalendarUnit::day, static_cast<int>(1 - n), today).value_or(today);
    return {dateFromSeconds(start), dateFromSeconds(end)};
}

// From 1 March 00:00 to 8 March 00:00 the last moment falls on 7 March, so 6 days between plus 1
// gives 7. An empty or reversed interval counts the day of its start.
std::int64_t DayTimeline::dayCount(const DateInterval& interval, const Calendar& calendar) {
    const double start = secondsSince1970(interval.start);
    const double firstDay = calendar.startOfDay(start);
    const double lastMoment = interval.end > interval.start ? secondsSince1970(interval.end) - 0.001 : start;
    const double lastDay = calendar.startOfDay(lastMoment);
    return std::max<std::int64_t>(calendar.daysBetween(firstDay, lastDay) + 1, 1);
}

// 45 days give day, 46 and 210 give week, 211 gives month; zero or less gives day.
DateBucketGranularity autoGranularity(std::int64_t days) {
    if (days < 46) return DateBucketGranularity::day;
    if (days <= 210) return DateBucketGranularity::week;
    return DateBucketGranularity::month;
}

DateBucketGranularity autoGranularity(const DateInterval& interval, const Calendar& calendar) {
    return autoGranularity(DayTimeline::dayCount(interval, calendar));
}

// ---- JSON ----

namespace {

using Json = nlohmann::ordered_json;

std::string dateText(Date date) {
    // Floor rounds towards the past, so the time of day stays non-negative before 1970 too.
    // 5,025,000,007 microseconds into a day print as 01:23:45.000007.
    const auto day = std::chrono::floor<std::chrono::days>(date);
    const auto civil = StoredDateCodec::civilFromDays(day.time_since_epoch().count());
    const auto micros = (date - day).count();
    const auto seconds = micros / 1'000'000;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:06}Z", civil.year, civil.month, civil.day,
                       seconds / 3600, seconds / 60 % 60, seconds % 60, micros % 1'000'000);
}

// The codec gets the text without its final Z. A missing key or a value that is not a string
// throws nlohmann's error before any parsing.
Date readDate(const Json& json, const char* key) {
    std::string_view text = json.at(key).get_ref<const std::string&>();
    if (text.ends_with('Z')) text.remove_suffix(1);
    const auto date = StoredDateCodec::date(text);
    if (!date) throw DayTimelineDecodeError(key, "Invalid date " + std::string(text));
    return *date;
}

Json intervalJSON(const DateInterval& interval) {
    Json json = Json::object();
    json["start"] = dateText(interval.start);
    json["end"] = dateText(interval.end);
    return json;
}

}  // namespace

void to_json(Json& json, const DayTimelineCategory& value) {
    json = Json::object();
    json["category"] = std::string(Categories::rawValue(value.category));
    json["bytes"] = value.bytes;
    json["fileCount"] = value.fileCount;
}

void to_json(Json& json, const DayTimelineFolder& value) {
    json = Json::object();
    json["path"] = value.path;
    json["bytes"] = value.bytes;
    json["fileCount"] = value.fileCount;
}

void to_json(Json& json, const DayTimelineBucket& value) {
    json = Json::object();
    json["start"] = dateText(value.start);
    json["end"] = dateText(value.end);
    json["bytes"] = value.bytes;
    json["fileCount"] = value.fileCount;
    json["byCategory"] = value.byCategory;
    json["topFolders"] = value.topFolders;
}

// The order of the assignments is the order of the keys in the output, since ordered_json keeps
// insertion order.
void to_json(Json& json, const DayTimeline& value) {
    json = Json::object();
    json["scanId"] = value.scanId;
    json["field"] = std::string(toText(value.field));
    json["granularity"] = std::string(toText(value.granularity));
    json["interval"] = intervalJSON(value.interval);
    if (value.rootPath) json["rootPath"] = *value.rootPath;
    json["folderRoots"] = value.folderRoots;
    json["folderDepth"] = value.folderDepth;
    json["buckets"] = value.buckets;
    json["rowsRead"] = value.rowsRead;
}

void from_json(const Json& json, DayTimelineCategory& value) {
    const auto& text = json.at("category").get_ref<const std::string&>();
    const auto category = Categories::fromRaw(text);
    if (!category) throw DayTimelineDecodeError("category", "Unknown category " + text);
    value = {*category, json.at("bytes").get<std::int64_t>(), json.at("fileCount").get<std::int64_t>()};
}

void from_json(const Json& json, DayTimelineFolder& value) {
    value = {json.at("path").get<std::string>(), json.at("bytes").get<std::int64_t>(),
             json.at("fileCount").get<std::int64_t>()};
}

// Filled in a local and moved out last, so a throw midway leaves the caller's value as it was.
void from_json(const Json& json, DayTimelineBucket& value) {
    DayTimelineBucket bucket;
    bucket.start = readDate(json, "start");
    bucket.end = readDate(json, "end");
    bucket.bytes = json.at("bytes").get<std::int64_t>();
    bucket.fileCount = json.at("fileCount").get<std::int64_t>();
    bucket.byCategory = json.at("byCategory").get<std::vector<DayTimelineCategory>>();
    bucket.topFolders = json.at("topFolders").get<std::vector<DayTimelineFolder>>();
    value = std::move(bucket);
}

void from_json(const Json& json, DayTimeline& value) {
    DayTimeline timeline;
    timeline.scanId = json.at("scanId").get<std::string>();
    const auto& fieldText = json.at("field").get_ref<const std::string&>();
    const auto field = fileDateFieldFromText(fieldText);
    if (!field) throw DayTimelineDecodeError("field", "Unknown field " + fieldText);
    timeline.field = *field;
    const auto& granularityText = json.at("granularity").get_ref<const std::string&>();
    const auto granularity = dateBucketGranularityFromText(granularityText);
    if (!granularity) throw DayTimelineDecodeError("granularity", "Unknown granularity " + granularityText);
    timeline.granularity = *granularity;
    const auto& interval = json.at("interval");
    // An unreadable date here is reported under the inner key, "start" or "end", not "interval".
    timeline.interval = {readDate(interval, "start"), readDate(interval, "end")};
    // An absent key leaves the path unset; a JSON null is not a string and throws.
    if (const auto it = json.find("rootPath"); it != json.end()) timeline.rootPath = it->get<std::string>();
    timeline.folderRoots = json.at("folderRoots").get<std::vector<std::string>>();
    timeline.folderDepth = json.at("folderDepth").get<std::int64_t>();
    timeline.buckets = json.at("buckets").get<std::vector<DayTimelineBucket>>();
    timeline.rowsRead = json.at("rowsRead").get<std::int64_t>();
    value = std::move(timeline);
}

}  // namespace velmora
