/*
 * Checks TreemapLayout::squarify, which divides a rectangle among weights and returns one
 * rectangle per weight, in input order. Small cases compare exact positions, while larger random
 * ones check the properties of a tiling: areas in proportion, nothing outside the bounds, full
 * coverage and no overlap. Weights that are zero, negative or not finite take no part but keep
 * their place in the result as empty rectangles, so callers can match results to items by index.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "StorageMap/TreemapLayout.hpp"

using velmora::TreemapLayout;
using velmora::TreemapRect;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

void expectRects(const std::vector<TreemapRect>& actual, const std::vector<TreemapRect>& expected) {
    // Stops here on a length mismatch, as the loop indexes both vectors.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "item " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "item " << i;
        EXPECT_NEAR(actual[i].width, expected[i].width, 1e-9) << "item " << i;
        EXPECT_NEAR(actual[i].height, expected[i].height, 1e-9) << "item " << i;
    }
}

}  // namespace

TEST(TreemapLayout, ExamplesAreLaidOutAsSquarifiedRows) {
    // Placement goes from the largest weight down, but results keep the input order: for {1, 3}
    // the 3 takes x from 0 to 3 and the 1 follows at x = 3, although it is listed first.
    const struct {
        std::vector<double> weights;
        TreemapRect bounds;
        // In the seven-weight case the weights add up to 24, the area of 6 by 4. Both 6s fill a
        // column 12 / 4 = 3 wide. The 4 and the 3 share a row 7 / 3 high across the remaining
        // width of 3, giving widths 12 / 7 and 9 / 7. Adding the 2 would make that row 3 high and
        // the 2 only 2 / 3 wide, so a new row starts instead.
        std::vector<TreemapRect> expected;
    } cases[] = {
        {{0, -1, 5, kNaN}, {0, 0, 10, 10}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 0, 0}}},
        {{7}, {3, 4, 5, 6}, {{3, 4, 5, 6}}},
        {{1, 3}, {0, 0, 4, 1}, {{3, 0, 1, 1}, {0, 0, 3, 1}}},
        {{1, 1}, {0, 0, 2, 1}, {{0, 0, 1, 1}, {1, 0, 1, 1}}},
        {{2, 2, 2, 2}, {0, 0, 4, 4}, {{0, 0, 2, 2}, {0, 2, 2, 2}, {2, 0, 2, 2}, {2, 2, 2, 2}}},
        {{6, 6, 4, 3, 2, 2, 1},
         {0, 0, 6, 4},
         {{0, 0, 3, 2},
          {0, 2, 3, 2},
          {3, 0, 12.0 / 7, 7.0 / 3},
          {33.0 / 7, 0, 9.0 / 7, 7.0 / 3},
          {3, 7.0 / 3, 1.2, 5.0 / 3},
          {4.2, 7.0 / 3, 1.2, 5.0 / 3},
          {5.4, 7.0 / 3, 0.6, 5.0 / 3}}},
        // Negative sizes are laid out in standard form.
        {{1, 1}, {2, 1, -2, -1}, {{0, 0, 1, 1}, {1, 0, 1, 1}}},
    };
    for (const auto& c : cases) expectRects(TreemapLayout::squarify(c.weights, c.bounds), c.expected);
}

TEST(TreemapLayout, UnusableInputGivesEmptyRectangles) {
    EXPECT_TRUE(TreemapLayout::squarify({}, {0, 0, 10, 10}).empty());
    const std::vector<TreemapRect> empty3(3);
    EXPECT_EQ(TreemapLayout::squarify({0, -2, kInf}, {0, 0, 10, 10}), empty3);
    EXPECT_EQ(TreemapLayout::squarify({-kInf, kNaN, 0}, {0, 0, 10, 10}), empty3);
    // The weights here are all usable, so the empty result comes from the bounds alone.
    for (const TreemapRect bounds : {TreemapRect{0, 0, 0, 10}, TreemapRect{0, 0, 10, 0},
                                     TreemapRect{0, 0, kInf, 10}, TreemapRect{0, 0, 10, kNaN}}) {
        EXPECT_EQ(TreemapLayout::squarify({1, 2, 3}, bounds), empty3);
    }
}

TEST(TreemapLayout, TilesTheBoundsWithAreasProportionalToWeights) {
    std::mt19937_64 random(42);
    // The parameters apply to the logarithm, so weights differ by many orders of magnitude, as
    // file sizes do. The fixed seed keeps the engine's sequence the same on each run.
    std::lognormal_distribution<double> size(10.0, 3.0);
    for (const size_t count : {1u, 2u, 17u, 500u, 3000u}) {
        std::vector<double> weights(count);
        for (auto& w : weights) w = size(random);
        // Skipped for a single item, which would leave no weight to lay out.
        if (count > 1) weights[count / 2] = 0;  // one item that takes no part
        const TreemapRect bounds{10, 20, 1600, 900};
        const auto rects = TreemapLayout::squarify(weights, bounds);
        ASSERT_EQ(rects.size(), count);
        double total = 0;
        for (double w : weights) total += w;
        const double scale = bounds.width * bounds.height / total;
        const double eps = 1e-6;
        double covered = 0;
        for (size_t i = 0; i < count; ++i) {
            const auto& r = rects[i];
            if (weights[i] == 0) {
                EXPECT_EQ(r, TreemapRect{});
                continue;
            }
            EXPECT_GE(r.x, bounds.x - eps);
            EXPECT_GE(r.y, bounds.y - eps);
            EXPECT_LE(r.x + r.width, bounds.x + bounds.width + eps);
            EXPECT_LE(r.y + r.height, bounds.y + bounds.height + eps);
            const double area = r.width * r.height;
            EXPECT_NEAR(area, weights[i] * scale, 1e-6 * bounds.width * bounds.height) << i;
            covered += area;
        }
        // The tolerance is a millionth of the area, 1.44 of 1'440'000 square points.
        EXPECT_NEAR(covered, bounds.width * bounds.height, 1e-6 * bounds.width * bounds.height);
        // 500 items make 124'750 pairs, 3000 would make about 4.5 million.
        if (count > 500) continue;  // the pairwise check is quadratic
        for (size_t i = 0; i < count; ++i) {
            for (size_t j = i + 1; j < count; ++j) {
                const auto& a = rects[i];
                const auto& b = rects[j];
                const double overlapW = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
                const double overlapH = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
                // Neighbours that share an edge overlap by about 0 on one axis, so both axes must
                // exceed eps. The empty rectangle sits at the origin, outside these bounds, and
                // cannot trip the check.
                EXPECT_FALSE(overlapW > eps && overlapH > eps) << i << " overlaps " << j;
            }
        }
    }
}

TEST(TreemapLayout, HugeWeightsKeepTheirProportions) {
    const double big = std::numeric_limits<double>::max() / 2;
    // Three times half the largest double overflows to infinity when summed directly, so the
    // weights have to be scaled down first. Each then gets a third of the area of 3.
    const auto rects = TreemapLayout::squarify({big, big, big}, {0, 0, 3, 1});
    for (const auto& r : rects) EXPECT_NEAR(r.width * r.height, 1.0, 1e-9);
}
