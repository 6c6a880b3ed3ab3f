#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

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

std::optional<ReclaimSelector> cli(const std::string& text) {
    return ReclaimSelector::fromCommandLineText(text);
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

// The command line reads each --include value as the MCP tools read a
// selector, except that an empty name is kept (it selects nothing); a
// relative path is no selector, whatever folder the command runs in.
TEST(ReclaimSelector, CommandLineTexts) {
    const auto home = HomeFolder::path();
    EXPECT_EQ(cli("app:com.x"), ReclaimSelector::appBundle("com.x"));
    EXPECT_EQ(cli("all-dev-caches"), ReclaimSelector::allDevCaches());
    EXPECT_EQ(cli("dev-cache:"), ReclaimSelector::devCache(""));
    EXPECT_EQ(cli("app:"), ReclaimSelector::appBundle(""));
    EXPECT_EQ(cli("path:~/Downloads"), ReclaimSelector::path(ReclaimPlanItem::fileURL(home + "/Downloads")));
    EXPECT_EQ(cli("path:/work/x/../y/"), ReclaimSelector::path(ReclaimPlanItem::fileURL("/work/y")));
    for (const char* notOne : {" all-dev-caches", "ALL-DEV-CACHES", "Dev-cache:Xcode", "all-dev-caches ",
                               "bogus", "path:rel/x", "path:..", "path:", "path:  \t", "--yes"}) {
        EXPECT_EQ(cli(notOne), std::nullopt) << notOne;
    }
    // An application is named by its Flatpak id here, by its bundle id on the Mac.
    EXPECT_EQ(ReclaimSelector::invalidMessage("foo:bar"),
              "Invalid selector \"foo:bar\". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or "
              "path:<absolute path>.");
    EXPECT_EQ(
        ReclaimSelector::invalidMessage("app:<bundleId>", PlatformWords::macOS()),
        "Invalid selector \"app:<bundleId>\". Use all-dev-caches, dev-cache:<Detector>, app:<bundleId> or "
        "path:<absolute path>.");
    // The text that was given is never adapted.
    EXPECT_EQ(ReclaimSelector::invalidMessage("app:<bundleId>"),
              "Invalid selector \"app:<bundleId>\". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or "
              "path:<absolute path>.");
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

// The path as it was written goes along with a path whose folder is a link
// (a plan judges both), and is left empty for one written as it is; it does
// not make two selectors of the same path differ.
TEST(ReclaimSelector, ThePathAsWrittenGoesAlongWhenItsFolderIsALink) {
    TempDir dir;
    const auto root = std::filesystem::canonical(dir.path()).string();
    std::filesystem::create_directories(root + "/elsewhere");
    std::filesystem::create_directories(root + "/keys");
    std::filesystem::create_directory_symlink(root + "/elsewhere", root + "/keys/out");
    const auto linked = ReclaimSelector::fromCommandLineText("path:" + root + "/keys/out/note.txt/");
    ASSERT_TRUE(linked.has_value());
    EXPECT_EQ(linked->value, ReclaimPlanItem::fileURL(root + "/elsewhere/note.txt"));
    EXPECT_EQ(linked->writtenPath, root + "/keys/out/note.txt");
    EXPECT_EQ(*linked, ReclaimSelector::path(ReclaimPlanItem::fileURL(root + "/elsewhere/note.txt")));

    const auto plain = ReclaimSelector::fromMCP(json::array({"path:" + root + "/elsewhere/note.txt"}));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].writtenPath, "");
}

TEST(ReclaimSelector, MCPRefusals) {
    const std::string usage =
        ". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or path:<absolute path>.";
    EXPECT_EQ(mcpError(nullptr), "selectors must contain at least one selector");
    EXPECT_EQ(mcpError(json::array()), "selectors must contain at least one selector");
    for (const char* text : {"dev-cache:", "app:", "path:Downloads", "bogus"}) {
        EXPECT_EQ(mcpError(json::array({"all-dev-caches", text})), std::string("Invalid selector \"") + text +
                                                                      "\"" + usage)
            << text;
    }
    // The leading space that made the selector invalid is seen in the message.
    EXPECT_EQ(mcpError(json::array({" all-dev-caches"})), "Invalid selector \"\\x20all-dev-caches\"" + usage);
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

// An empty "path:" names nothing: the MCP tools refuse it.
TEST(ReclaimSelector, AnEmptyPathIsNoSelectorForTheMCPTools) {
    for (const auto& [text, shown] : {std::pair{"path:", "path:"}, std::pair{"path: ", "path:\\x20"}}) {
        EXPECT_TRUE(
            mcpError(json::array({text})).starts_with(std::string("Invalid selector \"") + shown + "\""))
            << text;
    }
}

// The given text is quoted as every name is shown: an override cannot turn
// the message (an HTML view would then read it right to left), an escape
// cannot reach the terminal, a line break cannot forge a line.
TEST(ReclaimSelector, TheRefusalQuotesTheTextInItsVisibleForm) {
    const std::string usage =
        ". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or path:<absolute path>.";
    EXPECT_EQ(mcpError(json::array({"path:evil\u202Etxt.exe\x1b[2J\nforged"})),
              "Invalid selector \"path:evil\\u202Etxt.exe\\x1B[2J\\nforged\"" + usage);
    EXPECT_TRUE(ReclaimSelector::invalidMessage("x\u200By ", PlatformWords::macOS())
                    .starts_with("Invalid selector \"x\\u200By\\x20\". "));
}
