// The coding-agent plugin's own files as they ship in integrations/: the
// start-up hook run by /bin/sh on fixture status files (one line below the
// floor or for 5 GB of leftovers, nothing otherwise, always exit 0, nothing
// for a missing, empty or broken file), and the staged copy made from the
// real folder (a 0700 folder, .mcp.json naming this build's MCP server as
// valid JSON, the hook still executable, a stale staged file removed).
#include <sys/stat.h>

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Agents/AgentEnvironment.hpp"
#include "Agents/AgentPluginPlanner.hpp"
#include "TestSupport.hpp"
#include "TestBuildPaths.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;

const fs::path pluginSource = VELMORA_AGENT_PLUGIN_DIR;
const fs::path hookPath = pluginSource / "plugins/velmora/hooks/disk-status.sh";

struct HookCase {
    const char* name;
    std::optional<std::string> status;  // none: no status file
    bool printsLine;
    const char* mentions;
};

class PluginHook : public ::testing::TestWithParam<HookCase> {};

TEST_P(PluginHook, PrintsOneLineOnlyWhenDue) {
    const auto& each = GetParam();
    test::TempDir home;
    if (each.status) test::writeFile(home / ".velmora/run/status.json", *each.status);
    const auto ran = test::runProgram("/bin/sh", {hookPath.string()}, {"HOME=" + home.path().string()});
    EXPECT_EQ(ran.exitCode, 0);
    EXPECT_EQ(ran.err, "");
    if (!each.printsLine) {
        EXPECT_EQ(ran.out, "");
        return;
    }
    ASSERT_FALSE(ran.out.empty());
    EXPECT_EQ(ran.out.find('\n'), ran.out.size() - 1) << ran.out;  // exactly one line
    EXPECT_NE(ran.out.find(each.mentions), std::string::npos) << ran.out;
}

// The status file as the app writes it: compact JSON, keys in order.
std::string statusOf(const std::string& leftovers, std::int64_t free, std::int64_t floor) {
    return R"({"agentLeftovers":{)" + leftovers + R"(},"appVersion":"1.0","capacityBytes":500000000000,"freeBytes":)" +
           std::to_string(free) + R"(,"freeFloorBytes":)" + std::to_string(floor) +
           R"(,"modelCaches":{"ollama":9000000000},"schemaVersion":1,"version":1,"writtenAt":1790000000})";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginHook,
    ::testing::Values(
        HookCase{"belowTheFloor", statusOf("", 4000000000, 10000000000), true, "4.0 GB free"},
        HookCase{"aboveTheFloor", statusOf("", 40000000000, 10000000000), false, ""},
        HookCase{"floorZero", statusOf("", 1, 0), false, ""},
        HookCase{"leftoversAtFiveGB", statusOf(R"("claude":3000000000,"codex":2000000000)", 90000000000, 0), true,
                 "5.0 GB"},
        HookCase{"leftoversJustBelow", statusOf(R"("claude":2999999999,"codex":2000000000)", 90000000000, 0), false,
                 ""},
        HookCase{"bothDueStillOneLine", statusOf(R"("claude":9000000000)", 1000000000, 10000000000), true, "floor"},
        HookCase{"noFile", std::nullopt, false, ""},
        HookCase{"emptyFile", std::string(), false, ""},
        HookCase{"notJSON", std::string("freeBytes=1 freeFloorBytes=9"), false, ""},
        HookCase{"noFreeFigure", R"({"agentLeftovers":{},"freeFloorBytes":10000000000})", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PluginFiles, TheStagedCopyFromTheRealFolder) {
    test::TempHome home;
    const AgentPluginPlanner planner{AgentEnvironment::make(home.path()), "/opt/velmora/bin/velmora-mcp", false};
    const fs::path staged = planner.stagedRoot();
    ASSERT_TRUE(planner.stage(pluginSource));
    struct stat info {};
    ASSERT_EQ(::stat(staged.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // A file an older build staged and this one no longer ships goes.
    test::writeFile(staged / "plugins/velmora/stale.txt", "from an older build");
    EXPECT_TRUE(planner.stage(pluginSource));
    EXPECT_FALSE(fs::exists(staged / "plugins/velmora/stale.txt"));
    const auto mcp = nlohmann::json::parse(test::readFile(staged / "plugins/velmora/.mcp.json"));
    EXPECT_EQ(mcp.at("mcpServers").at("velmora").at("command"), "/opt/velmora/bin/velmora-mcp");
    for (const char* manifest : {".claude-plugin/marketplace.json", "plugins/velmora/.claude-plugin/plugin.json",
                                 "plugins/velmora/hooks/hooks.json"}) {
        EXPECT_TRUE(nlohmann::json::accept(test::readFile(staged / manifest))) << manifest;
    }
    const auto market = nlohmann::json::parse(test::readFile(staged / ".claude-plugin/marketplace.json"));
    EXPECT_EQ(market.at("name"), "velmora-local");
    EXPECT_EQ(market.at("plugins").at(0).at("name"), "velmora");
    ASSERT_EQ(::stat((staged / "plugins/velmora/hooks/disk-status.sh").c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);
    EXPECT_TRUE(fs::exists(staged / "plugins/velmora/commands/disk.md"));
    // Staging again changes nothing.
    EXPECT_FALSE(planner.stage(pluginSource));
}

}  // namespace
}  // namespace velmora
