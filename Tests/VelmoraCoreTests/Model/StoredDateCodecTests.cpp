/*
 * Pins how a date becomes a fixed 23-character text and how stored text becomes a date or epoch
 * seconds again. The text must sort as a string in the order of the dates, so the limits of the
 * range get their own cases: year 1, the start of 1583 and the end of 9999. Reading is tried on
 * full-length text, which has a fast path, and on the other forms that go to the general reading.
 * The day arithmetic underneath is compared with a calendar counted day by day.
 */
#include <gtest/gtest.h>

#include "Model/StoredDateCodec.hpp"

namespace velmora {
namespace {

using namespace std::chrono;

Date fromMillis(long long ms) { return Date{milliseconds{ms}}; }
Date fromMicros(long long us) { return Date{microseconds{us}}; }

// The second argument of dateFromUnix counts nanoseconds forward from the second, so (-1,
// 500000000) is half a second before 1970. Rounding may carry: 999600000 ns becomes 1000 ms, which
// must show as second 21.000 and not as 20.1000.
TEST(StoredDateCodec, TextCases) {
    const std::vector<std::pair<Date, std::string>> cases{
        {dateFromUnix(0, 0), "1970-01-01 00:00:00.000"},
        {fromMicros(1'709'208'000'250'000), "2024-02-29 12:00:00.250"},
        // A half millisecond goes to the later millisecond, on both sides of 1970.
        {fromMicros(62'500), "1970-01-01 00:00:00.063"},
        {fromMicros(-62'500), "1969-12-31 23:59:59.938"},
        {dateFromUnix(1700000000, 123456789), "2023-11-14 22:13:20.123"},
        {dateFromUnix(1700000000, 999600000), "2023-11-14 22:13:21.000"},
        {dateFromUnix(-1, 500000000), "1969-12-31 23:59:59.500"},
        // First millisecond of 1583, the one before it, the last of 9999.
        {fromMillis(-12'212'553'600'000), "1583-01-01 00:00:00.000"},
        {fromMillis(-12'212'553'600'001), "1582-12-31 23:59:59.999"},
        {fromMillis(253'402'300'799'999), "9999-12-31 23:59:59.999"},
        // From the year 10000 on every date keeps the form and sorts last.
        {fromMillis(253'402'300'800'000), "9999-12-31 23:59:59.999"},
        {fromMicros(std::numeric_limits<long long>::max()), "9999-12-31 23:59:59.999"},
        // The distant past, and anything earlier, is the first day of year 1.
        {distantPast(), "0001-01-01 00:00:00.000"},
        {distantPast() - hours{24 * 400}, "0001-01-01 00:00:00.000"},
        {fromMicros(std::numeric_limits<long long>::min()), "0001-01-01 00:00:00.000"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(StoredDateCodec::text(date), text) << text;
        // Written in place: the 23 characters and not one more.
        std::string buffer(StoredDateCodec::textLength + 2, '#');
        // write fills the caller's memory and adds no terminator. The two trailing # are guards: a
        // terminating zero or a 24th character would overwrite the first one.
        StoredDateCodec::write(date, buffer.data());
        EXPECT_EQ(buffer, text + "##") << text;
    }
}

TEST(StoredDateCodec, DistantPastTextSortsBeforeEveryFastPathText) {
    EXPECT_EQ(StoredDateCodec::distantPastText(), "0001-01-01 00:00:00.000");
    // Equal addresses show that both calls return a reference to one and the same string.
    EXPECT_EQ(&StoredDateCodec::distantPastText(), &StoredDateCodec::distantPastText());
    EXPECT_LT(StoredDateCodec::distantPastText(), StoredDateCodec::text(fromMillis(-12'212'553'600'000)));
    EXPECT_EQ(StoredDateCodec::date(StoredDateCodec::distantPastText()), distantPast());
    // 719'162 days lie between 0001-01-01 and 1970-01-01, and 719'162 * 86'400 = 62'135'596'800.
    EXPECT_EQ(StoredDateCodec::epochSeconds(StoredDateCodec::distantPastText()), -62'135'596'800.0);
}

TEST(StoredDateCodec, EpochSecondsCases) {
    struct Case {
        std::string text;
        std::optional<double> seconds;
    };
    // Missing parts read as zero: 22:13 without seconds is 1'699'999'980, 20 seconds before
    // 22:13:20 at 1'700'000'000. The quarter seconds are exact in binary, so the doubles can be
    // compared for equality.
    const std::vector<Case> cases{
        {"2024-02-29 12:00:00", 1'709'208'000.0},
        {"2024-02-29T12:00:00.250", 1'709'208'000.25},
        {"2024-02-29 12:00:00.250", 1'709'208'000.25},
        // A comma before the milliseconds leaves the fast path; the general
        // reading does not know it either.
        {"2024-02-29 12:00:00,250", std::nullopt},
        // The fast path counts a day past the month's end on.
        {"2023-02-31 00:00:00", *StoredDateCodec::epochSeconds("2023-03-03 00:00:00")},
        {"2023-01-01 25:61:61", 1'672'531'200.0 + 25 * 3600 + 61 * 60 + 61},
        // 1582 and month 13 go to the general reading.
        {"1582-06-01 00:00:00.000", -12'231'043'200.0},
        {"2023-13-01 00:00:00", std::nullopt},
        // Other lengths go to the general reading.
        {"2023-11-14", 1'699'920'000.0},
        {"2023-11-14 22:13", 1'699'999'980.0},
        {"", std::nullopt},
        {"yesterday", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(StoredDateCodec::epochSeconds(c.text), c.seconds) << c.text;
    // A null pointer gives no value even when the length passed with it is that of a full text.
    EXPECT_EQ(StoredDateCodec::epochSeconds(nullptr, 23), std::nullopt);
}

TEST(StoredDateCodec, EveryWrittenTextReadsBack) {
    // The values include both sides of 1970, the last millisecond of 1582, the last one of 9999,
    // the distant past, and a moment in the year 702.
    for (const long long ms : {0LL, 1'709'208'000'250LL, -1LL, -12'212'553'600'001LL, 253'402'300'799'999LL,
                               -62'135'596'800'000LL, -40'000'000'000'000LL}) {
        const auto text = StoredDateCodec::text(fromMillis(ms));
        const auto seconds = StoredDateCodec::epochSeconds(text);
        ASSERT_TRUE(seconds) << text;
        // Near the end of 9999 neighbouring doubles lie about 0.00003 apart, so there this
        // tolerance accepts nothing but the very same double.
        EXPECT_NEAR(*seconds, ms / 1000.0, 1e-6) << text;
        EXPECT_EQ(StoredDateCodec::date(text), fromMillis(ms)) << text;
    }
}

TEST(StoredDateCodec, CivilDaysAreInverseForEveryDayOfYears1To9999) {
    EXPECT_EQ(StoredDateCodec::daysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(StoredDateCodec::civilFromDays(-1), (StoredDateCodec::CivilDay{1969, 12, 31}));
    // From here on the expected number grows by one per calendar day, independent of the codec's
    // arithmetic, so a skipped or doubled day shows at once.
    std::int64_t expected = StoredDateCodec::daysFromCivil(1, 1, 1);
    EXPECT_EQ(expected, -719'162);
    // 1900 is divisible by 100 but not by 400 and has 365 days; 2000 has 366.
    const auto isLeap = [](std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    constexpr int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (std::int64_t year = 1; year <= 9999; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int days = monthDays[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
            for (int day = 1; day <= days; ++day) {
                const auto n = StoredDateCodec::daysFromCivil(year, month, day);
                // FAIL leaves the test at the first wrong day; an EXPECT would go on through more
                // than three million days.
                if (n != expected) FAIL() << year << "-" << month << "-" << day;
                if (StoredDateCodec::civilFromDays(n) != StoredDateCodec::CivilDay{year, month, day})
                    FAIL() << year << "-" << month << "-" << day;
                ++expected;
            }
        }
    }
    EXPECT_EQ(expected, StoredDateCodec::daysFromCivil(10000, 1, 1));
}

TEST(StoredDateCodec, GeneralReadingTakesTheShorterForms) {
    EXPECT_EQ(StoredDateCodec::date("2023-11-14 22:13:20.123"), dateFromUnix(1700000000, 123000000));
    EXPECT_EQ(StoredDateCodec::date("2023-11-14T22:13:20"), dateFromUnix(1700000000, 0));
    EXPECT_EQ(StoredDateCodec::date("2023-11-14 22:13"), dateFromUnix(1700000000 - 20, 0));
    EXPECT_EQ(StoredDateCodec::date("1970-01-01"), dateFromUnix(0, 0));
    // The calendar is checked here: 2023-02-30 is refused, while epochSeconds counts the
    // full-length 2023-02-31 on to 3 March. A dot needs digits after it, and digits alone.
    for (const auto* bad : {"", "2023-13-01", "2023-02-30", "2023-11-14 25:00", "2023-11-14 22:13:20.",
                            "yesterday", "2023-11-14 22:13:20.12x"}) {
        EXPECT_FALSE(StoredDateCodec::date(bad)) << bad;
    }
}

}  // namespace
}  // namespace velmora
