// The compact byte figure of the disk-watch texts.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Model/ByteUnits.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora {
namespace {

// Figures below ten keep one decimal, larger ones none. The unit is chosen after rounding: 999,499
// gives "999 KB" but 999,500 gives "1 MB", never "1000 KB". PB is the last unit, so it may run
// past 999. The smallest int64 has no positive counterpart in its type, so its sign cannot simply
// be flipped.
TEST(ShortBytesTests, writesCompactDecimalFigures) {
    const std::pair<std::int64_t, std::string> cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {1'000, "1 KB"},
        {1'500, "1.5 KB"},
        {9'940, "9.9 KB"},
        {9'960, "10 KB"},
        {12'345, "12 KB"},
        {999'499, "999 KB"},
        {999'500, "1 MB"},
        {999'600, "1 MB"},
        {12'345'678, "12 MB"},
        {-2'500'000, "-2.5 MB"},
        {2'000'000'000'000'000'000, "2000 PB"},
        {2'000'000'000, "2 GB"},
        {1'250'000'000'000, "1.3 TB"},
        {-999, "-999 B"},
        {-1'500, "-1.5 KB"},
        {std::numeric_limits<std::int64_t>::max(), "9223 PB"},
        {std::numeric_limits<std::int64_t>::min(), "-9223 PB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(GrowthExplainer::shortBytes(bytes), text) << bytes;
}

TEST(ShortBytesTests, usesTheDisplayLocalesDecimalSeparator) {
    // The display locale is shared by the whole process, so it is put back below; a failed EXPECT
    // does not end the test and skip that.
    const auto previous = ByteUnits::displayLocale();
    ByteUnits::setDisplayLocale("de_DE");
    EXPECT_EQ(GrowthExplainer::shortBytes(1'500), "1,5 KB");
    EXPECT_EQ(GrowthExplainer::shortBytes(12'345), "12 KB");
    ByteUnits::setDisplayLocale(previous);
}

}  // namespace
}  // namespace velmora
