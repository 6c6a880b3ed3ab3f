#include <gtest/gtest.h>

#include <algorithm>

#include "Classification/SystemDataRules.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Query/CategoryRollup.hpp"
#include "Query/StreamingTopPaths.hpp"
#include "Query/TopPathsCollector.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::QueryFixture;
using test::QueryRow;

std::vector<std::int64_t> sizes(const std::vector<CategoryPathRow>& rows) {
    std::vector<std::int64_t> result;
    for (const auto& row : rows) result.push_back(row.allocSize);
    return result;
}

TEST(TopPathsCollector, KeepsTheLargestAndNeverSwapsEqualSizes) {
    TopPathsCollector three(3);
    for (const auto& [path, size] : std::vector<std::pair<std::string, std::int64_t>>{
             {"/e", 5}, {"/c", 9}, {"/b", 9}, {"/d", 4}, {"/a", 9}}) {
        if (three.accepts(size)) three.offer({path, size, false});
    }
    EXPECT_EQ(three.sorted(),
              (std::vector<CategoryPathRow>{{"/a", 9, false}, {"/b", 9, false}, {"/c", 9, false}}));

    TopPathsCollector two(2);
    for (const auto& [path, size] :
         std::vector<std::pair<std::string, std::int64_t>>{{"/x", 7}, {"/first", 3}, {"/second", 3}}) {
        two.offer({path, size, false});
    }
    EXPECT_EQ(two.sorted(), (std::vector<CategoryPathRow>{{"/x", 7, false}, {"/first", 3, false}}));

    TopPathsCollector none(-4);
    EXPECT_EQ(none.limit(), 0);
    EXPECT_FALSE(none.accepts(100));
    none.offer({"/a", 1, false});
    EXPECT_TRUE(none.sorted().empty());
}

// Which of several equally small rows makes way decides the answer when
// sizes tie at the edge: the one in the lowest slot, its slot then taken by
// the newcomer. A stream of many ties, against that rule kept by a pass over
// every slot.
TEST(TopPathsCollector, EvictsTheSmallestInTheLowestSlotOnLongStreamsOfTies) {
    for (const std::int64_t limit : {1, 3, 50}) {
        TopPathsCollector collector(limit);
        std::vector<CategoryPathRow> slots;
        std::uint32_t seed = 12345;
        for (int i = 0; i < 5000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const CategoryPathRow row{"/f" + std::to_string(i), static_cast<std::int64_t>((seed >> 16) % 40),
                                      false};
            if (collector.accepts(row.allocSize)) collector.offer(row);
            if (static_cast<std::int64_t>(slots.size()) < limit) {
                slots.push_back(row);
                continue;
            }
            std::size_t lowest = 0;
            for (std::size_t at = 1; at < slots.size(); ++at) {
                if (slots[at].allocSize < slots[lowest].allocSize) lowest = at;
            }
            if (row.allocSize > slots[lowest].allocSize) slots[lowest] = row;
        }
        EXPECT_EQ(collector.rows(), slots) << "limit " << limit;
    }
}

TEST(SystemDataBuckets, SortOrder) {
    std::vector<SystemDataBucket> sorted(SystemDataBuckets::allCases.begin(),
                                         SystemDataBuckets::allCases.end());
    std::sort(sorted.begin(), sorted.end(), [](auto a, auto b) {
        return SystemDataBuckets::sortOrder(a) < SystemDataBuckets::sortOrder(b);
    });
    EXPECT_EQ(sorted, (std::vector<SystemDataBucket>{
                          SystemDataBucket::timeMachineLocal, SystemDataBucket::iOSDeviceBackups,
                          SystemDataBucket::systemCaches, SystemDataBucket::tempVarFolders,
                          SystemDataBucket::systemLogs, SystemDataBucket::vmSwap, SystemDataBucket::trash,
                          SystemDataBucket::otherSystem}));
}

class CategoryTotals : public QueryFixture {};

TEST_F(CategoryTotals, CachedTotalsAreOrderedByBytesThenStoredText) {
    insert({{"/m/a", 100, "Media"},
            {"/d/a", 100, "DevCache"},
            {"/p/a", 300, "Apps"},
            {"/p/b", 50, "Apps"},
            {"/x/a", 999, "Unknown"},
            {"/y/a", 7}});
    const auto rows = CategoryRollup::categoryRollup(*store, scanId);
    EXPECT_EQ(rows, (std::vector<CategoryRollupRow>{
                        {Category::apps, 350, 2}, {Category::devCache, 100, 1}, {Category::media, 100, 1}}));
    // The first call filled the statistics cache; the second reads it.
    EXPECT_TRUE(ScanSummaryStore::cachedCategoryTotals(*store, scanId).has_value());
    EXPECT_EQ(CategoryRollup::categoryRollup(*store, scanId), rows);
}

TEST_F(CategoryTotals, UncachedTotalsComeFromOneGroupBy) {
    insert({{"/p/a", 300, "Apps"}, {"/p/b", 50, "Apps"}, {"/d", 10, "DevCache", true}, {"/x", 4, "Nope"}});
    const auto rows = store->read([&](SQLiteDatabase& db) {
        std::vector<std::pair<std::string, std::int64_t>> result;
        auto st = db.prepare(CategoryRollup::uncachedSQL);
        st.bind(1, std::string(scanId));
        while (st.step()) result.emplace_back(st.columnText(0), st.columnInt64(1));
        return result;
    });
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::int64_t>>{
                        {"Apps", 350}, {"DevCache", 10}, {"Nope", 4}}));
}

TEST_F(CategoryTotals, EmptyScanGivesNoRows) {
    EXPECT_TRUE(CategoryRollup::categoryRollup(*store, "missing").empty());
    EXPECT_TRUE(StreamingTopPaths::topPaths(*store, "missing", Category::apps, 5).empty());
    EXPECT_TRUE(StreamingTopPaths::systemDataBuckets(*store, "missing").empty());
}

TEST_F(CategoryTotals, PathListsOfCategoryBundleAndBucket) {
    insert({{"/Applications/A.app", 500, "Apps", true, {}, "2024-01-01 00:00:00.000", "com.a"},
            {"/Applications/A.app/bin", 400, "Apps", false, {}, "2024-01-01 00:00:00.000", "com.a"},
            {"/Applications/B.app", 450, "Apps", true, {}, "2024-01-01 00:00:00.000", "com.b"},
            {"/Applications/C.app", 450, "Apps", true, {}, "2024-01-01 00:00:00.000", "com.a.extra"},
            {"/Users/me/Library/Caches/x", 70, "SystemData"},
            {"/Users/me/.Trash/y", 80, "SystemData"},
            {"/Users/me/.Trash/z", 20, "SystemData"},
            {"/Users/me/Library/Caches/not-system", 900, "DevCache"}});
    insert({{"/Applications/A.app", 9999, "Apps", true, {}, "2024-01-01 00:00:00.000", "com.a"}}, "scan-B");

    EXPECT_EQ(StreamingTopPaths::topPaths(*store, scanId, Category::apps, 2),
              (std::vector<CategoryPathRow>{{"/Applications/A.app", 500, true},
                                            {"/Applications/B.app", 450, true}}));
    EXPECT_EQ(StreamingTopPaths::recordsForBundle(*store, scanId, "com.a", 10),
              (std::vector<CategoryPathRow>{{"/Applications/A.app", 500, true},
                                            {"/Applications/A.app/bin", 400, false}}));
    EXPECT_EQ(
        StreamingTopPaths::topSystemDataPaths(*store, scanId, SystemDataBucket::trash, 10),
        (std::vector<CategoryPathRow>{{"/Users/me/.Trash/y", 80, false}, {"/Users/me/.Trash/z", 20, false}}));
    // The category filter applies no bucket test, even for System Data.
    EXPECT_EQ(sizes(StreamingTopPaths::topPaths(*store, scanId, Category::systemData, 10)),
              (std::vector<std::int64_t>{80, 70, 20}));
    EXPECT_TRUE(StreamingTopPaths::topPaths(*store, scanId, Category::apps, 0).empty());

    EXPECT_EQ(StreamingTopPaths::systemDataBuckets(*store, scanId),
              (std::vector<SystemDataBucketRow>{{SystemDataBucket::systemCaches, 70, 1},
                                                {SystemDataBucket::trash, 100, 2}}));
}

// The one-pass System Data read gives what the two reads give, ties at the
// limit's edge included (the earliest rows stay), and only System Data.
TEST_F(CategoryTotals, SystemDataDetailsMatchThePathListAndTheBuckets) {
    insert({{"/Users/me/Library/Caches/x", 70, "SystemData"},
            {"/Users/me/.Trash/y", 80, "SystemData", true},
            {"/private/var/log/b.log", 80, "SystemData"},
            {"/Users/me/.Trash/a", 80, "SystemData"},
            {"/private/var/vm/swapfile0", 20, "SystemData"},
            {"/Users/me/Library/Caches/not-system", 900, "DevCache"}});
    insert({{"/Users/me/.Trash/other-scan", 999, "SystemData"}}, "scan-B");
    const auto buckets = StreamingTopPaths::systemDataBuckets(*store, scanId);
    ASSERT_EQ(buckets.size(), 4u);
    for (const std::int64_t limit : {0, 1, 2, 3, 10}) {
        const auto details = StreamingTopPaths::systemDataDetails(*store, scanId, limit);
        EXPECT_EQ(details.paths, StreamingTopPaths::topPaths(*store, scanId, Category::systemData, limit)) << limit;
        EXPECT_EQ(details.buckets, buckets) << limit;
    }
    EXPECT_EQ(StreamingTopPaths::systemDataDetails(*store, scanId, 2).paths,
              (std::vector<CategoryPathRow>{{"/Users/me/.Trash/y", 80, true}, {"/private/var/log/b.log", 80, false}}));
    EXPECT_EQ(StreamingTopPaths::systemDataDetails(*store, "missing", 5), SystemDataDetails{});
}

class StreamingReads : public QueryFixture {
protected:
    // A clock that moves on by `step` every time it is read.
    static StreamingTopPaths::PathOptions::Clock steppingClock(std::chrono::milliseconds step) {
        auto now = std::make_shared<std::chrono::steady_clock::time_point>();
        return [now, step] { return *now += step; };
    }
};

TEST_F(StreamingReads, ShortReadSendsOnlyTheFinalReport) {
    insertMany("/m", 1000, 10, "Media");
    std::vector<StreamProgress<std::vector<CategoryPathRow>>> reports;
    StreamingTopPaths::PathOptions options;
    options.expected = 2000;
    options.onUpdate = [&](const auto& report) { reports.push_back(report); };
    options.now = steppingClock(std::chrono::seconds(1));
    const auto rows =
        StreamingTopPaths::topPaths(*store, scanId, TopPathsFilter::category(Category::media), 3, options);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].done);
    EXPECT_EQ(reports[0].read, 1000);
    EXPECT_EQ(reports[0].fraction(), 1.0);
    EXPECT_EQ(reports[0].value, rows);
}

TEST_F(StreamingReads, ReportsAreThrottledToTheInterval) {
    insertMany("/m", 5000, 10, "Media");
    for (const auto& [step, expectedReports] : std::vector<std::pair<std::chrono::milliseconds, std::size_t>>{
             {std::chrono::milliseconds(1), 1},
             {std::chrono::milliseconds(60), 3},
             {std::chrono::milliseconds(130), 5}}) {
        std::vector<std::int64_t> reads;
        StreamingTopPaths::PathOptions options;
        options.onUpdate = [&](const auto& report) {
            reads.push_back(report.done ? -report.read : report.read);
        };
        options.now = steppingClock(step);
        StreamingTopPaths::topPaths(*store, scanId, TopPathsFilter::category(Category::media), 3, options);
        EXPECT_EQ(reads.size(), expectedReports) << step.count();
        EXPECT_EQ(reads.back(), -5000) << step.count();
    }
}

TEST_F(StreamingReads, CancelledReadStopsAtTheNextCheckWithAPartialResult) {
    insertMany("/m", 6000, 10, "Media");
    std::stop_source stop;
    std::vector<StreamProgress<std::vector<CategoryPathRow>>> reports;
    StreamingTopPaths::PathOptions options;
    options.stop = stop.get_token();
    options.onUpdate = [&](const auto& report) {
        reports.push_back(report);
        if (report.read == 2048) stop.request_stop();  // while records 2,049 to 3,072 are read
    };
    options.now = steppingClock(std::chrono::seconds(1));
    const auto rows =
        StreamingTopPaths::topPaths(*store, scanId, TopPathsFilter::category(Category::media), 4, options);
    ASSERT_FALSE(reports.empty());
    EXPECT_TRUE(reports.back().done);
    EXPECT_EQ(reports.back().read, 3072);
    EXPECT_EQ(rows.size(), 4u);

    // Cancelled before it starts: the first check ends it.
    std::stop_source early;
    early.request_stop();
    std::int64_t read = 0;
    StreamingTopPaths::BucketOptions bucketOptions;
    bucketOptions.stop = early.get_token();
    bucketOptions.onUpdate = [&](const auto& report) { read = report.read; };
    EXPECT_TRUE(StreamingTopPaths::systemDataBuckets(*store, scanId, bucketOptions).empty());
    insertMany("/Library/Caches", 3000, 1, "SystemData");
    const auto buckets = StreamingTopPaths::systemDataBuckets(*store, scanId, bucketOptions);
    EXPECT_EQ(read, 1024);
    EXPECT_EQ(buckets, (std::vector<SystemDataBucketRow>{{SystemDataBucket::systemCaches, 1024, 1024}}));
}

TEST_F(StreamingReads, CancelledLargeReadReturnsQuickly) {
    insertMany("/m", 20'000, 10, "Media");
    std::stop_source stop;
    StreamingTopPaths::PathOptions options;
    options.stop = stop.get_token();
    std::int64_t finalRead = 0;
    options.onUpdate = [&](const auto& report) {
        if (report.done) finalRead = report.read;
    };
    stop.request_stop();
    const auto rows =
        StreamingTopPaths::topPaths(*store, scanId, TopPathsFilter::category(Category::media), 5, options);
    // One chunk of the 20,000 rows was read before the stop was seen.
    EXPECT_EQ(finalRead, 1024);
    EXPECT_EQ(rows.size(), 5u);
}

TEST(StreamProgress, Fraction) {
    using Progress = StreamProgress<int>;
    EXPECT_EQ((Progress{0, 50, 200, false}.fraction()), 0.25);
    EXPECT_EQ((Progress{0, 250, 200, false}.fraction()), 0.99);
    EXPECT_EQ((Progress{0, 3, 0, true}.fraction()), 1.0);
    EXPECT_EQ((Progress{0, 3, std::nullopt, false}.fraction()), std::nullopt);
    EXPECT_EQ((Progress{0, 3, -5, false}.fraction()), std::nullopt);
}

TEST_F(StreamingReads, FailedReadIsReadFailedWithoutFinalReport) {
    store->write([](SQLiteDatabase& db) { db.execute("DROP TABLE scan_records"); });
    bool reported = false;
    StreamingTopPaths::PathOptions options;
    options.onUpdate = [&](const auto&) { reported = true; };
    try {
        StreamingTopPaths::topPaths(*store, scanId, TopPathsFilter::category(Category::media), 3, options);
        FAIL();
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::readFailed);
        EXPECT_TRUE(std::string(error.what()).starts_with("Index read failed: "));
    }
    EXPECT_FALSE(reported);
    EXPECT_THROW(CategoryRollup::categoryRollup(*store, scanId), IndexStoreError);
}

}  // namespace
}  // namespace velmora
