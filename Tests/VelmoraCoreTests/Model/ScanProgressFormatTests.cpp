/*
 * Checks the texts of the scan progress display: time left, elapsed time, rate, counts, sizes and
 * shortened paths. Each function turns a plain value into a finished English text, and the rows
 * sit on the borders where the rounding or the unit changes.
 */
#include <gtest/gtest.h>

#include "Model/ScanProgressFormat.hpp"

namespace velmora {
namespace {

namespace Format = ScanProgressFormat;

struct SecondsCase {
    // Holds seconds for the time tests, but items a second in the rate test.
    double seconds;
    const char* text;
};

// Under an hour the time rounds to the nearest minute: 89 s gives 1 and 90 s gives 2. Since 3570 s
// is 59.5 min, it already reads "1 h". Above an hour, minutes drop to a multiple of five: 239 min
// becomes 3 h 55 min.
TEST(ScanProgressFormat, TimeLeftTexts) {
    const SecondsCase cases[] = {
        {0, "Less than a minute left"}, {44.9, "Less than a minute left"},
        {45, "About 1 min left"},       {89, "About 1 min left"},
        {90, "About 2 min left"},       {59 * 60, "About 59 min left"},
        {3570, "About 1 h left"},       {67 * 60, "About 1 h 5 min left"},
        {124 * 60, "About 2 h left"},   {(3 * 60 + 59) * 60, "About 3 h 55 min left"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::timeLeft(c.seconds), c.text) << c.seconds;
}

// Tenths are shown up to about ten seconds, without a trailing ".0": 2.96 gives "3 s". From an
// hour on the seconds are dropped, so 3659 s reads "1 h".
TEST(ScanProgressFormat, DurationTexts) {
    const SecondsCase cases[] = {
        {0, "under 0.1 s"},    {0.04, "under 0.1 s"}, {0.05, "0.1 s"},     {2.5, "2.5 s"},
        {2.96, "3 s"},         {9.44, "9.4 s"},       {9.94, "10 s"},      {9.96, "10 s"},
        {9.5, "10 s"},         {42.4, "42 s"},        {59.6, "1 min"},     {125, "2 min 5 s"},
        {3599, "59 min 59 s"}, {3659, "1 h"},         {3660, "1 h 1 min"}, {7322, "2 h 2 min"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::duration(c.seconds), c.text) << c.seconds;
}

// Negative and infinite rates read as 0, while a small positive one such as 0.3 shows 1, so a slow
// scan does not look stopped. Thousands are cut to hundreds: 2549 gives 2,500.
TEST(ScanProgressFormat, RateTexts) {
    const SecondsCase cases[] = {
        {0, "0 a second"},   {-3, "0 a second"},       {1.0 / 0.0, "0 a second"}, {0.3, "1 a second"},
        {5.5, "5 a second"}, {1234, "1,200 a second"}, {2549, "2,500 a second"},  {99.6, "100 a second"},
    };
    for (const auto& c : cases) EXPECT_EQ(Format::rate(c.seconds), c.text) << c.seconds;
}

TEST(ScanProgressFormat, CountsBytesAndPaths) {
    EXPECT_EQ(Format::count(1234567), "1,234,567");
    EXPECT_EQ(Format::count(0), "0");
    // A count before its noun: the singular for one only.
    EXPECT_EQ(Format::counted(1, "{} file", "{} files"), "1 file");
    EXPECT_EQ(Format::counted(0, "{} file", "{} files"), "0 files");
    EXPECT_EQ(Format::counted(1234567, "{} file", "{} files"), "1,234,567 files");
    EXPECT_EQ(Format::bytes(999), "999 B");
    // Rounding up must also move to the next unit: not "1000 KB".
    EXPECT_EQ(Format::bytes(999999), "1.00 MB");
    EXPECT_EQ(Format::path("/home/a", "/home/a"), "~");
    EXPECT_EQ(Format::path("/home/a/Music", "/home/a"), "~/Music");
    // A shared prefix is not enough: the home folder must be followed by "/" or the end.
    EXPECT_EQ(Format::path("/home/ab", "/home/a"), "/home/ab");
    EXPECT_EQ(Format::path("/srv", "/home/a"), "/srv");
}

}  // namespace
}  // namespace velmora
