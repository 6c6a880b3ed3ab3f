// growth_timeline over scan rows dated by the test and disk-watch events
// opened and closed through the core store, in a fixed time zone.
#include <gtest/gtest.h>

#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "Model/Category.hpp"

namespace velmora {
namespace {

using test::GB;

constexpr long long timelineNow = 1772668800;  // the fixture's clock: 2026-03-05T00:00:00Z
// The fixed UTC zone has no clock changes, so multiples of 86400 seconds land on exact calendar
// days.
constexpr long long day = 86400;

// A file added `daysAgo` days before today (at noon).
test::Row added(const std::string& path, std::int64_t bytes, int daysAgo, const char* category = "Documents") {
    // The modification date keeps the default from Row, in January 2024, so these files can enter
    // a recent range only through their added date.
    test::Row row{path, bytes, std::string(category)};
    // Noon keeps a file well inside its day's bucket. With daysAgo 0 it becomes
    // 2026-03-05T12:00:00Z, later than the clock's midnight yet still part of today, whose bucket
    // ends at the next midnight.
    row.addedAt = test::dateAt(timelineNow - daysAgo * day + day / 2);
    return row;
}

// The zone lasts as long as the fixture and is restored before the base goes away. The expected
// bucket starts end in Z and fall on midnight only while UTC is in force.
struct Timeline : test::ToolFixture {
    test::ScopedTimeZone zone{"UTC"};
};

// Each bucket size is tested on both sides of its limit: 45 days still gives day and 46 gives
// week, 210 gives week and 211 month. A named granularity wins over the length of the range, while
// "AUTO" in capitals behaves as automatic. Empty arguments give day, because the default range is
// 30 days.
TEST(GrowthTimeline, ChoosesTheBucketSizeFromTheDaysUnlessOneIsNamed) {
    Timeline f;
    // Only the first file falls in the one-day range checked further down; the second is 300 days
    // old and would raise that total from 5 GB to 6 GB if the start were ignored.
    test::completeScan(f, "SCAN", {added(f.home() + "/a/new.bin", 5 * GB, 0), added(f.home() + "/a/old.bin", GB, 300)});
    const struct {
        JSONValue arguments;
        const char* granularity;
    } cases[] = {
        {JSONValue{{"days", 45}}, "day"},
        {JSONValue{{"days", 46}}, "week"},
        {JSONValue{{"days", 210}}, "week"},
        {JSONValue{{"days", 211}}, "month"},
        {JSONValue{{"days", 365}, {"granularity", "day"}}, "day"},
        {JSONValue{{"days", 365}, {"granularity", "AUTO"}}, "month"},
        {JSONValue::object(), "day"},
    };
    for (const auto& c : cases) {
        const JSONValue p = test::payloadOf(f, "growth_timeline", c.arguments);
        EXPECT_EQ(p["granularity"], c.granularity) << c.arguments;
    }
    // One day means the current calendar day and not the 24 hours before the clock. The clock
    // stands at its very start, so the file dated noon counts only because the end is the
    // following midnight.
    const JSONValue today = test::payloadOf(f, "growth_timeline", JSONValue{{"days", 1}});
    EXPECT_EQ(today["interval"], (JSONValue{{"start", "2026-03-05T00:00:00Z"},
                                            {"end", "2026-03-06T00:00:00Z"},
                                            {"end_is_exclusive", true}}));
    EXPECT_EQ(today["total"], (JSONValue{{"bytes", 5 * GB}, {"human", "5.00 GB"}, {"file_count", 1}}));
    EXPECT_EQ(today["buckets"][0]["top_categories"][0],
              (JSONValue{{"category", "Documents"}, {"display_name", Categories::displayName(Category::documents)},
                         {"bytes", 5 * GB}, {"human", "5.00 GB"}, {"file_count", 1}}));
    EXPECT_EQ(today["root_path"], nullptr);
    EXPECT_EQ(today["field"], "added");
    // The note about the field appears only when the tool had to swap the date that was asked for.
    EXPECT_FALSE(today.contains("field_note"));
    EXPECT_EQ(today["note"],
              "Only buckets that received files are listed, oldest first. Facts from the scan index; the numbers can "
              "lag files added since the scan (see scan_age). Velmora never deletes from MCP. To plan a reclaim, call "
              "preview_reclaim with the selectors shown on reclaimable rows; the user reclaims from the Velmora app.");
}

// The files lie 5 days apart, so with day buckets each one gets a bucket of its own. File 57 is 57
// * 5 = 285 days back, on 2025-05-24, inside the 365 days but outside the default list. The
// largest bucket must therefore be picked before the list is cut.
TEST(GrowthTimeline, ListsTheNewestBucketsAndTheLargestOfAll) {
    Timeline f;
    std::vector<test::Row> rows;
    for (int i = 0; i < 58; ++i) {
        // Day 57 ago is the largest and falls outside the newest 31.
        rows.push_back(added(f.home() + "/d/f" + std::to_string(i), i == 57 ? 9 * GB : GB + i, i * 5));
    }
    test::completeScan(f, "SCAN", rows);
    const JSONValue p = test::payloadOf(f, "growth_timeline", JSONValue{{"days", 365}, {"granularity", "day"}});
    EXPECT_EQ(p["bucket_count"], 58);
    ASSERT_EQ(p["buckets"].size(), 31u);
    // The cut keeps the newest buckets but the list still runs oldest first, so today is the last
    // entry.
    EXPECT_EQ(p["buckets"][30]["start"], "2026-03-05T00:00:00Z");
    EXPECT_EQ(p["buckets"][0]["start"], "2025-10-06T00:00:00Z");  // 150 days ago, the 31st newest
    EXPECT_EQ(p["buckets_note"],
              "Showing the newest 31 of 58 buckets. Raise limit (max 400) or use a coarser granularity for the rest.");
    EXPECT_EQ(p["largest_bucket"], (JSONValue{{"bytes", 9 * GB}, {"human", "9.00 GB"}, {"start", "2025-05-24T00:00:00Z"}}));
    // The totals cover the 27 buckets that are not listed as well: 57 files of about 1 GB and one
    // of 9 GB make 66.00 GB.
    EXPECT_EQ(p["total"]["file_count"], 58);
    EXPECT_EQ(p["summary"].get<std::string>().substr(0, p["summary"].get<std::string>().find('\n')),
              "Added in the last 365 days: 66.00 GB in 58 files");
    EXPECT_NE(p["summary"].get<std::string>().find("\nBiggest: May 24, 9.00 GB\n"), std::string::npos) << p["summary"];

    const JSONValue all = test::payloadOf(f, "growth_timeline", JSONValue{{"days", 365}, {"granularity", "day"}, {"limit", 400}});
    EXPECT_EQ(all["buckets"].size(), 58u);
    EXPECT_FALSE(all.contains("buckets_note"));
}

TEST(GrowthTimeline, ListsTheTwentyNewestOfTheEventsThatOverlapTheRange) {
    Timeline f;
    test::completeScan(f, "SCAN", {added(f.home() + "/a", GB, 1)});
    auto& w = f.writer();
    // One sample serves as both baseline and latest for each event here. It has to be the one
    // returned by the store, since openEvent dereferences its id.
    const auto sample = test::storeSample(w, test::dateAt(timelineNow - 40 * day), 100 * GB);
    // Opened and closed before the range: not listed.
    const auto gone = test::openEvent(w, WatchEventKind::growth, test::dateAt(timelineNow - 60 * day), sample, sample, GB, GB);
    // Closing 59 days ago puts the whole event before the default 30-day range. If it were
    // counted, event_count would be 26.
    DiskWatchStore::applyWatchActions(w, {WatchAction::close(WatchEventKind::growth, gone)}, "VOLUME-A",
                                      test::dateAt(timelineNow - 59 * day));
    // Opened before the range and still open: listed first.
    std::vector<std::int64_t> ids{
        test::openEvent(w, WatchEventKind::lowFree, test::dateAt(timelineNow - 45 * day), sample, sample, 9 * GB, 20 * GB)};
    // Each growth event closes the one before it.
    for (int i = 0; i < 24; ++i) {
        // Opening times one hour apart give the events a definite order, and all 24 fall within
        // the range.
        ids.push_back(test::openEvent(w, WatchEventKind::growth, test::dateAt(timelineNow - 20 * day + i * 3600), sample,
                                      sample, 31 * GB + i, 30 * GB));
    }
    const JSONValue p = test::payloadOf(f, "growth_timeline");
    // The count covers the low-free event and the 24 growth events, although only 20 are listed.
    EXPECT_EQ(p["event_count"], 25);
    ASSERT_EQ(p["events"].size(), 20u);
    // The list drops the five oldest, ids[0] to ids[4]: the low-free event, still open but opened
    // 45 days ago, and the first four growth events. Entry 0 is thus ids[5].
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(p["events"][i]["id"], ids[i + 5]) << i;
    // Only the last growth event was never followed by another, so it alone of its kind is still
    // open; the entry before it was closed when it opened.
    EXPECT_EQ(p["events"][19]["open"], true);
    EXPECT_EQ(p["events"][18]["open"], false);
    EXPECT_NE(p["summary"].get<std::string>().find("\n25 disk watch events in this range\n"), std::string::npos)
        << p["summary"];
}

// The sizes are distinct powers of two, so a wrong total shows which folders leaked in. If the
// underscore of /a_c acted as a wildcard, /abc would match too and give 12 GB instead of 4. The
// folder a%bc guards against matching a bare prefix of the name instead of a whole path component.
TEST(GrowthTimeline, ARootPathCountsOnlyThatFolderEvenWithPatternCharacters) {
    Timeline f;
    const std::string h = f.home();
    test::completeScan(f, "SCAN",
                       {added(h + "/a%b/one", 1 * GB, 2), added(h + "/aXb/two", 2 * GB, 2),
                        added(h + "/a_c/three", 4 * GB, 2), added(h + "/abc/four", 8 * GB, 2),
                        added(h + "/a%bc/five", 16 * GB, 2)});
    const struct {
        std::string root;
        std::int64_t bytes;
    } cases[] = {{h + "/a%b", GB}, {h + "/a_c/", 4 * GB}, {"~/abc", 8 * GB}, {"~", 31 * GB}};
    // The roots also cover a trailing slash and the ~ forms; a bare ~ takes in all five files, 1 +
    // 2 + 4 + 8 + 16 = 31 GB.
    for (const auto& c : cases) {
        const JSONValue p = test::payloadOf(f, "growth_timeline", JSONValue{{"root_path", c.root}});
        EXPECT_EQ(p["total"]["bytes"], c.bytes) << c.root;
    }
    // The path is echoed in its normal form, without the trailing slash and with ~ expanded. A
    // folder that holds no rows still gets a regular answer, not an error.
    EXPECT_EQ(test::payloadOf(f, "growth_timeline", JSONValue{{"root_path", "/Users/x/"}})["root_path"], "/Users/x");
    EXPECT_EQ(test::payloadOf(f, "growth_timeline", JSONValue{{"root_path", "~/abc"}})["root_path"], h + "/abc");
}

TEST(GrowthTimeline, AScanWithoutDateAddedFallsBackToModificationDates) {
    Timeline f;
    test::Row row{f.home() + "/m", 3 * GB, std::string("Media")};
    // The row is built without the helper so that addedAt stays empty, which is what triggers the
    // fallback.
    row.modifiedAt = test::dateAt(timelineNow - day);
    test::completeScan(f, "SCAN", {row});
    const JSONValue asked = test::payloadOf(f, "growth_timeline");
    EXPECT_EQ(asked["field"], "modified");
    EXPECT_EQ(asked["field_note"],
              "This scan has no Date Added data (it predates that column), so modification dates were used instead. "
              "Rescan to get Date Added.");
    EXPECT_EQ(asked["total"]["bytes"], 3 * GB);
    EXPECT_TRUE(asked["summary"].get<std::string>().starts_with("Changed in the last 30 days: 3.00 GB in 1 file"));
    // Asking for modification dates outright, in any case of letters shown here, gives no note,
    // since nothing was replaced.
    const JSONValue modified = test::payloadOf(f, "growth_timeline", JSONValue{{"field", "Modified"}});
    EXPECT_EQ(modified["field"], "modified");
    EXPECT_FALSE(modified.contains("field_note"));
}

// Rows with two bad arguments fix the order of the checks: field is refused before days, and days
// before granularity. An empty string is refused as a value and not treated as an absent argument.
// 3651 and 401 are each one past the maximum.
TEST(GrowthTimeline, RefusesBadArgumentsInOrder) {
    Timeline f;
    const struct {
        JSONValue arguments;
        const char* message;
    } cases[] = {
        {JSONValue{{"field", "changed"}, {"days", 0}}, "field must be \"added\" or \"modified\""},
        {JSONValue{{"field", ""}}, "field must be \"added\" or \"modified\""},
        {JSONValue{{"days", 3651}, {"granularity", "year"}}, "days must be an integer between 1 and 3650"},
        {JSONValue{{"granularity", ""}}, "granularity must be \"auto\", \"day\", \"week\" or \"month\""},
        {JSONValue{{"limit", 401}}, "limit must be an integer between 1 and 400"},
        {JSONValue{{"root_path", "Downloads"}}, "root_path must be an absolute or ~-prefixed path"},
        {JSONValue{{"field", 1}}, "field must be a string"},
    };
    // The helper returns "(no error)" when a call goes through, so an argument accepted by mistake
    // fails here as a wrong message.
    for (const auto& c : cases) EXPECT_EQ(test::invalidParams(f, "growth_timeline", c.arguments), c.message) << c.arguments;
}

}  // namespace
}  // namespace velmora
