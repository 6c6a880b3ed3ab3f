// Docker's size texts, API versions, version answers and disk-usage answers.
#include <gtest/gtest.h>

#include "Docker/DockerAPIVersion.hpp"
#include "Docker/DockerEngineProbe.hpp"
#include "Docker/DockerReclaimedSpace.hpp"

namespace velmora {
namespace {

TEST(DockerParseSize, Table) {
    // Units are powers of 1000 and halves round up: 1.2345kB is 1234.5 and gives 1235, 2.5B gives
    // 3. Both "kB" and "KB" pass, while "gb" and the binary "GiB" do not. The largest int64_t must
    // come back exactly, though a double cannot hold it; one more, or 999999999PB, overflows and
    // gives nullopt instead of a clipped number.
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"0B", 0},
        {"12.5kB", 12500},
        {"1.2345kB", 1235},
        {"2.5B", 3},
        {"1.2 GB", 1'200'000'000},
        {"512", 512},
        {" 1MB\t", 1'000'000},
        {"1e3B", 1000},
        {"3KB", 3000},
        {"1.5TB", 1'500'000'000'000},
        {"2PB", 2'000'000'000'000'000},
        {"1.5GiB", std::nullopt},
        {"12gb", std::nullopt},
        {"GB", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"N/A", std::nullopt},
        {"-1B", std::nullopt},
        {"999999999PB", std::nullopt},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", std::nullopt},
        {"1.0.0B", std::nullopt},
        {"1infB", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // The quotes in the message make an empty or blank text visible when a case fails.
        EXPECT_EQ(DockerEngineProbe::parseSize(text), expected) << "\"" << text << "\"";
    }
}

// What a prune's output says it freed: the last total line of either form.
TEST(DockerReclaimedSpace, Table) {
    // Two totals are not added up: 1MB followed by 300MB gives 300,000,000. Either line ending
    // works, and the last line may lack one. "0B" gives zero, a known result, while an unreadable
    // or absent total gives nullopt, so callers can tell "freed nothing" from "not known".
    const std::vector<std::pair<std::string, std::optional<int64_t>>> cases = {
        {"Deleted Images:\nuntagged: a\n\nTotal reclaimed space: 0B\n", 0},
        {"Total reclaimed space: 2GB\n", 2'000'000'000},
        {"ID\tRECLAIMABLE\nabc\t1.5GB\nTotal:\t1.5GB\n", 1'500'000'000},
        {"Total reclaimed space: 1MB\r\nTotal reclaimed space: 300MB", 300'000'000},
        {"Total reclaimed space: lots\n", std::nullopt},
        {"Nothing to prune\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(DockerReclaimedSpace::fromOutput(text), expected) << "\"" << text << "\"";
    }
}

TEST(DockerAPIVersionIsAtLeast, Table) {
    struct Case {
        const char* a;
        const char* b;
        bool expected;
    };
    // Parts compare as numbers, so 1.9 is below 1.25, and a missing part counts as zero, so 1.25
    // equals 1.25.0. Empty parts are skipped, which makes "1..42" equal 1.42. Only leading digits
    // count: "40-beta" is 40 and "x" is 0. A part too large to read does not count as a high
    // version, so the last case is false.
    const std::vector<Case> cases = {
        {"1.25", "1.25", true}, {"1.25", "1.25.0", true}, {"1.25.0", "1.25", true}, {"1.9", "1.25", false},
        {"2", "1.99", true},    {"", "1.25", false},      {"", "", true},          {"0.0", "", true},
        {"1.41", "1.25", true}, {"1.4", "1.25", false},   {"1.40-beta", "1.40", true}, {"1.40-beta", "1.41", false},
        {"1..42", "1.42", true}, {"x.42", "0.42", true},   {"1.99999999999999999999", "1.1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DockerAPIVersion::isAtLeast(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    }
}

// Client and server can speak only what both know, so the lower version applies. A client version
// that is absent or empty sets no limit and leaves the server's.
TEST(DockerVersionEffectiveAPI, LowerOfClientAndServer) {
    struct Case {
        std::optional<std::string> client;
        std::string server;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"1.47", "1.45", "1.45"}, {"1.43", "1.45", "1.43"}, {std::nullopt, "1.45", "1.45"},
        {"", "1.45", "1.45"},     {"1.45", "1.45", "1.45"}, {"1.43", "1.41", "1.41"},
    };
    for (const auto& c : cases) {
        DockerVersion version;
        version.clientAPIVersion = c.client;
        version.serverAPIVersion = c.server;
        EXPECT_EQ(version.effectiveAPIVersion(), c.expected);
    }
}

// Skips the warning and reads the last line that begins with a brace, whatever its line ending.
// Unknown keys such as "Other" are ignored, and the lower-case platform name shows that the Docker
// Desktop check does not mind case.
TEST(DockerParseVersion, ReadsTheLastJSONLine) {
    auto version = DockerEngineProbe::parseVersion(
        "WARNING: something\n{\"Client\":{\"Version\":\"28.2.2\",\"ApiVersion\":\"1.50\"},"
        "\"Server\":{\"Version\":\"26.1.1\",\"ApiVersion\":\"1.45\",\"Platform\":{\"Name\":\"docker desktop "
        "4.30\"},"
        "\"Other\":5}}\r\n");
    ASSERT_TRUE(version);
    // The order is client version, client API, server version, server API, platform name.
    EXPECT_EQ(*version, (DockerVersion{"28.2.2", "1.50", "26.1.1", "1.45", "docker desktop 4.30"}));
    EXPECT_TRUE(version->isDockerDesktop());
}

// A server API version is required: a string, not empty, and in numeric form. A platform of the
// wrong type rejects the whole answer instead of counting as absent. A broken last line is not
// made up for by an earlier good one, since that could be stale or belong to something else.
TEST(DockerParseVersion, Rejections) {
    const std::vector<std::string> absent = {
        // the last "{" line is broken, though an earlier one is valid
        "{\"Server\":{\"ApiVersion\":\"1.45\"}}\n{broken",
        "{\"Server\":{\"ApiVersion\":\"\"}}",
        "{\"Server\":{\"ApiVersion\":\"v1.45\"}}",
        "{\"Server\":null}",
        "{\"Client\":{\"Version\":\"1\"}}",
        "{\"Server\":{\"ApiVersion\":1.45}}",
        "{\"Server\":{\"ApiVersion\":\"1.45\",\"Platform\":{\"Name\":5}}}",
        "{\"Server\":{\"ApiVersion\":\"1.45\",\"Platform\":\"x\"}}",
        "not json at all",
        "",
    };
    for (const auto& text : absent) EXPECT_FALSE(DockerEngineProbe::parseVersion(text)) << text;
}

// A null platform, unlike one of the wrong type, is simply absent: the name is empty and the
// engine does not pass as Docker Desktop.
TEST(DockerParseVersion, MissingClientAndPlatform) {
    auto version = DockerEngineProbe::parseVersion("{\"Server\":{\"ApiVersion\":\"1.41\",\"Platform\":null}}");
    ASSERT_TRUE(version);
    EXPECT_FALSE(version->clientVersion);
    EXPECT_FALSE(version->clientAPIVersion);
    EXPECT_EQ(version->platformName, "");
    EXPECT_FALSE(version->isDockerDesktop());
}

// Counts come as text and are read leniently: " +4 " gives 4 and "x" gives 0. A reclaimable size
// of "N/A" also gives 0, so the line is kept for its other numbers.
TEST(DockerParseUsage, FourStandardLines) {
    auto usage = DockerEngineProbe::parseUsage(
        R"j({"Type":"Images","TotalCount":"5","Active":"2","Size":"3.5GB","Reclaimable":"1.2GB (34%)"})j"
        "\n"
        R"j({"Type":"Containers","TotalCount":"3","Active":"1","Size":"12kB","Reclaimable":"8kB (66%)"})j"
        "\n  "
        R"j({"Type":"Local Volumes","TotalCount":" +4 ","Active":"x","Size":"1GB","Reclaimable":"N/A"})j"
        "\n"
        R"j({"Type":"Build Cache","TotalCount":"7","Active":"0","Size":"2GB","Reclaimable":"0B"})j"
        "\n");
    EXPECT_EQ(usage.images, (DockerUsageEntry{5, 2, 3'500'000'000, 1'200'000'000}));
    EXPECT_EQ(usage.containers, (DockerUsageEntry{3, 1, 12'000, 8'000}));
    EXPECT_EQ(usage.volumes, (DockerUsageEntry{4, 0, 1'000'000'000, 0}));
    EXPECT_EQ(usage.buildCache, (DockerUsageEntry{7, 0, 2'000'000'000, 0}));
    // The sum over the four kinds: 1,200,000,000 for images, 8,000 for containers and nothing for
    // the other two.
    EXPECT_EQ(usage.reclaimableBytes(), 1'200'008'000);
}

// Each line fails for its own reason: a count that is a JSON number, an unreadable size, an
// unknown type, no type, and text before the brace. An unreadable size drops the line, whereas an
// unreadable reclaimable size only becomes 0.
TEST(DockerParseUsage, SkipsUnreadableLines) {
    auto usage = DockerEngineProbe::parseUsage(
        R"j({"Type":"Images","TotalCount":5,"Active":"2","Size":"3.5GB","Reclaimable":"1GB"})j"
        "\n"
        R"j({"Type":"Containers","TotalCount":"1","Active":"0","Size":"N/A","Reclaimable":"1GB"})j"
        "\n"
        R"j({"Type":"Networks","TotalCount":"1","Active":"0","Size":"1B","Reclaimable":"1B"})j"
        "\n"
        R"j({"TotalCount":"1","Size":"1B"})j"
        "\n"
        R"j(oops {"Type":"Images"})j");
    EXPECT_TRUE(usage.isEmpty());
}

// The later line replaces the entry as a whole. Its missing reclaimable size becomes 0 and is not
// filled in from the earlier line's 1B.
TEST(DockerParseUsage, ALaterLineOfTheSameTypeWins) {
    auto usage = DockerEngineProbe::parseUsage(R"j({"Type":"Images","Size":"1B","Reclaimable":"1B"})j"
                                               "\n"
                                               R"j({"Type":"Images","Size":"2B"})j");
    EXPECT_EQ(usage.images, (DockerUsageEntry{0, 0, 2, 0}));
}

}  // namespace
}  // namespace velmora
