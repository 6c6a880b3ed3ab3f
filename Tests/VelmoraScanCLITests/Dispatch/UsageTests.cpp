#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.hpp"
#include "VelmoraScanCLI.hpp"
#include "TestBuildPaths.hpp"

using velmora::VelmoraScanCLI;
using velmora::test::runProgram;

namespace {

// The usage text as users read it, line by line; written out here so that a
// change to the program's text shows up as a failure.
const std::vector<std::string> usageLines = {
    "Usage:",
    "  velmora-scan scan <path> [--parallel|--sequential] [--db <path>] [--scan-id <id>]",
    "  velmora-scan classify --scan-id <id> [--db <path>]",
    "  velmora-scan rollup --scan-id <id> [--db <path>]",
    "  velmora-scan dev-caches --scan-id <id> [--db <path>]",
    "  velmora-scan preview --scan-id <id> --include <selector> [--include <selector>]... [--db <path>]",
    "  velmora-scan reclaim --scan-id <id> --include <selector> [--include <selector>]... [--permanent] "
    "[--yes] "
    "[--yes-destructive] [--db <path>]",
    "  velmora-scan history [--limit <n>] [--all] [--db <path>]",
    "",
    "Selector forms:",
    "  all-dev-caches",
    "  dev-cache:<DetectorName>     (e.g., dev-cache:Docker)",
    "  app:<appId>                  (e.g., app:org.mozilla.firefox)",
    "  path:<absolute-path>",
};

std::string usageOutput() {
    std::string text;
    for (const auto& line : usageLines) text += line + "\n";
    return text;
}

}  // namespace

TEST(Usage, NoArgumentsPrintsTheFourteenUsageLinesAndExits64) {
    ASSERT_EQ(usageLines.size(), 14u);
    auto result = runProgram(VELMORA_SCAN_BINARY, {});
    EXPECT_EQ(result.exitCode, 64);
    EXPECT_EQ(result.out, usageOutput());
    EXPECT_TRUE(result.err.empty());
}

TEST(Usage, TheTextIsTheFourteenLinesWithoutAFinalLineFeed) {
    const std::string expected = usageOutput();
    EXPECT_EQ(VelmoraScanCLI::usageText(), expected.substr(0, expected.size() - 1));
    // The Mac names an application by its bundle id; Linux by its Flatpak app id.
    EXPECT_NE(VelmoraScanCLI::usageText(velmora::PlatformWords::macOS())
                  .find("\n  app:<bundleId>               (e.g., app:org.mozilla.firefox)\n"),
              std::string::npos);
}

// Asking for help is no usage error: the usage text and status 0, from the
// program and from every subcommand, whatever else is given.
TEST(Usage, HelpPrintsTheUsageAndExits0) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                                 {"-h"},
                                                 {"help"},
                                                 {"scan", "--help"},
                                                 {"scan", "/tmp", "--help"},
                                                 {"classify", "--help"},
                                                 {"rollup", "--scan-id", "S", "--help"},
                                                 {"dev-caches", "-h"},
                                                 {"preview", "--help", "--scan-id", "S"},
                                                 {"reclaim", "--yes", "--help"},
                                                 {"history", "--help"}}) {
        const auto result = runProgram(VELMORA_SCAN_BINARY, args);
        EXPECT_EQ(result.exitCode, 0) << args.front() << " " << args.back();
        EXPECT_EQ(result.out, usageOutput()) << args.front();
        EXPECT_EQ(result.err, "");
    }
    // Other words are still no command.
    const auto other = runProgram(VELMORA_SCAN_BINARY, {"Scan", "/tmp"});
    EXPECT_EQ(other.exitCode, 64);
    EXPECT_EQ(other.out, usageOutput());
}
