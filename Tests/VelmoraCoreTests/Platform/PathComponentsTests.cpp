/*
 * Checks how a path is split into names: slashes only separate, and dots are not resolved.
 */
#include <gtest/gtest.h>

#include "Platform/PathComponents.hpp"

using velmora::pathComponents;
using Parts = std::vector<std::string>;

TEST(PathComponents, LeavesOutEmptyNamesAndKeepsDots) {
    EXPECT_EQ(pathComponents("/a//b/"), (Parts{"a", "b"}));
    EXPECT_EQ(pathComponents("a/./../b"), (Parts{"a", ".", "..", "b"}));
    EXPECT_EQ(pathComponents("/"), Parts{});
    EXPECT_EQ(pathComponents(""), Parts{});
}
