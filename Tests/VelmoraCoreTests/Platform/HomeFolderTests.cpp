/*
 * Checks that HOME is used when absolute, without its trailing slash, and that otherwise another
 * absolute path is found, whose value depends on the machine and is therefore not compared.
 */
#include <gtest/gtest.h>

#include "Platform/HomeFolder.hpp"
#include "TestSupport.hpp"

using velmora::HomeFolder;
using velmora::test::ScopedEnv;

TEST(HomeFolder, UsesAbsoluteHomeWithoutTrailingSlash) {
    ScopedEnv home("HOME", "/tmp/some-home/");
    EXPECT_EQ(HomeFolder::path(), "/tmp/some-home");
}

TEST(HomeFolder, IgnoresRelativeOrMissingHome) {
    for (std::optional<std::string> value : {std::optional<std::string>("relative/x"), std::optional<std::string>()}) {
        ScopedEnv home("HOME", value);
        const auto p = HomeFolder::path();
        EXPECT_EQ(p.front(), '/');
        EXPECT_NE(p, "relative/x");
    }
}
