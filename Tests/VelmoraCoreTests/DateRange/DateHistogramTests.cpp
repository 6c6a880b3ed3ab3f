// The date histogram over hand-written records.
#include <gtest/gtest.h>

#include "../Query/QueryFixture.hpp"
#include "DateRange/CategorySlotSQL.hpp"
#include "DateRange/DateRangeQueries.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {
namespace {

using test::addedFile;
using test::at;
using test::QueryRow;

const DateInterval june{at("2024-06-01 00:00:00.000"), at("2024-07-01 00:00:00.000")};

class DateHistogram : public test::QueryFixture {};

// Both sides are compared as SQL text, so even a different spacing fails. If one mapping changed
// alone, the same slot number would stand for different categories in the histogram and in the
// folder rollups.
TEST_F(DateHistogram, CategorySlotsMatchTheFolderRollups) {
    EXPECT_EQ(std::string(VELMORA_CATEGORY_SLOT_SQL), categoryIndexSQL());
}

// The distant past stands for "no date" in the modified column. If it were counted as a date, the
// histogram would gain a second, very early bucket with the 4 bytes of /m/x.
TEST_F(DateHistogram, ModifiedAtTheDistantPastIsUndated) {
    QueryRow undated{"/m/x", 4};
    undated.modifiedAt = StoredDateCodec::distantPastText();
    QueryRow dated{"/m/y", 8};
    dated.modifiedAt = "2024-06-10 00:00:00.000";
    insert({undated, dated});
    const auto histogram = DateRangeQueries::dateHistogram(*store, scanId, FileDateField::modified,
                                                           DateBucketGranularity::month, std::nullopt,
                                                           Calendar("UTC", 2));
    ASSERT_EQ(histogram.size(), 1u);
    EXPECT_EQ(histogram[0].allocSize, 8);
    const auto largest = DateRangeQueries::largestDatedFiles(*store, scanId, june, FileDateField::modified, false,
                                                             std::nullopt, 10);
    EXPECT_TRUE(largest.empty());
}

// The sizes are powers of two, so each sum tells exactly which files are in a bucket: 11 is 1 + 2
// + 8, the files a, b and d.
TEST_F(DateHistogram, HistogramBucketsFollowTheCalendar) {
    insert({
        // Berlin's 23-hour day: 00:30 local is 23:30 UTC the day before.
        addedFile("/h/a", 1, "2024-03-30 23:30:00.000"),
        addedFile("/h/b", 2, "2024-03-31 21:59:59.999"),  // 23:59:59.999 local, same day
        addedFile("/h/c", 4, "2024-03-31 22:00:00.000"),  // 1 April
        addedFile("/h/d", 8, "2024-03-31 00:00:00.000"),  // between two other files of the same day
        // Berlin's 25-hour day.
        addedFile("/h/e", 16, "2024-10-26 22:30:00.000"),
        addedFile("/h/f", 32, "2024-10-27 22:59:59.000"),
        addedFile("/h/g", 64, "2024-10-27 23:00:00.000"),
        addedFile("/h/none", 128, std::nullopt),
    });
    const auto days = DateRangeQueries::dateHistogram(*store, scanId, FileDateField::added,
                                                      DateBucketGranularity::day, std::nullopt,
                                                      Calendar("Europe/Berlin", 2));
    // Bucket starts are Berlin midnights written in UTC: 23:00 the day before in winter time,
    // 22:00 in summer time. The autumn day runs from 22:00 to 23:00 UTC a day later, so it takes e
    // and f (16 + 32 = 48) and leaves g for the next. Days without files get no bucket, and the
    // 128 bytes of the undated file are in none.
    EXPECT_EQ(days, (std::vector<DateHistogramBucket>{
                        {at("2024-03-30 23:00:00.000"), 11, 3},
                        {at("2024-03-31 22:00:00.000"), 4, 1},
                        {at("2024-10-26 22:00:00.000"), 48, 2},
                        {at("2024-10-27 23:00:00.000"), 64, 1},
                    }));

    // Sunday 9 and Monday 10 June 2024: one week that begins on Sunday, two
    // weeks that begin on Monday.
    insert({addedFile("/w/sun", 1, "2024-06-09 12:00:00.000"),
            addedFile("/w/mon", 2, "2024-06-10 12:00:00.000")});
    // The root /w keeps out the /h files, which are still in the store. The calendar's second
    // argument is the first weekday: 1 for Sunday, 2 for Monday.
    const auto sundayWeeks = DateRangeQueries::dateHistogram(*store, scanId, FileDateField::added,
                                                             DateBucketGranularity::week, "/w", Calendar("UTC", 1));
    EXPECT_EQ(sundayWeeks, (std::vector<DateHistogramBucket>{{at("2024-06-09 00:00:00.000"), 3, 2}}));
    const auto mondayWeeks = DateRangeQueries::dateHistogram(*store, scanId, FileDateField::added,
                                                             DateBucketGranularity::week, "/w", Calendar("UTC", 2));
    // With Monday first, Sunday 9 June closes the week that began on 3 June, so the two files
    // part.
    EXPECT_EQ(mondayWeeks, (std::vector<DateHistogramBucket>{{at("2024-06-03 00:00:00.000"), 1, 1},
                                                             {at("2024-06-10 00:00:00.000"), 2, 1}}));
}

}  // namespace
}  // namespace velmora
