/*
 * Checks the conversion between Date and the text in which dates are stored, in both directions.
 * Writing gives UTC with three decimals; reading also takes shorter forms and answers malformed
 * text with an empty optional. The last test chains both directions, so it catches a disagreement
 * between them.
 */
#include <gtest/gtest.h>

#include "Query/StoredDateCodec.hpp"

namespace velmora {
namespace {

using namespace std::chrono;

TEST(StoredDateCodec, TextIsUtcWithMillisecondsRounded) {
    // Rounding goes to the nearest millisecond and carries: 20.9996 s becomes 21.000, not 20.999.
    const std::vector<std::pair<Date, std::string>> cases{
        {dateFromUnix(0, 0), "1970-01-01 00:00:00.000"},
        {dateFromUnix(1700000000, 123456789), "2023-11-14 22:13:20.123"},
        {dateFromUnix(1700000000, 999600000), "2023-11-14 22:13:21.000"},
        {dateFromUnix(-1, 500000000), "1969-12-31 23:59:59.500"},
        {distantPast(), "0001-01-01 00:00:00.000"},
    };
    for (const auto& [date, text] : cases) EXPECT_EQ(StoredDateCodec::text(date), text);
}

TEST(StoredDateCodec, ReadsTheStoredFormAndItsShorterForms) {
    EXPECT_EQ(StoredDateCodec::date("2023-11-14 22:13:20.123"), dateFromUnix(1700000000, 123000000));
    EXPECT_EQ(StoredDateCodec::date("2023-11-14T22:13:20"), dateFromUnix(1700000000, 0));
    // Missing seconds read as zero, hence 20 less than 22:13:20.
    EXPECT_EQ(StoredDateCodec::date("2023-11-14 22:13"), dateFromUnix(1700000000 - 20, 0));
    EXPECT_EQ(StoredDateCodec::date("1970-01-01"), dateFromUnix(0, 0));
    EXPECT_EQ(StoredDateCodec::date("0001-01-01 00:00:00.000"), distantPast());
    for (const auto* bad : {"", "2023-13-01", "2023-02-30", "2023-11-14 25:00", "2023-11-14 22:13:20.",
                            "yesterday", "2023-11-14 22:13:20.12x"}) {
        EXPECT_FALSE(StoredDateCodec::date(bad)) << bad;
    }
}

TEST(StoredDateCodec, RoundTripKeepsMilliseconds) {
    const Date date = dateFromUnix(1234567890, 987654321);
    const auto back = StoredDateCodec::date(StoredDateCodec::text(date));
    ASSERT_TRUE(back);
    // 987,654,321 ns comes back as 988 ms; cutting the digits off would give 987.
    EXPECT_EQ(*back, round<milliseconds>(date));
}

}  // namespace
}  // namespace velmora
