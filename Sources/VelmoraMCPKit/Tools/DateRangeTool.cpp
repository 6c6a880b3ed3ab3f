/*
 * Splits a scan's files by a date range and reports what lies inside, outside and undated, with
 * the largest files, the top folders and a histogram. The arguments become an interval, a date
 * field, a limit and a normalized folder before the scan is resolved, so bad input fails without a
 * store read. Date texts pass through a strict parser into plain fields, which become a moment
 * through the offset they carry or else the local zone. The interval's length picks the histogram
 * unit, and one report request gathers the figures for the reply.
 */
#include "Tools/DateRangeTool.hpp"

#include <unicode/gregocal.h>

#include <algorithm>
#include <memory>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateRangeReport.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Model/Category.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Model/WirePath.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/LocalDateText.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// A double, so that dividing by it keeps part days: 45.5 days stays above the limit of 45 in
// granularity().
constexpr double secondsPerDay = 86400;
constexpr const char* fallbackNote =
    "This scan has no Date Added data (it predates that column), so modification dates were used instead. Rescan "
    "to get Date Added.";

// Builds the error without throwing it; the callers write the throw themselves, so the compiler
// sees that control ends there.
RPCError invalid(std::string message) { return RPCError(RPCError::invalidParams, std::move(message)); }

// ---- parsing ----

bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // The length is checked before a character is read, so callers may probe past the end of a
    // short text. On failure value may hold a partial number and must not be used. Signs and
    // spaces are refused, since each character has to be an ASCII digit.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// The month must be 1 to 12, as it indexes the table. A year divisible by 4 is a leap year unless
// it is a full century not divisible by 400: 2024 and 2000 have 29 days in February, 1900 has 28.
int daysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The parts of a date text before they are tied to a moment. The time defaults to zero, so a bare
// day means midnight. A fraction occurs only together with an offset, because the parser refuses a
// fraction without a zone.
struct Fields {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    std::int64_t micros = 0;
    std::optional<int> offsetSeconds;  // none: local time in the zone
};

// "Z" or "+HH:MM" / "-HH:MM", and nothing after it.
std::optional<int> zoneOffset(std::string_view rest) {
    // An offset of zero differs from none: the first is UTC, the second tells the caller that the
    // text is invalid.
    if (rest == "Z") return 0;
    int hours = 0, minutes = 0;
    // The size test comes first, so the fixed positions read after it exist.
    if (rest.size() != 6 || (rest[0] != '+' && rest[0] != '-') || rest[3] != ':') return std::nullopt;
    if (!digitsAt(rest, 1, 2, hours) || !digitsAt(rest, 4, 2, minutes) || hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    // "+05:30" gives 5 * 3600 + 30 * 60 = 19800, and "-08:00" gives -28800. The sign covers hours
    // and minutes together.
    const int seconds = hours * 3600 + minutes * 60;
    return rest[0] == '-' ? -seconds : seconds;
}

// Accepts a fixed set of shapes, told apart by length: 10 characters for a day, 16 with minutes,
// 19 with seconds, and longer with an optional fraction and a required zone. Anything else gives
// none. Because a zone is read only after seconds, "2026-01-31T10:00Z" is refused.
std::optional<Fields> fields(std::string_view text) {
    Fields f;
    // The order of these tests matters: the length is known to be at least 10 before positions 4
    // and 7 are read directly.
    if (!digitsAt(text, 0, 4, f.year) || text.size() < 10 || text[4] != '-' || !digitsAt(text, 5, 2, f.month) ||
        text[7] != '-' || !digitsAt(text, 8, 2, f.day)) {
        return std::nullopt;
    }
    // The month is checked before daysInMonth uses it as an index. Impossible days such as
    // 2026-02-29 are refused here, so they do not roll over into March in the calendar.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > daysInMonth(f.year, f.month)) return std::nullopt;
    if (text.size() == 10) return f;  // a day: local midnight
    // Position 10 exists because shorter texts have returned by now; position 13 is read only
    // after the length is known to be at least 16.
    if (text[10] != 'T' || !digitsAt(text, 11, 2, f.hour) || text.size() < 16 || text[13] != ':' ||
        !digitsAt(text, 14, 2, f.minute) || f.hour > 23 || f.minute > 59) {
        return std::nullopt;
    }
    if (text.size() == 16) return f;  // local hours and minutes
    // Seconds stop at 59, so a leap second written as 60 is refused.
    if (text[16] != ':' || !digitsAt(text, 17, 2, f.second) || f.second > 59) return std::nullopt;
    if (text.size() == 19) return f;  // local hours, minutes and seconds
    // Not empty, since a text of exactly 19 characters returned above; front() relies on that.
    std::string_view rest = text.substr(19);
    if (rest.front() == '.') {
        std::size_t n = 1;
        // The first digit after the point is worth 100000 microseconds and each further one a
        // tenth of the last. ".25" gives 200000 + 50000 = 250000. After six digits the scale is 0,
        // so further digits are accepted but cut off without rounding.
        std::int64_t scale = 100000;
        while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') {
            f.micros += (rest[n] - '0') * scale;
            scale /= 10;
            ++n;
        }
        // A point with no digit after it is refused.
        if (n == 1) return std::nullopt;
        rest.remove_prefix(n);
    }
    // A date-time with seconds and more must carry its zone.
    f.offsetSeconds = zoneOffset(rest);
    if (!f.offsetSeconds) return std::nullopt;
    return f;
}

// Turns local fields into a moment in the given zone. The fraction is not used, and nothing is
// lost by that, because texts without an offset cannot carry one.
std::optional<Date> localMoment(const Fields& f, const icu::TimeZone& zone) {
    UErrorCode status = U_ZERO_ERROR;
    icu::GregorianCalendar calendar(zone, status);
    if (U_FAILURE(status)) return std::nullopt;
    // A new ICU calendar holds the current time; without clearing it, the milliseconds of now
    // would leak into the result.
    calendar.clear();
    // ICU counts months from 0, so January is passed as 0. The calendar is lenient by default, so
    // a local time skipped by a clock change still resolves to a moment instead of failing.
    calendar.set(f.year, f.month - 1, f.day, f.hour, f.minute, f.second);
    const UDate ms = calendar.getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    return Date{std::chrono::milliseconds{static_cast<std::int64_t>(ms)}};
}

// ---- the run ----

DateInterval parseInterval(const ToolArguments& arguments, Date now, const icu::TimeZone& zone) {
    // Both are read up front, so that last_days together with either one can be refused as
    // ambiguous instead of one silently winning.
    const auto start = arguments.string("start");
    const auto end = arguments.string("end");
    if (arguments.value("last_days")) {
        if (start || end) throw invalid("Pass either last_days or start/end, not both");
        const std::int64_t days = arguments.limit("last_days", 30, DateRangeTool::maxLastDays);
        // Days are spans of 86400 seconds, not calendar days: last_days 7 starts 604800 seconds
        // before now. Across a clock change the start therefore falls on a different local hour
        // than now.
        return DateInterval{now - std::chrono::seconds(days * 86400), now};
    }
    // An end alone is refused too, as it leaves the range without a lower bound.
    if (!start) throw invalid("Pass start (and optionally end) or last_days");
    const auto from = DateRangeTool::parseDate(*start, zone);
    if (!from) throw invalid("start is not an ISO 8601 date or date-time: " + *start);
    Date to = now;
    if (end) {
        const auto parsed = DateRangeTool::parseDate(*end, zone);
        if (!parsed) throw invalid("end is not an ISO 8601 date or date-time: " + *end);
        to = *parsed;
    }
    // Equal ends are refused because the end is exclusive and the range would be empty. Without an
    // end, this also catches a start that lies in the future.
    if (to <= *from) throw invalid("end must be after start");
    return DateInterval{*from, to};
}

// Any letter case is accepted, and an absent field means the added date. The result is what the
// client asked for; run() may still replace it when the scan lacks such dates.
FileDateField requestedField(const ToolArguments& arguments) {
    const auto text = arguments.string("field");
    if (!text) return FileDateField::added;
    std::string lowered = *text;
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lowered == "added") return FileDateField::added;
    if (lowered == "modified") return FileDateField::modified;
    throw invalid("field must be \"added\" or \"modified\"");
}

std::optional<std::string> rootPath(const ToolArguments& arguments) {
    auto text = arguments.string("root_path");
    if (!text) return std::nullopt;
    std::string path = WirePath::path(*text);
    // Dropping the tilde keeps the slash, so "~/Downloads" becomes the home folder followed by
    // "/Downloads", and "~" becomes the home folder itself. Forms such as "~other" are not
    // expanded and fail the next test.
    if (path == "~" || path.starts_with("~/")) path = HomeFolder::path() + path.substr(1);
    if (!path.starts_with('/')) throw invalid("root_path must be an absolute or ~-prefixed path");
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // Trailing slashes are gone by now, so "/data//" and "/data" name the same folder, while "/"
    // keeps its single slash.
    return path;
}

// Day up to 45 days, week up to 210, month beyond, by the interval's seconds.
DateBucketGranularity granularity(const DateInterval& interval) {
    // The limits are inclusive: exactly 45 days gives day buckets, 46 days week buckets and 211
    // days month buckets. This bounds the number of buckets for short and middle ranges.
    const double days = (secondsSince1970(interval.end) - secondsSince1970(interval.start)) / secondsPerDay;
    if (days <= 45) return DateBucketGranularity::day;
    if (days <= 210) return DateBucketGranularity::week;
    return DateBucketGranularity::month;
}

// Percentages are relative to the side the rows belong to, not to the whole: in a side of 200
// bytes, a category of 50 is measured against 200.
JSONValue categoryRows(const std::vector<CategoryRollupRow>& rows, std::int64_t sideBytes) {
    JSONValue list = JSONValue::array();
    for (const auto& row : rows) {
        list.push_back(JSONValue{{"category", std::string(Categories::rawValue(row.category))},
                                 {"display_name", Categories::displayName(row.category)},
                                 {"file_count", row.fileCount},
                                 {"percent", IndexTools::percent(static_cast<double>(row.totalAllocSize),
                                                                 static_cast<double>(sideBytes))},
                                 {"bytes", row.totalAllocSize},
                                 {"human", Format::bytes(row.totalAllocSize)}});
    }
    return list;
}

// Two bases meet here: the side's own share is taken of total, while its categories are measured
// against the side's size.
JSONValue sideJSON(const DateRangeSide& side, std::int64_t total) {
    return JSONValue{{"bytes", side.allocSize},
                     {"human", Format::bytes(side.allocSize)},
                     {"file_count", side.fileCount},
                     {"share_percent",
                      IndexTools::percent(static_cast<double>(side.allocSize), static_cast<double>(total))},
                     {"by_category", categoryRows(side.byCategory, side.allocSize)}};
}

}  // namespace

std::optional<Date> DateRangeTool::parseDate(std::string_view text, const icu::TimeZone& zone) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // Only spaces and tabs at the ends have been removed; inner or other white space makes the
    // parse fail.
    const auto f = fields(text);
    if (!f) return std::nullopt;
    if (!f->offsetSeconds) return localMoment(*f, zone);
    // With an offset the moment is computed directly, and the local zone plays no part. The offset
    // is subtracted to reach UTC: 12:00:00+02:00 is 10:00:00 UTC, and a negative offset moves the
    // time forward.
    const std::int64_t days = StoredDateCodec::daysFromCivil(f->year, f->month, f->day);
    const std::int64_t seconds =
        days * 86400 + f->hour * 3600 + f->minute * 60 + f->second - static_cast<std::int64_t>(*f->offsetSeconds);
    return Date{std::chrono::seconds{seconds}} + std::chrono::microseconds{f->micros};
}

// Uses the default time zone at the moment of the call. createDefault hands over ownership, so the
// pointer is wrapped at once.
std::optional<Date> DateRangeTool::parseDate(std::string_view text) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    return parseDate(text, *zone);
}

// No argument is marked as required, since the schema does not express the choice between start
// and last_days; parseInterval enforces it at run time.
const ToolDefinition& DateRangeTool::staticDefinition() {
    static const ToolDefinition definition{
        "get_date_range_breakdown",
        "Date range breakdown",
        "Split a scan's files by date: bytes and file counts inside a date range, outside it, and undated, "
        "each "
        "by category, plus the largest files in the range, the top folders, and a histogram. Helps decide "
        "what "
        "to remove based on when files arrived (field \"added\", Finder's Date Added) or last changed (field "
        "\"modified\"). Pass start and end (ISO 8601 date or date-time; end is exclusive) or last_days. This "
        "never deletes anything; use preview_reclaim with path: selectors to build a plan the user can run "
        "from "
        "the Velmora app or CLI.",
        Schema::object(JSONValue{
            {"start",
             JSONValue{{"type", "string"},
                       {"description",
                        "Range start, ISO 8601 date (2026-01-31, local midnight) or date-time. Inclusive."}}},
            {"end", JSONValue{{"type", "string"},
                              {"description",
                               "Range end, ISO 8601 date or date-time. Exclusive. Defaults to now."}}},
            {"last_days", JSONValue{{"type", "integer"},
                                    {"minimum", 1},
                                    {"maximum", maxLastDays},
                                    {"description", "Alternative to start/end: the last N days up to now."}}},
            {"field",
             JSONValue{
                 {"type", "string"},
                 {"enum", JSONValue::array({"added", "modified"})},
                 {"default", "added"},
                 {"description",
                  "Which file date to use. \"added\" falls back to \"modified\" for scans without Date Added "
                  "data."}}},
            {"root_path",
             JSONValue{{"type", "string"},
                       {"description", "Only count files under this folder (absolute or ~-prefixed)."}}},
            {"limit", Schema::limitProperty(defaultLimit, maxLimit)},
            {"scan_id", Schema::scanIdProperty()}}),
        true,
        OutputSchema::object(
            JSONValue{
                {"scan_id", OutputSchema::string()},
                {"field", JSONValue{{"type", "string"}, {"enum", JSONValue::array({"added", "modified"})}}},
                {"interval", OutputSchema::object()},
                {"root_path", OutputSchema::nullableString()},
                {"total", OutputSchema::object()},
                {"in_range", OutputSchema::object()},
                {"outside", OutputSchema::object()},
                {"undated", OutputSchema::object()},
                {"largest_in_range", OutputSchema::array()},
                {"top_folders", OutputSchema::array()},
                {"histogram", OutputSchema::object()}},
            {"scan_id", "field", "interval", "total", "in_range", "outside", "undated", "largest_in_range",
             "top_folders", "histogram"}),
        std::nullopt};
    return definition;
}

// Arguments are checked in a fixed order (interval, field, limit, folder), which decides the error
// reported when several are wrong.
JSONValue DateRangeTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    // The clock is read once, so the end of a last_days range and the moment its start is counted
    // from are the same.
    const Date now = std::chrono::floor<std::chrono::microseconds>(context.now());
    const DateInterval interval = parseInterval(arguments, now, *zone);
    const FileDateField requested = requestedField(arguments);
    const int limit = static_cast<int>(arguments.limit("limit", defaultLimit, maxLimit));
    const auto root = rootPath(arguments);
    const auto scan = context.resolveScan(arguments.string("scan_id"));
    const auto store = context.store();

    const DateBucketGranularity unit = granularity(interval);
    // A request for the modified date skips the query. A request for the added date keeps it if
    // the scan has such dates and otherwise switches to modified. From here on, field is the date
    // in use and requested is kept for the note.
    const FileDateField field =
        requested == FileDateField::modified ||
                context.query([&] { return DateRangeQueries::hasAddedDates(*store, scan.scanId); })
            ? requested
            : FileDateField::modified;
    const Calendar calendar = Calendar::system();

    // The breakdown, the largest files, the folders and the histogram in one
    // pass over the rows.
    auto request = DateRangeReport::Request::of(interval, field, root);
    // One limit caps both the largest files and the folders, each list on its own.
    request.breakdown = true;
    request.largest = DateRangeReport::Request::Largest{true, limit};
    request.folders = DateRangeReport::Request::Folders{1, limit};
    // The histogram starts with the whole day, week or month that holds the range's start.
    const auto first = calendar.interval(calendarUnit(unit), secondsSince1970(interval.start));
    // The first bucket can therefore start before the range does: with month buckets, a start of
    // 2026-01-15 moves back to the first of January. If the calendar gives no interval, the
    // range's own start is used.
    const Date lower = first ? dateFromSeconds(first->start) : interval.start;
    // The request holds a pointer to the local calendar, which must stay alive until the report
    // has been made.
    request.histogram =
        DateRangeReport::Request::Histogram{unit, &calendar, DateInterval{lower, interval.end}};
    const auto report = context.query([&] { return DateRangeReport::of(*store, scan.scanId, request); });
    const auto& breakdown = report.breakdown;
    const auto& files = report.largest;
    const auto& folders = report.folders;
    const auto& buckets = report.histogram;

    JSONValue bucketRows = JSONValue::array();
    for (const auto& bucket : buckets) {
        bucketRows.push_back(JSONValue{{"start", LocalDateText::iso(bucket.start)},
                                       {"bytes", bucket.allocSize},
                                       {"human", Format::bytes(bucket.allocSize)},
                                       {"file_count", bucket.fileCount}});
    }

    // Files without a category get a null there, so the key is present in each row.
    JSONValue fileRows = JSONValue::array();
    for (const auto& file : files) {
        fileRows.push_back(JSONValue{
            {"path", WirePath::text(file.path)},
            {"date", LocalDateText::iso(file.date)},
            {"category",
             file.category ? JSONValue(std::string(Categories::rawValue(*file.category))) : JSONValue()},
            {"bytes", file.allocSize},
            {"human", Format::bytes(file.allocSize)}});
    }
    JSONValue folderRows = JSONValue::array();
    for (const auto& folder : folders) {
        folderRows.push_back(JSONValue{{"path", WirePath::text(folder.path)},
                                       {"in_range_bytes", folder.inRangeBytes},
                                       {"in_range_human", Format::bytes(folder.inRangeBytes)},
                                       {"in_range_file_count", folder.inRangeFileCount},
                                       {"outside_bytes", folder.outsideBytes},
                                       {"outside_human", Format::bytes(folder.outsideBytes)}});
    }

    // The common base for the shares of the three sides below.
    const std::int64_t totalBytes = breakdown.total();
    // The reply repeats the values in use after defaults and expansion: the date field after a
    // fallback, both ends of the interval even for last_days, and the expanded folder, or null
    // when none was given.
    JSONValue payload{
        {"scan_id", scan.scanId},
        {"field", std::string(toText(field))},
        {"interval", JSONValue{{"start", LocalDateText::iso(interval.start)},
                               {"end", LocalDateText::iso(interval.end)},
                               {"end_is_exclusive", true}}},
        {"root_path", root ? JSONValue(*root) : JSONValue()},
        {"total", JSONValue{{"bytes", totalBytes},
                            {"human", Format::bytes(totalBytes)},
                            {"file_count", breakdown.totalFileCount()}}},
        {"in_range", sideJSON(breakdown.inRange, totalBytes)},
        {"outside", sideJSON(breakdown.outside, totalBytes)},
        {"undated", sideJSON(breakdown.undated, totalBytes)},
        {"largest_in_range", std::move(fileRows)},
        {"top_folders", std::move(folderRows)},
        {"histogram", JSONValue{{"granularity", std::string(toText(unit))}, {"buckets", std::move(bucketRows)}}}};
    // The note appears only when the added date was asked for and modified dates were used, so a
    // client can tell a fallback from its own choice.
    if (field != requested) payload["note"] = fallbackNote;
    return payload;
}

}  // namespace velmora
