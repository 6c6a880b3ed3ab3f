#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "Action/ReclaimSelector.hpp"
#include "Action/ReclaimSelectorError.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Platform/HomeFolder.hpp"
#include "TestSupport.hpp"

using namespace velmora;
using namespace velmora::test;
using nlohmann::json;

namespace {

std::vector<ReclaimSelector> cli(std::vector<std::string> args, std::string cwd = "/work") {
    return ReclaimSelector::fromCommandLine(args, cwd);
}

std::string mcpError(const json& selectors, std::optional<std::size_t> max = std::nullopt) {
    try {
        ReclaimSelector::fromMCP(selectors, max);
    } catch (const ReclaimSelectorError& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(ReclaimSelector, CommandLineTextsInOrderUnknownOnesSkipped) {
    const auto home = HomeFolder::path();
    const auto selectors = cli({"preview", "--include", "app:com.x", "--include", "bogus", "--include",
                                "all-dev-caches", "--include", "dev-cache:", "--include", "--include", "--include",
                                "path:~/Downloads", "--include", "path:rel/x", "--include"});
    EXPECT_EQ(selectors, (std::vector<ReclaimSelector>{
                             ReclaimSelector::appBundle("com.x"), ReclaimSelector::allDevCaches(),
                             ReclaimSelector::devCache(""),
                             // the value of an --include is taken whatever it is
                             ReclaimSelector::path(ReclaimPlanItem::fileURL(home + "/Downloads")),
                             ReclaimSelector::path(ReclaimPlanItem::fileURL("/work/rel/x"))}));
    for (const char* notOne : {" all-dev-caches", "ALL-DEV-CACHES", "Dev-cache:Xcode", "all-dev-caches "}) {
        EXPECT_TRUE(cli({"--include", notOne}).empty()) << notOne;
    }
}

TEST(ReclaimSelector, PathsAreCanonicalWithTheParentResolved) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real");
    std::filesystem::create_directory_symlink(dir / "real", dir / "link");
    const auto parsed = ReclaimSelector::fromMCP(json::array({"path:" + (dir / "link/./x/../leaf/").string()}));
    ASSERT_EQ(parsed.size(), 1u);
    const auto real = std::filesystem::canonical(dir / "real").string();
    EXPECT_EQ(parsed[0], ReclaimSelector::path(ReclaimPlanItem::fileURL(real + "/leaf")));
}

TEST(ReclaimSelector, MCPRefusals) {
    const std::string usage =
        ". Use all-dev-caches, dev-cache:<Detector>, app:<bundleId> or path:<absolute path>.";
    EXPECT_EQ(mcpError(nullptr), "selectors must contain at least one selector");
    EXPECT_EQ(mcpError(json::array()), "selectors must contain at least one selector");
    for (const char* text : {"dev-cache:", "app:", "path:Downloads", "bogus", " all-dev-caches"}) {
        EXPECT_EQ(mcpError(json::array({"all-dev-caches", text})), std::string("Invalid selector \"") + text +
                                                                      "\"" + usage)
            << text;
    }
    json many = json::array();
    for (int i = 0; i < 201; ++i) many.push_back("all-dev-caches");
    EXPECT_EQ(mcpError(many, 200), "selectors holds 201 selectors; at most 200 per call");
    EXPECT_EQ(ReclaimSelector::fromMCP(many).size(), 201u);
    many.erase(many.begin());
    EXPECT_EQ(ReclaimSelector::fromMCP(many, 200).size(), 200u);
    EXPECT_EQ(ReclaimSelector::fromMCP(json::array({"path:~/Downloads", "dev-cache:Xcode"})),
              (std::vector<ReclaimSelector>{
                  ReclaimSelector::path(ReclaimPlanItem::fileURL(HomeFolder::path() + "/Downloads")),
                  ReclaimSelector::devCache("Xcode")}));
    EXPECT_EQ(ReclaimSelector::missingSelectorsMessage("preview"), "preview requires at least one --include <selector>");
}

// An empty "path:" would otherwise name the working folder (or nothing at
// all for the MCP tools): both parsers refuse it, blanks around included.
TEST(ReclaimSelector, AnEmptyPathIsNoSelectorInEitherParser) {
    std::vector<std::string> reported;
    const auto selectors = ReclaimSelector::fromCommandLine(
        {"--include", "path:", "--include", "path:  \t", "--include", "path:/work/x", "--include", "bogus"}, "/work",
        [&](const std::string& text) { reported.push_back(text); });
    EXPECT_EQ(selectors, (std::vector<ReclaimSelector>{ReclaimSelector::path(ReclaimPlanItem::fileURL("/work/x"))}));
    EXPECT_EQ(reported, (std::vector<std::string>{"path:", "path:  \t"}));
    EXPECT_TRUE(cli({"--include", "path:"}).empty());
    EXPECT_EQ(ReclaimSelector::emptyPathMessage("path:"), "--include \"path:\" names no path; it is skipped.");
    for (const char* text : {"path:", "path: "}) {
        EXPECT_TRUE(mcpError(json::array({text})).starts_with(std::string("Invalid selector \"") + text + "\""))
            << text;
    }
}
