#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DateRange/DateBounds.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/DateRangeReport.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::at;
using test::QueryRow;

const DateInterval march{at("2024-03-01 00:00:00.000"), at("2024-04-01 00:00:00.000")};

class DateRangeAggregation : public test::QueryFixture {};

TEST(DateBoundsTest, PlacesStoredTextsByTheirBytes) {
    const DateBounds modified(march, FileDateField::modified);
    const DateBounds added(march, FileDateField::added);
    using Side = DateBounds::Side;
    struct Case {
        std::optional<std::string_view> text;
        Side modifiedSide;
        Side addedSide;
    };
    const std::vector<Case> cases{
        {std::nullopt, Side::undated, Side::undated},
        {"0001-01-01 00:00:00.000", Side::undated, Side::outside},
        {"0000-12-31 23:59:59.999", Side::undated, Side::outside},
        {"2024-02-29 23:59:59.999", Side::outside, Side::outside},
        {"2024-03-01 00:00:00.000", Side::inRange, Side::inRange},
        {"2024-03-01", Side::outside, Side::outside},  // a prefix sorts first
        {"2024-03-31 23:59:59.999", Side::inRange, Side::inRange},
        {"2024-04-01 00:00:00.000", Side::outside, Side::outside},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modified.side(c.text), c.modifiedSide) << c.text.value_or("NULL");
        EXPECT_EQ(added.side(c.text), c.addedSide) << c.text.value_or("NULL");
    }
}

TEST_F(DateRangeAggregation, BreakdownPutsEveryCategoryInItsRowAndUnknownOnesOnlyInTheTotals) {
    std::vector<QueryRow> rows;
    const std::vector<std::pair<std::string, Category>> categories{
        {"Apps", Category::apps},   {"SystemData", Category::systemData}, {"DevCache", Category::devCache},
        {"Media", Category::media}, {"Documents", Category::documents},   {"Other", Category::other}};
    for (const auto& [raw, category] : categories)
        rows.push_back({.path = "/r/" + raw, .allocSize = 7, .category = raw, .modifiedAt = "2024-03-05 00:00:00.000"});
    rows.push_back({.path = "/r/none", .allocSize = 1000, .modifiedAt = "2024-03-05 00:00:00.000"});
    rows.push_back({.path = "/r/apps2", .allocSize = 3, .category = "Apps", .modifiedAt = "2024-03-06 00:00:00.000"});
    rows.push_back({.path = "/r/dir", .allocSize = 99, .isDirectory = true, .modifiedAt = "2024-03-06 00:00:00.000"});
    insert(rows);
    const auto b = DateRangeQueries::dateRangeBreakdown(*store, scanId, march, FileDateField::modified, std::nullopt);
    EXPECT_EQ(b.field, FileDateField::modified);
    EXPECT_EQ(b.interval, march);
    EXPECT_EQ(b.inRange.allocSize, 6 * 7 + 1000 + 3);
    EXPECT_EQ(b.inRange.fileCount, 8);
    // Largest first; equal bytes keep the category order.
    EXPECT_EQ(b.inRange.byCategory,
              (std::vector<CategoryRollupRow>{{Category::apps, 10, 2},
                                              {Category::systemData, 7, 1},
                                              {Category::devCache, 7, 1},
                                              {Category::media, 7, 1},
                                              {Category::documents, 7, 1},
                                              {Category::other, 7, 1}}));
    EXPECT_EQ(b.outside, DateRangeSide{});
    EXPECT_EQ(b.undated, DateRangeSide{});
}

TEST_F(DateRangeAggregation, BreakdownByAddedDateCountsOnlyNullAsUndatedAndHonoursTheRoot) {
    insert({{.path = "/r/a/x", .allocSize = 1, .addedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/a/y", .allocSize = 2, .addedAt = "0001-01-01 00:00:00.000"},
            {.path = "/r/a/z", .allocSize = 4},
            {.path = "/r/b/w", .allocSize = 8, .addedAt = "2024-03-02 00:00:00.000"}});
    const auto whole = DateRangeQueries::dateRangeBreakdown(*store, scanId, march, FileDateField::added, std::nullopt);
    EXPECT_EQ(whole.inRange.allocSize, 9);
    EXPECT_EQ(whole.outside.allocSize, 2);
    EXPECT_EQ(whole.undated.allocSize, 4);
    EXPECT_EQ(whole.total(), 15);
    const auto a = DateRangeQueries::dateRangeBreakdown(*store, scanId, march, FileDateField::added, "/r/a/");
    EXPECT_EQ(a.inRange.allocSize, 1);
    EXPECT_EQ(a.totalFileCount(), 3);
}

TEST_F(DateRangeAggregation, DatedFoldersKeepOnlyFoldersThatReceivedBytes) {
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/r", "/s"});
    insert({{.path = "/r/loose", .allocSize = 500, .modifiedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/b/1", .allocSize = 10, .modifiedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/b/2", .allocSize = 20, .modifiedAt = "2023-03-02 00:00:00.000"},
            {.path = "/r/b/3", .allocSize = 40, .modifiedAt = "0001-01-01 00:00:00.000"},
            {.path = "/r/a/deep/1", .allocSize = 10, .modifiedAt = "2024-03-03 00:00:00.000"},
            {.path = "/r/old/1", .allocSize = 90, .modifiedAt = "2020-01-01 00:00:00.000"},
            {.path = "/s/c/1", .allocSize = 30, .modifiedAt = "2024-03-04 00:00:00.000"},
            {.path = "/t/d/1", .allocSize = 30, .modifiedAt = "2024-03-04 00:00:00.000"}});  // outside the roots
    const auto folders =
        DateRangeQueries::datedFolders(*store, scanId, march, FileDateField::modified, std::nullopt, 0, 10);
    EXPECT_EQ(folders, (std::vector<DatedFolderRow>{
                           {"/s/c", 30, 0, 1, 0}, {"/r/a", 10, 0, 1, 0}, {"/r/b", 10, 20, 1, 40}}));
    EXPECT_EQ(DateRangeQueries::datedFolders(*store, scanId, march, FileDateField::modified, std::nullopt, 1, 2).size(),
              2u);
    EXPECT_TRUE(
        DateRangeQueries::datedFolders(*store, scanId, march, FileDateField::modified, std::nullopt, 1, 0).empty());
    // Two levels down only the deep folder has a key.
    EXPECT_EQ(DateRangeQueries::datedFolders(*store, scanId, march, FileDateField::modified, "/r", 2, 10),
              (std::vector<DatedFolderRow>{{"/r/a/deep", 10, 0, 1, 0}}));
    // A root with loose files only.
    insert({{.path = "/u/f", .allocSize = 5, .modifiedAt = "2024-03-04 00:00:00.000"}});
    EXPECT_TRUE(DateRangeQueries::datedFolders(*store, scanId, march, FileDateField::modified, "/u", 1, 10).empty());
}

// The folders that hold the range's files: loose files of a root land in
// the root itself, beside its folders, for the scan's roots, for a root
// asked for, and for the root "/".
TEST_F(DateRangeAggregation, HoldingFoldersCountLooseFilesInTheirRoot) {
    insert({{.path = "/r/loose", .allocSize = 500, .modifiedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/old", .allocSize = 7, .modifiedAt = "2020-01-01 00:00:00.000"},
            {.path = "/r/b/1", .allocSize = 10, .modifiedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/a/deep/1", .allocSize = 20, .modifiedAt = "2024-03-03 00:00:00.000"},
            {.path = "/s/only", .allocSize = 30, .modifiedAt = "2024-03-04 00:00:00.000"},
            {.path = "/top", .allocSize = 3, .modifiedAt = "2024-03-04 00:00:00.000"}});
    const auto folders = [&](const DateInterval& interval, const std::optional<std::string>& root,
                             int depth) {
        return DateRangeQueries::holdingFolders(*store, scanId, interval, FileDateField::modified, root,
                                                depth, 10);
    };
    // No scans row: the whole scan below "/".
    EXPECT_EQ(folders(march, std::nullopt, 1),
              (std::vector<DatedFolderRow>{{"/r", 530, 7, 3, 0}, {"/s", 30, 0, 1, 0}, {"/", 3, 0, 1, 0}}));
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/r", "/s"});
    EXPECT_EQ(folders(march, std::nullopt, 1),
              (std::vector<DatedFolderRow>{
                  {"/r", 500, 7, 1, 0}, {"/s", 30, 0, 1, 0}, {"/r/a", 20, 0, 1, 0}, {"/r/b", 10, 0, 1, 0}}));
    EXPECT_EQ(folders(march, "/r/", 2),
              (std::vector<DatedFolderRow>{
                  {"/r", 500, 7, 1, 0}, {"/r/a/deep", 20, 0, 1, 0}, {"/r/b", 10, 0, 1, 0}}));
    // A root with loose files only is the one folder that received them,
    // unless they lie outside the interval.
    EXPECT_EQ(folders(march, "/s", 1), (std::vector<DatedFolderRow>{{"/s", 30, 0, 1, 0}}));
    EXPECT_TRUE(folders({at("2020-01-01 00:00:00.000"), at("2020-02-01 00:00:00.000")}, "/s", 1).empty());
}

TEST_F(DateRangeAggregation, LargestDatedFilesInsideOrOutsideTheInterval) {
    insert({{.path = "/r/b", .allocSize = 50, .category = "Media", .modifiedAt = "2024-03-02 00:00:00.000"},
            {.path = "/r/a", .allocSize = 50, .category = "Weird", .modifiedAt = "2024-03-03 00:00:00.000"},
            {.path = "/r/c", .allocSize = 10, .modifiedAt = "2024-04-01 00:00:00.000"},
            {.path = "/r/d", .allocSize = 900, .modifiedAt = "0001-01-01 00:00:00.000"},
            {.path = "/q/e", .allocSize = 70, .modifiedAt = "2024-03-09 00:00:00.000"}});
    const auto inside =
        DateRangeQueries::largestDatedFiles(*store, scanId, march, FileDateField::modified, true, std::nullopt, 10);
    EXPECT_EQ(inside, (std::vector<DatedFileRow>{{"/q/e", 70, at("2024-03-09 00:00:00.000"), std::nullopt},
                                                 {"/r/a", 50, at("2024-03-03 00:00:00.000"), std::nullopt},
                                                 {"/r/b", 50, at("2024-03-02 00:00:00.000"), Category::media}}));
    const auto outside =
        DateRangeQueries::largestDatedFiles(*store, scanId, march, FileDateField::modified, false, std::nullopt, 10);
    EXPECT_EQ(outside, (std::vector<DatedFileRow>{{"/r/c", 10, at("2024-04-01 00:00:00.000"), std::nullopt}}));
    EXPECT_EQ(DateRangeQueries::largestDatedFiles(*store, scanId, march, FileDateField::modified, true, "/r", 1),
              (std::vector<DatedFileRow>{{"/r/a", 50, at("2024-03-03 00:00:00.000"), std::nullopt}}));
    EXPECT_TRUE(
        DateRangeQueries::largestDatedFiles(*store, scanId, march, FileDateField::modified, true, std::nullopt, -1)
            .empty());
}

// The one pass that feeds every part gives each part as it is alone, with or
// without a root, for either date.
TEST_F(DateRangeAggregation, OneReportGivesEachPartAsItIsAlone) {
    ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, {"/r", "/s"});
    std::vector<QueryRow> rows;
    const char* folders[] = {"/r/a", "/r/a/deep", "/r/b", "/s/c", "/t/d"};
    const char* dates[] = {"2024-03-02 00:00:00.000", "2024-02-10 00:00:00.000", "2024-03-31 23:59:59.999",
                           "0001-01-01 00:00:00.000", "2024-04-01 00:00:00.000"};
    const char* categories[] = {"Media", "Apps", "Weird", "Other"};
    for (int i = 0; i < 60; ++i) {
        QueryRow row{std::string(folders[i % 5]) + "/f" + std::to_string(i), 10 + (i * 37) % 23};
        if (i % 4 != 3) row.category = categories[i % 4];
        row.modifiedAt = dates[(i / 5) % 5];
        if (i % 3 != 0) row.addedAt = dates[(i / 3) % 5];
        rows.push_back(std::move(row));
    }
    rows.push_back({.path = "/r/a", .allocSize = 4096, .isDirectory = true, .modifiedAt = dates[0]});
    insert(rows);
    const Calendar utc("UTC", 2);
    for (const auto field : {FileDateField::modified, FileDateField::added}) {
        for (const std::optional<std::string>& root :
             {std::optional<std::string>(), std::optional<std::string>("/r")}) {
            auto request = DateRangeReport::Request::of(march, field, root);
            request.breakdown = true;
            request.largest = DateRangeReport::Request::Largest{true, 7};
            request.folders = DateRangeReport::Request::Folders{1, 10};
            request.histogram =
                DateRangeReport::Request::Histogram{DateBucketGranularity::day, &utc, std::nullopt};
            const auto report = DateRangeReport::of(*store, scanId, request);
            const std::string label = std::string(toText(field)) + " below " + root.value_or("every root");
            EXPECT_EQ(report.breakdown,
                      DateRangeQueries::dateRangeBreakdown(*store, scanId, march, field, root))
                << label;
            EXPECT_EQ(report.largest,
                      DateRangeQueries::largestDatedFiles(*store, scanId, march, field, true, root, 7))
                << label;
            EXPECT_EQ(report.folders,
                      DateRangeQueries::datedFolders(*store, scanId, march, field, root, 1, 10))
                << label;
            EXPECT_EQ(report.histogram, DateRangeQueries::dateHistogram(
                                            *store, scanId, field, DateBucketGranularity::day, root, utc))
                << label;
            EXPECT_FALSE(report.largest.empty()) << label;
            EXPECT_FALSE(report.folders.empty()) << label;
            EXPECT_FALSE(report.histogram.empty()) << label;
        }
    }
}

// A histogram asked for the buckets that start inside an interval is the
// whole histogram cut to them: no row whose bucket starts inside is passed
// over, whatever form its date text takes.
TEST_F(DateRangeAggregation, AHistogramCutToItsStartsKeepsEveryRowOfThoseBuckets) {
    const char* dates[] = {"2024-02-28 23:59:59.999", "2024-02-29 00:00:00.000",
                           "2024-03-01 00:00:00.000", "2024-03-03 12:00:00",
                           "2024-03-03T13:00:00",     "2024-03-15 08:00:00.000",
                           "2024-03-31 23:59:59.999", "2024-04-01 00:00:00.000",
                           "2024-04-02T00:00:00",     "2024-04-03 10:00:00.000",
                           "2024-04-30 23:00:00.000", "2024-05-01 00:00:00.000",
                           "1999-01-01 00:00:00.000", "not a date"};
    std::vector<QueryRow> rows;
    int i = 0;
    for (const char* date : dates) {
        rows.push_back({.path = "/r/f" + std::to_string(i), .allocSize = 1 << i, .modifiedAt = date});
        ++i;
    }
    insert(rows);
    const Calendar utc("UTC", 2);
    struct Case {
        DateBucketGranularity granularity;
        const char* start;
        const char* end;
    };
    const std::vector<Case> cases{
        {DateBucketGranularity::day, "2024-03-01 00:00:00.000", "2024-04-01 00:00:00.000"},
        {DateBucketGranularity::day, "2024-03-03 00:00:00.000", "2024-04-02 06:00:00.000"},
        {DateBucketGranularity::week, "2024-02-26 00:00:00.000", "2024-04-01 12:00:00.000"},
        {DateBucketGranularity::month, "2024-03-01 00:00:00.000", "2024-04-15 00:00:00.000"},
        {DateBucketGranularity::month, "2024-03-01 00:00:00.000", "2024-03-01 00:00:00.001"},
    };
    for (const auto& c : cases) {
        const DateInterval starts{at(c.start), at(c.end)};
        auto request = DateRangeReport::Request::of(starts, FileDateField::modified, std::nullopt);
        request.histogram = DateRangeReport::Request::Histogram{c.granularity, &utc, std::nullopt};
        std::vector<DateHistogramBucket> expected;
        for (const auto& bucket : DateRangeReport::of(*store, scanId, request).histogram) {
            if (bucket.start >= starts.start && bucket.start < starts.end) expected.push_back(bucket);
        }
        request.histogram->starts = starts;
        const auto cut = DateRangeReport::of(*store, scanId, request).histogram;
        EXPECT_EQ(cut, expected) << toText(c.granularity) << " from " << c.start << " to " << c.end;
        EXPECT_FALSE(cut.empty()) << c.start;
    }
}

}  // namespace
}  // namespace velmora
