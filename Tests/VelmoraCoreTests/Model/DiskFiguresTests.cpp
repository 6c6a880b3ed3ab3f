// The one rule of a disk's figures: df's used, free and Use%.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Model/DiskFigures.hpp"

using velmora::DiskFigures;

// df's Use% is 100 × used ÷ (used + available) rounded up to a whole
// percent; with neither it prints "-", which the figures read as 0.
TEST(DiskFigures, UsedPercentRoundsUpAsDfDoes) {
    constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
    const struct {
        std::int64_t used, available;
        int percent;
    } cases[] = {
        {0, 0, 0},       {0, 1, 0},           {1, 999'999, 1},   {600, 400, 60},      {601, 399, 61},
        {994, 6, 100},   {995, 5, 100},       {1, 0, 100},       {128, 260, 33},      {11, 989, 2},
        {-5, 100, 0},    {100, -5, 100},
        // Past 184 PB a hundred times used no longer fits 64 bits.
        {max / 2, max / 2, 50},              {max / 4 * 3, max / 4, 75}, {max, 0, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiskFigures::usedPercentOf(c.used, c.available), c.percent) << c.used << " " << c.available;
}

// Figures a reader should never give still make one consistent set: nothing
// above the total, free within what used leaves, no negative reserve; and
// without a used figure there are no figures at all.
TEST(DiskFigures, OddFiguresStayWithinTheTotal) {
    const struct {
        const char* name;
        std::int64_t total, available;
        std::optional<std::int64_t> used;
        std::optional<DiskFigures> figures;
    } rows[] = {
        {"no total", 0, 10, 5, DiskFigures{}},
        {"no total and no used figure", 0, 10, std::nullopt, DiskFigures{}},
        {"no used figure", 100, 40, std::nullopt, std::nullopt},
        {"a reserve", 1000, 260, 128, DiskFigures{1000, 128, 260, 612, 33, 0.33}},
        {"used and available above the total", 100, 60, 70, DiskFigures{100, 70, 30, 0, 70, 0.7}},
        {"negative available", 100, -5, 100, DiskFigures{100, 100, 0, 0, 100, 1}},
        {"used above the total", 100, 0, 120, DiskFigures{100, 100, 0, 0, 100, 1}},
        {"nothing used nor available", 1000, 0, 0, DiskFigures{1000, 0, 0, 1000, 0, 0}},
    };
    for (const auto& row : rows) EXPECT_EQ(DiskFigures::make(row.total, row.available, row.used), row.figures) << row.name;
}
