/*
 * Checks how byte counts become text: scaling by 1000, choosing the decimals, then writing the
 * number in a locale. The number of decimals feeds back into scaling, because a value that would
 * round to 1000 moves on to the next unit. The display locale is shared by the whole process, so a
 * test that sets it holds a guard that resets it. Forced English overrides that locale for a
 * scope, and the C library's own numeric locale must have no effect.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"

using velmora::ByteUnits;
using velmora::L10n;

namespace {

// Restores the display locale after a test that changes it.
struct DisplayLocaleGuard {
    ~DisplayLocaleGuard() { ByteUnits::setDisplayLocale(std::nullopt); }
};

}  // namespace

TEST(ByteUnits, FormatTable) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 B"},
        {999, "999 B"},
        {-999, "-999 B"},
        {1000, "1.00 KB"},
        {1023, "1.02 KB"},
        {1536, "1.54 KB"},
        {99994, "99.99 KB"},
        {999949, "999.9 KB"},
        {999950, "1.00 MB"},
        {123456789, "123.5 MB"},
        {1500000000, "1.50 GB"},
        {999999999999, "1.00 TB"},
        {1000000000000000, "1000.0 TB"},
        {-1500, "-1.50 KB"},
        {-999950, "-1.00 MB"},
    };
    // The rounded figure picks the unit: 999949 is 999.949 KB and shows as 999.9 KB, but 999950
    // would round to 1000.0 KB and so becomes 1.00 MB. TB is the largest unit here, which is why
    // 10^15 bytes read 1000.0 TB.
    for (const auto& c : cases) EXPECT_EQ(ByteUnits::format(c.bytes, " "), c.text) << c.bytes;
}

TEST(ByteUnits, SeparatorGoesBetweenNumberAndUnit) {
    EXPECT_EQ(ByteUnits::format(1536, ""), "1.54KB");
    EXPECT_EQ(ByteUnits::format(12, "\u00a0"), "12\u00a0B");
}

TEST(ByteUnits, StandardFractionDigits) {
    // Magnitudes below 100 get two decimals and those from 100 up get one. The sign plays no part.
    EXPECT_EQ(ByteUnits::standardFractionDigits(99.99), 2);
    EXPECT_EQ(ByteUnits::standardFractionDigits(100), 1);
    EXPECT_EQ(ByteUnits::standardFractionDigits(-100), 1);
}

TEST(ByteUnits, DecimalUsesDisplayLocaleUnlessEnglishIsForced) {
    DisplayLocaleGuard guard;
    EXPECT_EQ(ByteUnits::decimal(1.5, 2), "1.50");
    ByteUnits::setDisplayLocale("de_DE");
    EXPECT_EQ(ByteUnits::displayLocale(), "de_DE");
    EXPECT_EQ(ByteUnits::decimal(1.5, 2), "1,50");
    EXPECT_EQ(ByteUnits::format(1536, " "), "1,54 KB");
    // The .25 is an exact tie and goes to the even digit, hence ,2 and not ,3.
    EXPECT_EQ(ByteUnits::decimal(1234567.25, 1), "1234567,2");  // no grouping
    {
        // English holds until the closing brace; the German locale stays set underneath and
        // applies again after it.
        L10n::ForceEnglish english;
        EXPECT_EQ(ByteUnits::decimal(1.5, 2), "1.50");
    }
    EXPECT_EQ(ByteUnits::decimal(1.5, 0), "2");
}

TEST(ByteUnits, DecimalIgnoresTheCLibraryNumericLocale) {
    // The desktop application runs with the environment's C locale set by Qt.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the de_DE.UTF-8 locale is not installed";
    const std::string plain = ByteUnits::decimal(82.79, 2);
    const std::string sized = ByteUnits::format(82790000000);
    // The old locale goes back before the checks, so a failed check cannot leave German numbers to
    // later tests. The name was copied into a string because a later setlocale call may overwrite
    // the text it returned.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(plain, "82.79");
    EXPECT_EQ(sized, "82.79 GB");
}

TEST(ByteUnits, ScaleStopsAtTheMaximumUnit) {
    const auto none = [](double) { return 0; };
    const auto standard = [](double v) { return ByteUnits::standardFractionDigits(v); };
    using S = ByteUnits::Scaled;
    // The digits function decides the carry, not the value returned. With no decimals 999.999 KB
    // would read 1000, so the unit moves to MB, while the value stays the unrounded 0.999999. The
    // next line caps the unit at KB and keeps 999.999.
    EXPECT_EQ(ByteUnits::scale(999999, 2, none), (S{0.999999, 2}));
    EXPECT_EQ(ByteUnits::scale(999999, 1, none), (S{999.999, 1}));
    EXPECT_EQ(ByteUnits::scale(999, 5, standard), (S{999, 0}));
    EXPECT_EQ(ByteUnits::scale(5000, 0, standard), (S{5000, 0}));
    EXPECT_EQ(ByteUnits::scale(1.5e6, 5, standard), (S{1.5, 2}));
    EXPECT_EQ(ByteUnits::scale(2e15, 5, standard), (S{2, 5}));
    EXPECT_EQ(ByteUnits::scale(2e18, 5, standard), (S{2000, 5}));      // never beyond PB
    EXPECT_EQ(ByteUnits::scale(2e15, 4, standard), (S{2000, 4}));      // no carry past the maximum
    const auto carried = ByteUnits::scale(999.99999e12, 5, standard);  // 999.99999 TB rounds to 1000.0
    EXPECT_EQ(carried.unit, 5);
    EXPECT_NEAR(carried.value, 0.99999999, 1e-12);
    EXPECT_EQ(ByteUnits::labels[5], "PB");
}

TEST(ByteUnits, FormatSignedPutsASignBeforeEveryMagnitude) {
    const struct {
        std::int64_t bytes;
        const char* text;
    } cases[] = {
        {0, "+0 B"},
        {999, "+999 B"},
        {-999, "-999 B"},
        {1'536, "+1.54 KB"},
        {-1'536, "-1.54 KB"},
        {2'000'000'000, "+2.00 GB"},
        {-250'000'000, "-250.0 MB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ByteUnits::formatSigned(c.bytes), c.text) << c.bytes;
    // INT64_MIN has no positive counterpart in 64 bits, so plainly negating it would overflow.
    // INT64_MAX is one byte smaller in size and rounds to the same text.
    EXPECT_EQ(ByteUnits::formatSigned(INT64_MIN), "-" + ByteUnits::format(INT64_MAX, " "));
    DisplayLocaleGuard guard;
    ByteUnits::setDisplayLocale("de_DE");
    EXPECT_EQ(ByteUnits::formatSigned(-1'536), "-1,54 KB");
}
