/*
 * Answers one growth_timeline call by grouping a scan's files into date buckets and placing the
 * overlapping disk-watch events beside them. The run method first reads the arguments, then
 * resolves the scan, derives the local-day interval and picks the date field, and then queries the
 * buckets and the events over that same interval. Long lists are cut to their last entries, while
 * the counts and totals still cover the whole range. The helpers keep no state; a bad argument
 * leaves them as an RPCError with the invalid-params code.
 */
#include "Tools/GrowthTimelineTool.hpp"

#include <algorithm>
#include <cctype>

#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DayTimelineQueries.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "Model/Category.hpp"
#include "Model/WirePath.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/HomeFolder.hpp"
#include "Protocol/RPCError.hpp"
#include "Tools/Format.hpp"
#include "Tools/GrowthTools.hpp"
#include "Tools/LocalDateText.hpp"
#include "Tools/OutputSchema.hpp"
#include "Tools/Schema.hpp"

namespace velmora {
namespace {

// Caps the categories and the folders of one bucket separately, so a bucket carries at most three
// of each.
constexpr std::size_t listedRows = 3;

// Ends with a space because run appends GrowthTools::closing directly to it.
constexpr const char* timelineNote =
    "Only buckets that received files are listed, oldest first. Facts from the scan index; the numbers can lag "
    "files added since the scan (see scan_age). ";
constexpr const char* timelineFallbackNote =
    "This scan has no Date Added data (it predates that column), so modification dates were used instead. Rescan "
    "to get Date Added.";

RPCError invalidArgument(std::string message) { return RPCError(RPCError::invalidParams, std::move(message)); }

std::string lowercased(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads the field argument without regard to case, so "Modified" is accepted. A missing argument
// means added. This is only what the caller asked for: run may still switch to modified when the
// scan has no added dates.
FileDateField timelineField(const ToolArguments& arguments) {
    const auto text = arguments.string("field");
    if (!text) return FileDateField::added;
    const std::string word = lowercased(*text);
    if (word == "added") return FileDateField::added;
    if (word == "modified") return FileDateField::modified;
    throw invalidArgument("field must be \"added\" or \"modified\"");
}

// "~" and "~/..." under the home folder; absolute, without trailing slashes.
std::optional<std::string> timelineRoot(const ToolArguments& arguments) {
    const auto text = arguments.string("root_path");
    if (!text) return std::nullopt;
    // The conversion comes first so that the tilde and slash checks below work on its result.
    std::string path = WirePath::path(*text);
    // Dropping just the tilde keeps the slash: with the home folder /Users/me, "~/Music" becomes
    // "/Users/me/Music" and "~" becomes "/Users/me". A form such as "~other/x" is not expanded and
    // is then refused as not absolute.
    if (path == "~" || path.starts_with("~/")) path = HomeFolder::path() + path.substr(1);
    if (!path.starts_with('/')) throw invalidArgument("root_path must be an absolute or ~-prefixed path");
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    // "/Users/me//" has become "/Users/me" here, while "/" alone stays as it is because the loop
    // keeps at least one character.
    return path;
}

// Adds the three size keys shared by buckets, categories, folders and the total, so they have the
// same shape everywhere in the payload. The object is taken by value and returned, which lets
// callers pass a temporary.
JSONValue sized(JSONValue object, std::int64_t bytes, std::int64_t fileCount) {
    object["bytes"] = bytes;
    object["human"] = Format::bytes(bytes);
    object["file_count"] = fileCount;
    return object;
}

}  // namespace

const ToolDefinition& GrowthTimelineTool::staticDefinition() {
    // Built on the first call and then shared, since callers get a reference to this one static
    // object. The descriptions spell out numbers as plain text (30, 3650, 45, 210), so they do not
    // follow when defaultDays, maxDays or the automatic granularity rule change and must be edited
    // with them.
    static const ToolDefinition definition{
        "growth_timeline",
        "Growth timeline",
        "What arrived when: bytes added (or modified) per day, week or month over the last N days, from the "
        "scan "
        "index, with each bucket's top categories and top folders, plus the disk watch growth events that "
        "overlap the range (id, kind, when it opened, how much, and its headline when one is stored). Use it "
        "to "
        "find the day a folder or category took off, then call explain_growth for that day. field \"added\" "
        "is "
        "Finder's Date Added, the best signal for new data; \"modified\" counts changed files. This NEVER "
        "deletes anything.",
        Schema::object(JSONValue{
            {"scan_id", Schema::scanIdProperty()},
            {"field",
             JSONValue{
                 {"type", "string"},
                 {"enum", JSONValue::array({"added", "modified"})},
                 {"default", "added"},
                 {"description",
                  "Which file date to bucket by. \"added\" falls back to \"modified\" for scans without Date "
                  "Added data."}}},
            {"days", JSONValue{{"type", "integer"},
                               {"minimum", 1},
                               {"maximum", maxDays},
                               {"default", defaultDays},
                               {"description",
                                "How many calendar days back from today, including today (default "
                                "30, max 3650)."}}},
            {"granularity",
             JSONValue{{"type", "string"},
                       {"enum", JSONValue::array({"auto", "day", "week", "month"})},
                       {"default", "auto"},
                       {"description",
                        "Bucket size. auto is day up to 45 days, week up to 210 days, month beyond."}}},
            {"root_path",
             JSONValue{{"type", "string"},
                       {"description", "Only count files under this folder (absolute or ~-prefixed)."}}},
            {"limit", Schema::limitProperty(defaultLimit, maxLimit)}}),
        true,
        OutputSchema::object(
            JSONValue{
                {"scan_id", OutputSchema::string()},
                {"field", JSONValue{{"type", "string"}, {"enum", JSONValue::array({"added", "modified"})}}},
                {"granularity",
                 JSONValue{{"type", "string"}, {"enum", JSONValue::array({"day", "week", "month"})}}},
                {"days", OutputSchema::integer()},
                {"interval", OutputSchema::object()},
                {"root_path", OutputSchema::nullableString()},
                {"total", OutputSchema::object()},
                {"bucket_count", OutputSchema::integer()},
                {"buckets", OutputSchema::array()},
                {"events", OutputSchema::array()},
                {"event_count", OutputSchema::integer()},
                {"note", OutputSchema::string()}},
            {"scan_id", "field", "granularity", "days", "interval", "total", "bucket_count", "buckets",
             "events", "note"}),
        std::nullopt};
    return definition;
}

// A missing argument and "auto" both give no value, which tells run to choose from the number of
// days. Case is ignored, and any other word throws instead of falling back to automatic.
std::optional<DateBucketGranularity> GrowthTimelineTool::parseGranularity(const ToolArguments& arguments) {
    const auto text = arguments.string("granularity");
    if (!text) return std::nullopt;
    const std::string word = lowercased(*text);
    if (word == "auto") return std::nullopt;
    if (word == "day") return DateBucketGranularity::day;
    if (word == "week") return DateBucketGranularity::week;
    if (word == "month") return DateBucketGranularity::month;
    throw invalidArgument("granularity must be \"auto\", \"day\", \"week\" or \"month\"");
}

// Takes the first rows in the order the query returned them; nothing is sorted here. The bucket's
// own size and file count come from the bucket and not from the listed rows, so the rows may add
// up to less.
JSONValue GrowthTimelineTool::bucketJSON(const DayTimelineBucket& bucket) {
    JSONValue categories = JSONValue::array();
    for (std::size_t i = 0; i < bucket.byCategory.size() && i < listedRows; ++i) {
        const auto& row = bucket.byCategory[i];
        categories.push_back(sized(JSONValue{{"category", std::string(Categories::rawValue(row.category))},
                                             {"display_name", Categories::displayName(row.category)}},
                                   row.bytes, row.fileCount));
    }
    JSONValue folders = JSONValue::array();
    for (std::size_t i = 0; i < bucket.topFolders.size() && i < listedRows; ++i) {
        const auto& row = bucket.topFolders[i];
        folders.push_back(sized(JSONValue{{"path", WirePath::text(row.path)}}, row.bytes, row.fileCount));
    }
    return sized(JSONValue{{"start", LocalDateText::iso(bucket.start)},
                           {"end", LocalDateText::iso(bucket.end)},
                           {"top_categories", std::move(categories)},
                           {"top_folders", std::move(folders)}},
                 bucket.bytes, bucket.fileCount);
}

JSONValue GrowthTimelineTool::run(const ToolArguments& arguments, ToolContext& context, std::stop_token) const {
    // The arguments are read before the scan is resolved, so a wrong field, granularity or root
    // path is reported without touching the index.
    const FileDateField requested = timelineField(arguments);
    const std::int64_t days = arguments.limit("days", defaultDays, maxDays);
    const auto chosen = parseGranularity(arguments);
    const std::int64_t limit = arguments.limit("limit", defaultLimit, maxLimit);
    const auto root = timelineRoot(arguments);
    const auto scan = context.resolveScan(arguments.string("scan_id"));

    const Calendar calendar = Calendar::system();
    // Floored to microseconds, the precision of Date. This single value of now fixes the interval
    // that both queries below use.
    const Date now = std::chrono::floor<std::chrono::microseconds>(context.now());
    const DateInterval interval = DayTimeline::lastDays(days, now, calendar);
    const DateBucketGranularity granularity = chosen ? *chosen : autoGranularity(days);

    const auto store = context.store();
    // The index is asked about added dates only when added was requested, because a request for
    // modified ends the test early. Without added dates the whole timeline uses modified, and the
    // payload reports the field really used, with field_note explaining the change.
    const FileDateField field =
        requested == FileDateField::modified ||
                context.query([&] { return DateRangeQueries::hasAddedDates(*store, scan.scanId); })
            ? requested
            : FileDateField::modified;
    // The calendar that produced the interval is passed on, so bucket edges and interval edges
    // follow the same local days.
    const DayTimeline timeline = context.query([&] {
        return DayTimelineQueries::dayTimeline(*store, scan.scanId, interval, field, granularity, root,
                                               DayTimelineQueries::dayTimelineFolderDepth,
                                               DayTimelineQueries::dayTimelineTopFolders, calendar);
    });
    // Events are selected by time alone. The root path, the field and the scan do not narrow them,
    // so an event may concern data that no bucket shows.
    const auto events =
        context.query([&] { return DiskWatchStore::growthEvents(*store, interval.start, interval.end); });

    const auto& buckets = timeline.buckets;
    // The lower of the two counts, so the start index below cannot fall under zero.
    const std::size_t listedCount = std::min(buckets.size(), static_cast<std::size_t>(limit));
    JSONValue bucketRows = JSONValue::array();
    // Buckets run from oldest to newest, so starting near the end keeps the newest ones in order.
    // With 40 buckets and a limit of 31, indexes 9 to 39 are listed.
    for (std::size_t i = buckets.size() - listedCount; i < buckets.size(); ++i) {
        bucketRows.push_back(bucketJSON(buckets[i]));
    }
    JSONValue eventRows = JSONValue::array();
    // The size is compared before subtracting because an unsigned difference would wrap for a
    // short list. With 25 events the loop starts at 5; with 20 or fewer it starts at 0.
    for (std::size_t i = events.size() > listedEvents ? events.size() - listedEvents : 0; i < events.size(); ++i) {
        eventRows.push_back(GrowthTools::eventJSON(events[i], true));
    }

    // The values of total, bucket_count and event_count describe everything the queries returned,
    // not just the rows listed here.
    JSONValue payload{
        {"scan_id", scan.scanId},
        {"field", std::string(toText(field))},
        {"granularity", std::string(toText(timeline.granularity))},
        {"days", days},
        {"interval", JSONValue{{"start", LocalDateText::iso(interval.start)},
                               {"end", LocalDateText::iso(interval.end)},
                               {"end_is_exclusive", true}}},
        {"root_path", root ? JSONValue(*root) : JSONValue()},
        {"total", sized(JSONValue::object(), timeline.totalBytes(), timeline.totalFileCount())},
        {"bucket_count", static_cast<std::int64_t>(buckets.size())},
        {"buckets", std::move(bucketRows)},
        {"events", std::move(eventRows)},
        {"event_count", static_cast<std::int64_t>(events.size())},
        {"note", std::string(timelineNote) + GrowthTools::closing}};
    if (listedCount < buckets.size()) {
        payload["buckets_note"] = "Showing the newest " + std::to_string(listedCount) + " of " +
                                  std::to_string(buckets.size()) + " buckets. Raise limit (max " +
                                  std::to_string(maxLimit) + ") or use a coarser granularity for the rest.";
    }
    // The check is needed because max_element on an empty list returns the end iterator, which
    // must not be dereferenced. The search covers every bucket, so the largest may be one that the
    // limit left out of the list.
    if (!buckets.empty()) {
        const auto largest = std::max_element(buckets.begin(), buckets.end(), [](const auto& a, const auto& b) {
            return a.bytes < b.bytes;  // the first of equal sizes is the oldest
        });
        payload["largest_bucket"] = JSONValue{{"bytes", largest->bytes},
                                              {"human", Format::bytes(largest->bytes)},
                                              {"start", LocalDateText::iso(largest->start)}};
    }
    if (field != requested) payload["field_note"] = timelineFallbackNote;
    return payload;
}

}  // namespace velmora
