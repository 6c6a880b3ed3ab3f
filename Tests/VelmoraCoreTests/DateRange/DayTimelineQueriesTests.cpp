// Day timelines and period growth over hand-written records.
#include <gtest/gtest.h>

#include "../Query/QueryFixture.hpp"
#include "DateRange/DayTimelineQueries.hpp"
#include "IndexStore/ScanSummaryStore.hpp"

namespace velmora {
namespace {

using test::addedFile;
using test::at;
using test::QueryRow;

class DayTimelineQueriesTest : public test::QueryFixture {
protected:
    // Runs the query on the added date with the default folder keys. An empty `granularity` leaves
    // the choice to the query, and an empty `root` covers the whole scan, with folder depth
    // counted from the scan's recorded roots.
    DayTimeline timeline(const DateInterval& interval, std::optional<DateBucketGranularity> granularity,
                         const Calendar& calendar, const std::optional<std::string>& root = std::nullopt,
                         std::int64_t depth = 2, std::int64_t top = 3) {
        return DayTimelineQueries::dayTimeline(*store, scanId, interval, FileDateField::added, granularity, root,
                                               depth, top, calendar);
    }
};

TEST_F(DayTimelineQueriesTest, DaysOfTheDaylightSavingChangesInBerlin) {
    insert({
        // 00:30 local
        addedFile("/Users/me/Library/Caches/a.db", 1, "2024-03-30 23:30:00.000", "SystemData"),
        addedFile("/Users/me/Library/Caches/b.db", 2, "2024-03-31 21:59:59.999", "SystemData"),
        addedFile("/Users/me/Movies/m/c.mov", 4, "2024-03-31 22:00:00.000"),  // 1 April
        addedFile("/Users/me/Movies/m/d.mov", 8, "2024-10-26 22:30:00.000"),
        addedFile("/Users/me/Movies/m/e.mov", 16, "2024-10-27 22:59:00.000"),
        addedFile("/Users/me/a.txt", 32, "2024-10-27 12:00:00.000", std::nullopt),
    });
    // Records the scan's root. The timeline below passes no root of its own, so its folder roots
    // come from here while `rootPath` stays empty.
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/Users/me"});
    const Calendar berlin("Europe/Berlin", 2);
    // The interval is cut at UTC midnights, not Berlin ones; the buckets still follow the Berlin
    // calendar.
    const DateInterval year{at("2024-01-01 00:00:00.000"), at("2025-01-01 00:00:00.000")};
    const auto t = timeline(year, DateBucketGranularity::day, berlin);
    EXPECT_EQ(t.rowsRead, 6);
    EXPECT_EQ(t.folderRoots, (std::vector<std::string>{"/Users/me"}));
    EXPECT_EQ(t.rootPath, std::nullopt);
    // Only days that hold files get a bucket, so the whole year yields three.
    ASSERT_EQ(t.buckets.size(), 3u);

    const auto& spring = t.buckets[0];
    EXPECT_EQ(spring.start, at("2024-03-30 23:00:00.000"));
    // From 23:00 UTC on 30 March to 22:00 UTC on 31 March: midnight to midnight in Berlin on the
    // day the clocks go forward.
    EXPECT_EQ(spring.end - spring.start, std::chrono::hours(23));
    EXPECT_EQ(spring.bytes, 3);
    EXPECT_EQ(spring.byCategory, (std::vector<DayTimelineCategory>{{Category::systemData, 3, 2}}));
    // The folder is cut two levels below the root /Users/me, which gives Library/Caches with both
    // files, 1 + 2 bytes.
    EXPECT_EQ(spring.topFolders, (std::vector<DayTimelineFolder>{{"/Users/me/Library/Caches", 3, 2}}));

    EXPECT_EQ(t.buckets[1].start, at("2024-03-31 22:00:00.000"));
    EXPECT_EQ(t.buckets[1].end - t.buckets[1].start, std::chrono::hours(24));

    const auto& autumn = t.buckets[2];
    EXPECT_EQ(autumn.start, at("2024-10-26 22:00:00.000"));
    EXPECT_EQ(autumn.end - autumn.start, std::chrono::hours(25));
    // 8 + 16 + 32: the loose file counts in the bucket's totals although the two breakdowns below,
    // at 24 bytes each, leave it out.
    EXPECT_EQ(autumn.bytes, 56);
    EXPECT_EQ(autumn.fileCount, 3);
    // The loose file has no category entry and no folder.
    EXPECT_EQ(autumn.byCategory, (std::vector<DayTimelineCategory>{{Category::media, 24, 2}}));
    EXPECT_EQ(autumn.topFolders, (std::vector<DayTimelineFolder>{{"/Users/me/Movies/m", 24, 2}}));
    EXPECT_EQ(t.totalBytes(), 63);
}

// The same files and interval under two calendars: the first weekday alone decides whether Sunday
// 9 and Monday 10 June share a week.
TEST_F(DayTimelineQueriesTest, WeeksBeginOnTheCalendarsFirstWeekday) {
    insert({
        addedFile("/w/a/x", 1, "2024-06-09 12:00:00.000"),   // Sunday
        addedFile("/w/a/y", 2, "2024-06-10 12:00:00.000"),   // Monday
        addedFile("/w/a/z", 4, "2024-06-05 12:00:00.000"),   // Wednesday before the interval
        addedFile("/w/a/end", 8, "2024-06-13 00:00:00.000"),  // at the interval's end: not counted
    });
    const DateInterval interval{at("2024-06-06 00:00:00.000"), at("2024-06-13 00:00:00.000")};  // from a Thursday
    const auto sunday = timeline(interval, DateBucketGranularity::week, Calendar("UTC", 1));
    // The interval also touches the week from 2 June, but its one file, on 5 June, lies before the
    // interval, so that week gets no bucket. The remaining bucket holds 1 + 2 bytes.
    ASSERT_EQ(sunday.buckets.size(), 1u);
    EXPECT_EQ(sunday.buckets[0].start, at("2024-06-09 00:00:00.000"));
    EXPECT_EQ(sunday.buckets[0].bytes, 3);

    const auto monday = timeline(interval, DateBucketGranularity::week, Calendar("UTC", 2));
    ASSERT_EQ(monday.buckets.size(), 2u);
    // The first week begins before the interval and holds only files from its start on.
    EXPECT_EQ(monday.buckets[0].start, at("2024-06-03 00:00:00.000"));
    EXPECT_EQ(monday.buckets[0].bytes, 1);
    EXPECT_EQ(monday.buckets[1].start, at("2024-06-10 00:00:00.000"));
    EXPECT_EQ(monday.buckets[1].bytes, 2);
    // Only the files of 9 and 10 June count as rows read; those outside the interval don't.
    EXPECT_EQ(monday.rowsRead, 2);

    // An interval of one millisecond that begins exactly at the Sunday file's date: the start is
    // included, just as the end was left out above.
    const auto startOnly = timeline({at("2024-06-09 12:00:00.000"), at("2024-06-09 12:00:00.001")},
                                    DateBucketGranularity::day, Calendar("UTC", 2));
    EXPECT_EQ(startOnly.rowsRead, 1);
}

TEST_F(DayTimelineQueriesTest, GranularityDepthTopFoldersAndRoot) {
    const Calendar utc("UTC", 2);
    const Date start = at("2024-01-01 00:00:00.000");
    // Adds n times 24 hours, which equals n calendar days only because the calendar here is UTC.
    const auto days = [&](int n) { return DateInterval{start, start + std::chrono::days(n)}; };
    // The steps of the automatic choice: up to 45 days gives days, 46 gives weeks, and 211 days
    // below gives months.
    EXPECT_EQ(timeline(days(45), std::nullopt, utc).granularity, DateBucketGranularity::day);
    EXPECT_EQ(timeline(days(46), std::nullopt, utc).granularity, DateBucketGranularity::week);
    // Arguments at their limits: the root's trailing slash is dropped, and depth 0 is raised to 1,
    // as the checks on `rootPath` and `folderDepth` show.
    const auto empty = timeline(days(211), std::nullopt, utc, "/Users/me/", 0, 3);
    EXPECT_EQ(empty.granularity, DateBucketGranularity::month);
    EXPECT_TRUE(empty.buckets.empty());
    EXPECT_EQ(empty.rowsRead, 0);
    EXPECT_EQ(empty.rootPath, "/Users/me");
    EXPECT_EQ(empty.folderRoots, (std::vector<std::string>{"/Users/me"}));
    EXPECT_EQ(empty.folderDepth, 1);
    // No root is passed and this test records none for the scan, so the folders are counted from
    // "/".
    EXPECT_EQ(timeline(days(1), std::nullopt, utc).folderRoots, (std::vector<std::string>{"/"}));

    insert({
        addedFile("/Users/me/b/x/1", 5, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/a/x/2", 5, "2024-01-02 01:00:00.000"),
        addedFile("/Users/me/c/x/3", 9, "2024-01-02 02:00:00.000", std::string("Documents")),
        addedFile("/Users/me/c/x/4", 1, "2024-01-02 03:00:00.000", std::nullopt),
        addedFile("/Users/me/d/5", 50, "2024-01-02 04:00:00.000"),
        addedFile("/Users/other/6", 70, "2024-01-02 05:00:00.000"),
    });
    const auto t = timeline(days(3), DateBucketGranularity::day, utc, "/Users/me", 1, 2);
    ASSERT_EQ(t.buckets.size(), 1u);
    // 5 + 5 + 9 + 1 + 50, the files under /Users/me. The file in /Users/other would make it 140.
    EXPECT_EQ(t.buckets[0].bytes, 70);
    // The categories add up to 69, one less than the bucket, because the 1-byte file has no
    // category.
    EXPECT_EQ(t.buckets[0].byCategory,
              (std::vector<DayTimelineCategory>{{Category::media, 60, 3}, {Category::documents, 9, 1}}));
    // Equal bytes by path; only the two largest.
    EXPECT_EQ(t.buckets[0].topFolders,
              (std::vector<DayTimelineFolder>{{"/Users/me/d", 50, 1}, {"/Users/me/c", 10, 2}}));
    // With room for four folders the tie at 5 bytes shows: `a` comes before `b` although `b` was
    // inserted first.
    const auto three = timeline(days(3), DateBucketGranularity::day, utc, "/Users/me", 1, 4);
    EXPECT_EQ(three.buckets[0].topFolders[2].path, "/Users/me/a");
    EXPECT_EQ(three.buckets[0].topFolders[3].path, "/Users/me/b");
    // A negative number of top folders gives an empty list, not an error or an unlimited one.
    EXPECT_TRUE(timeline(days(3), DateBucketGranularity::day, utc, "/Users/me", 1, -1).buckets[0].topFolders.empty());

    // The modified date at the distant past is never counted.
    QueryRow undated{"/Users/me/z", 3};
    undated.modifiedAt = StoredDateCodec::distantPastText();
    insert({undated});
    // The interval begins at the distant past itself. As the start is included, the undated row
    // would fall inside it if the query didn't leave it out separately.
    const auto modified = DayTimelineQueries::dayTimeline(*store, scanId, {distantPast(), start + std::chrono::days(400)},
                                                          FileDateField::modified, DateBucketGranularity::month,
                                                          "/Users/me", 2, 3, utc);
    EXPECT_EQ(modified.rowsRead, 5);  // the fixture's modified date of every other file
}

// The top folders of a period are the folders that hold its files: a file
// in a folder less deep than the depth counts in that folder (the loose
// downloads in ~/Downloads), a deeper one in its folder cut at the depth, a
// file directly in the home in the home itself.
TEST_F(DayTimelineQueriesTest, TopFoldersHoldFilesOfEveryDepth) {
    insert({
        addedFile("/Users/me/Downloads/big.zip", 500, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/Downloads/setup.dmg", 22, "2024-01-02 01:00:00.000"),
        addedFile("/Users/me/.local/share/app/db", 90, "2024-01-02 02:00:00.000"),
        addedFile("/Users/me/Desktop/shot.png", 40, "2024-01-02 03:00:00.000"),
        addedFile("/Users/me/loose.txt", 900, "2024-01-02 04:00:00.000"),
    });
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/Users/me"});
    const Calendar utc("UTC", 2);
    const Date start = at("2024-01-01 00:00:00.000");
    const DateInterval days{start, start + std::chrono::days(3)};
    // Calls the query directly because the helper has no parameter for the folder keys.
    const auto t = DayTimelineQueries::dayTimeline(*store, scanId, days, FileDateField::added,
                                                   DateBucketGranularity::day, std::nullopt, 2, 3, utc,
                                                   DayTimelineQueries::FolderKeys::holding);
    ASSERT_EQ(t.buckets.size(), 1u);
    // 522 is 500 + 22, both directly in Downloads, and the database three folders down is cut to
    // .local/share. Desktop, with 40 bytes, would be fourth and falls to the limit of three.
    EXPECT_EQ(t.buckets[0].topFolders, (std::vector<DayTimelineFolder>{{"/Users/me", 900, 1},
                                                                       {"/Users/me/Downloads", 522, 2},
                                                                       {"/Users/me/.local/share", 90, 1}}));
    // Counted at the depth alone, the loose downloads are in no folder.
    EXPECT_EQ(timeline(days, DateBucketGranularity::day, utc).buckets[0].topFolders,
              (std::vector<DayTimelineFolder>{{"/Users/me/.local/share", 90, 1}}));
}

// Each file counts once, in its parent folder cut at the depth, and the folders come largest
// first. Sizes are powers of two except for old.txt, whose 100 bytes lie outside the period.
TEST_F(DayTimelineQueriesTest, PeriodGrowthGroupsByParentFolder) {
    insert({
        addedFile("/Users/me/a.txt", 1, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/Docs/a.txt", 2, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/Docs/b.txt", 4, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/a/b/c/d/e/f.txt", 8, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/old.txt", 100, "2023-01-02 00:00:00.000"),
        addedFile("/var/log/x", 16, "2024-01-02 00:00:00.000"),
        addedFile("/x", 32, "2024-01-02 00:00:00.000"),
    });
    const DateInterval january{at("2024-01-01 00:00:00.000"), at("2024-02-01 00:00:00.000")};
    const auto mine = DayTimelineQueries::periodGrowthItems(*store, scanId, january, FileDateField::added,
                                                            "/Users/me", 4, 40);
    // Depth 4 below /Users/me turns a/b/c/d/e into a/b/c/d, Docs holds 2 + 4, and a.txt counts in
    // the root itself. /var/log and /x lie outside the root.
    EXPECT_EQ(mine, (std::vector<GrowthItem>{{"/Users/me/a/b/c/d", 8, std::nullopt},
                                             {"/Users/me/Docs", 6, std::nullopt},
                                             {"/Users/me", 1, std::nullopt}}));
    // Depth 0 groups as depth 1 would: /Users gathers 1 + 2 + 4 + 8 = 15, and /x counts in "/".
    const auto everything = DayTimelineQueries::periodGrowthItems(*store, scanId, january, FileDateField::added,
                                                                  std::nullopt, 0, 3);
    EXPECT_EQ(everything, (std::vector<GrowthItem>{
                              {"/", 32, std::nullopt}, {"/var", 16, std::nullopt}, {"/Users", 15, std::nullopt}}));
    // At depth 2 the same 15 bytes move to /Users/me, and the log file to /var/log.
    const auto withLog = DayTimelineQueries::periodGrowthItems(*store, scanId, january, FileDateField::added,
                                                               std::nullopt, 2, 10);
    EXPECT_EQ(withLog, (std::vector<GrowthItem>{
                           {"/", 32, std::nullopt}, {"/var/log", 16, std::nullopt}, {"/Users/me", 15, std::nullopt}}));
    // A limit of zero gives an empty list, not an unlimited one.
    EXPECT_TRUE(DayTimelineQueries::periodGrowthItems(*store, scanId, january, FileDateField::added, std::nullopt, 4, 0)
                    .empty());
}

// A folder whose name is not UTF-8 keeps its bytes, so the growth names
// that folder where it is planned; two such folders stay two.
TEST_F(DayTimelineQueriesTest, PeriodGrowthKeepsTheBytesOfAFoldersName) {
    // The bytes FF and FE are not valid anywhere in UTF-8. If both were replaced by the same
    // substitute character, the two folders would merge into one of 6 bytes. The slash after each
    // also ends the hex escape, which would otherwise take in following hex digits.
    insert({
        addedFile("/Users/me/p\xFF/a.bin", 4, "2024-01-02 00:00:00.000"),
        addedFile("/Users/me/p\xFE/b.bin", 2, "2024-01-02 00:00:00.000"),
    });
    const DateInterval january{at("2024-01-01 00:00:00.000"), at("2024-02-01 00:00:00.000")};
    EXPECT_EQ(DayTimelineQueries::periodGrowthItems(*store, scanId, january, FileDateField::added,
                                                    "/Users/me", 4, 40),
              (std::vector<GrowthItem>{{"/Users/me/p\xFF", 4, std::nullopt},
                                       {"/Users/me/p\xFE", 2, std::nullopt}}));
}

TEST(DayTimelineParentKey, EndsOfGroupingKeys) {
    // parentKeyEnd() gives the position where the grouping key ends, or nothing; this turns it
    // into readable text. `prefix` is the root's length with its closing slash: 10 for
    // "/Users/me/", 1 for "/".
    const auto key = [](std::string_view path, std::size_t prefix, std::int64_t depth) -> std::string {
        const auto end = DayTimelineQueries::parentKeyEnd(path, prefix, depth);
        return end ? std::string(path.substr(0, *end)) : "(none)";
    };
    // The file lies directly in the root, so the key is the root without its closing slash: 9
    // characters, one fewer than the prefix.
    EXPECT_EQ(key("/Users/me/a.txt", 10, 4), "/Users/me");
    EXPECT_EQ(key("/Users/me/Docs/a.txt", 10, 4), "/Users/me/Docs");
    // The parent is five folders below the root, and the key ends after the fourth.
    EXPECT_EQ(key("/Users/me/a/b/c/d/e/f.txt", 10, 4), "/Users/me/a/b/c/d");
    EXPECT_EQ(key("/var/log/x", 1, 4), "/var/log");
    // Here the slash must stay: cutting it as for other roots would leave an empty key.
    EXPECT_EQ(key("/x", 1, 4), "/");
    // Nothing follows the prefix, so there is no file to group; the empty path below gives the
    // same answer.
    EXPECT_EQ(key("/Users/me/", 10, 4), "(none)");
    EXPECT_EQ(key("", 0, 4), "(none)");
}

}  // namespace
}  // namespace velmora
