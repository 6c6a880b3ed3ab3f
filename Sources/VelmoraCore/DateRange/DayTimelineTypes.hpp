// The day timeline of one scan: the bytes of the files added (or last
// modified) in each calendar day, week or month of an interval, with each
// period's categories and largest folders; its JSON form; the filling of empty
// periods for charts; the standard "last N days" interval.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateInterval.hpp"
#include "DateRange/FileDateField.hpp"
#include "Model/Category.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

// One category's share of a bucket. Identity: the category's stored text.
struct DayTimelineCategory {
    Category category = Category::other;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;

    std::string_view id() const { return Categories::rawValue(category); }
    bool operator==(const DayTimelineCategory&) const = default;
};

// One folder's share of a bucket. Identity: path.
struct DayTimelineFolder {
    std::string path;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;

    const std::string& id() const { return path; }
    bool operator==(const DayTimelineFolder&) const = default;
};

// One calendar period. Identity: start.
struct DayTimelineBucket {
    Date start{};
    Date end{};  // the next period's start; `start` when the calendar had no period
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;
    std::vector<DayTimelineCategory> byCategory{};  // most bytes first
    std::vector<DayTimelineFolder> topFolders{};    // most bytes first

    // From start to the later of start and end.
    DateInterval interval() const { return {start, end < start ? start : end}; }
    static DayTimelineBucket empty(Date start, Date end) { return {start, end, 0, 0, {}, {}}; }
    bool operator==(const DayTimelineBucket&) const = default;
};

struct DayTimeline {
    std::string scanId;
    FileDateField field = FileDateField::added;
    DateBucketGranularity granularity = DateBucketGranularity::day;
    DateInterval interval{};  // as asked: start included, end excluded
    std::optional<std::string> rootPath{};
    std::vector<std::string> folderRoots{};
    std::int64_t folderDepth = 1;
    std::vector<DayTimelineBucket> buckets{};  // earliest first
    std::int64_t rowsRead = 0;

    std::int64_t totalBytes() const;
    std::int64_t totalFileCount() const;
    // The first bucket with start <= date < end.
    std::optional<DayTimelineBucket> bucket(Date containing) const;
    // One bucket per calendar period of the interval, empty ones where no
    // bucket was stored; the buckets unchanged for an empty interval; at most
    // 100,000 periods.
    std::vector<DayTimelineBucket> filledBuckets(const Calendar& calendar) const;

    // The `days` calendar days (at least 1) that end with the end of today.
    static DateInterval lastDays(std::int64_t days, Date now, const Calendar& calendar);
    // The calendar days the interval touches, at least 1.
    static std::int64_t dayCount(const DateInterval& interval, const Calendar& calendar);

    static constexpr std::size_t maxFilledBuckets = 100'000;

    bool operator==(const DayTimeline&) const = default;
};

// Days below 46 by day, up to 210 by week, longer by month.
DateBucketGranularity autoGranularity(std::int64_t days);
DateBucketGranularity autoGranularity(const DateInterval& interval, const Calendar& calendar);

// A JSON value that names no known case, or lacks a required key.
class DayTimelineDecodeError : public std::runtime_error {
public:
    DayTimelineDecodeError(std::string key, const std::string& description)
        : std::runtime_error(description), key_(std::move(key)) {}
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// JSON objects with the field names as keys in field order; dates as UTC
// text with microseconds ("2024-03-31T00:00:00.000000Z"); intervals as
// {"start", "end"}; "rootPath" only when present. Reading throws
// DayTimelineDecodeError for an unknown case, nlohmann's error for a missing
// key or a value of the wrong kind.
void to_json(nlohmann::ordered_json& json, const DayTimelineCategory& value);
void to_json(nlohmann::ordered_json& json, const DayTimelineFolder& value);
void to_json(nlohmann::ordered_json& json, const DayTimelineBucket& value);
void to_json(nlohmann::ordered_json& json, const DayTimeline& value);
void from_json(const nlohmann::ordered_json& json, DayTimelineCategory& value);
void from_json(const nlohmann::ordered_json& json, DayTimelineFolder& value);
void from_json(const nlohmann::ordered_json& json, DayTimelineBucket& value);
void from_json(const nlohmann::ordered_json& json, DayTimeline& value);

}  // namespace velmora
