/*
 * Checks the two helpers between the query result and the visible list: a set of ticked paths that
 * is matched against the current rows, and the arithmetic for showing a long list in steps.
 */
#include <gtest/gtest.h>

#include "LargeFiles/LargeFilesPaging.hpp"
#include "LargeFiles/LargeFilesSelection.hpp"

namespace velmora {
namespace {

// Sizes fall from 1000 by one per row, so the rows are already largest first.
std::vector<LargeFileRow> rowsOf(int count) {
    std::vector<LargeFileRow> rows;
    for (int i = 0; i < count; ++i) rows.push_back({"/r" + std::to_string(i), 1000 - i});
    return rows;
}

TEST(LargeFilesSelection, TicksSummaryPicksAndKeep) {
    LargeFilesSelection selection;
    EXPECT_TRUE(selection.isEmpty());
    selection.toggle("/a");
    selection.toggle("/a");
    EXPECT_EQ(selection, LargeFilesSelection());

    const std::vector<LargeFileRow> rows{{"/a", 700}, {"/b", 300}, {"/c", 100}};
    selection.toggle("/c");
    selection.toggle("/a");
    selection.toggle("/gone");
    EXPECT_TRUE(selection.contains("/a"));
    // /gone is ticked but has no row, so it is not counted: 700 + 100 = 800 in 2 rows.
    EXPECT_EQ(selection.summary(rows), (LargeFilesSelection::Summary{2, 800}));
    // Picks follow the order of the rows, not of the ticks; /c was ticked first.
    EXPECT_EQ(selection.picks(rows), (std::vector<LargeFilesSelection::Pick>{{"/a", 700}, {"/c", 100}}));

    // Removes ticks that have no row. A second call changes nothing.
    selection.keep(rows);
    EXPECT_FALSE(selection.contains("/gone"));
    EXPECT_EQ(selection.paths().size(), 2u);
    selection.keep(rows);
    EXPECT_EQ(selection.paths().size(), 2u);

    const std::vector<LargeFileRow> one{{"/a", 700}};
    EXPECT_EQ(selection.summary(one), (LargeFilesSelection::Summary{1, 700}));
    EXPECT_EQ(selection.picks(one).size(), 1u);

    selection.keep({});
    EXPECT_TRUE(selection.isEmpty());
    selection.toggle("/b");
    selection.clear();
    EXPECT_TRUE(selection.isEmpty());
}

TEST(LargeFilesPaging, VisibleHiddenAndNext) {
    const auto rows = rowsOf(120);
    EXPECT_TRUE(LargeFilesPaging::visible(rows, 0).empty());
    EXPECT_TRUE(LargeFilesPaging::visible(rows, -5).empty());
    EXPECT_EQ(LargeFilesPaging::visible(rows, 150).size(), 120u);
    const auto shown = LargeFilesPaging::visible(rows, 100);
    EXPECT_EQ(shown.size(), 100u);
    // The rows have to outlive the view.
    EXPECT_EQ(shown.data(), rows.data());  // a view, not a copy
    EXPECT_EQ(LargeFilesPaging::hidden(rows, 100), 20);
    EXPECT_EQ(LargeFilesPaging::hidden(rows, 150), 0);
    // A negative count is treated as zero, so all 120 rows are hidden.
    EXPECT_EQ(LargeFilesPaging::hidden(rows, -5), 120);
    // A step adds 100 rows but stops at the total: 130 here, 200 below.
    EXPECT_EQ(LargeFilesPaging::next(100, 130), 130);
    EXPECT_EQ(LargeFilesPaging::next(100, 500), 200);
    EXPECT_EQ(LargeFilesPaging::keep, 500);
}

}  // namespace
}  // namespace velmora
