#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "VelmoraScanCLI.hpp"

using velmora::VelmoraScanCLI;
using velmora::test::runProgram;

TEST(Usage, NoArgumentsPrintsUsageAndExits64) {
    auto result = runProgram(VELMORA_SCAN_BINARY, {});
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.out, VelmoraScanCLI::usageText() + "\n");
    EXPECT_TRUE(result.err.empty());
}

TEST(Usage, TextStartsWithUsageAndEndsWithPathSelector) {
    const auto text = VelmoraScanCLI::usageText();
    EXPECT_EQ(text.rfind("Usage:\n", 0), 0u);
    EXPECT_TRUE(text.ends_with("  path:<absolute-path>"));
}
