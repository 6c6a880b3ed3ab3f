/*
 * Checks the name order through a whole sort and through the sign of compare.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/NaturalOrder.hpp"

namespace velmora {
namespace {

TEST(NaturalOrder, IgnoresCaseAndComparesDigitRunsByValue) {
    const NaturalOrder order;
    std::vector<std::string> names = {"file 10", "File 9", "beta", "Alpha", "file 9b", "élan", "elan"};
    // "File 9" comes before "file 10" because 9 < 10 as numbers. The sort is stable, so names that
    // compare equal would keep their input order.
    std::stable_sort(names.begin(), names.end(),
                     [&](const auto& a, const auto& b) { return order.less(a, b); });
    EXPECT_EQ(names,
              (std::vector<std::string>{"Alpha", "beta", "elan", "élan", "File 9", "file 9b", "file 10"}));
    EXPECT_EQ(order.compare("Report", "report"), 0);
    EXPECT_LT(order.compare("a2", "a10"), 0);
    EXPECT_GT(order.compare("a10", "a2"), 0);
}

}  // namespace
}  // namespace velmora
