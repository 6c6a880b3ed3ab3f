// The server side of the app views: which clients get them, how tools link
// to them, and the page each view URI serves.
#include <gtest/gtest.h>

#include <string>

#include "AppViews/AppViewAssets.hpp"
#include "AppViews/AppViews.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {
namespace {

// The search goes on one character after each hit, so overlapping matches would be counted too.
// The closing tags counted below cannot overlap themselves.
std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t n = 0;
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
    return n;
}

// Reads the first content entry only, so the result must have one with a text member.
std::string pageText(const JSONValue& result) { return result["contents"][0]["text"].get<std::string>(); }

}  // namespace

TEST(AppViews, AClientSupportsViewsOnlyWithTheExtensionAndTheirMimeType) {
    // A client that names the extension without a MIME type list supports the views, and a list
    // must include the app profile. A mimeTypes value that is not a list is treated as if it were
    // absent, while an empty list accepts nothing. The extension's own value has to be an object,
    // and capabilities of the wrong shape mean no support rather than an error.
    const struct {
        const char* capabilities;
        bool supports;
    } cases[] = {
        {R"({"extensions":{"io.modelcontextprotocol/ui":{}}})", true},
        {R"({"extensions":{"io.modelcontextprotocol/ui":{"mimeTypes":["text/html"]}}})", false},
        {R"({"extensions":{"io.modelcontextprotocol/ui":{"mimeTypes":["text/html","text/html;profile=mcp-app"]}}})", true},
        {R"({"extensions":{"io.modelcontextprotocol/ui":{"mimeTypes":"text/html"}}})", true},
        {R"({"extensions":{"io.modelcontextprotocol/ui":{"mimeTypes":[]}}})", false},
        {R"({"extensions":{"io.modelcontextprotocol/ui":true}})", false},
        {R"({"extensions":{}})", false},
        {R"({"experimental":{"io.modelcontextprotocol/ui":{}}})", false},
        {R"({})", false},
        {R"([])", false},
    };
    for (const auto& c : cases) {
        const JSONValue capabilities = JSON::parse(c.capabilities);
        EXPECT_EQ(AppViews::clientSupports(&capabilities), c.supports) << c.capabilities;
    }
    // A client that sent no capabilities at all is passed as a null pointer.
    EXPECT_FALSE(AppViews::clientSupports(nullptr));
}

TEST(AppViews, SixToolsLinkToFiveViewResources) {
    // Two of the listing tools share the cleanup-list view, which is how six tools come to link to
    // five views. A tool without a view gives no URI.
    EXPECT_EQ(AppViews::resourceURI("list_dev_caches"), "ui://velmora/cleanup-list");
    EXPECT_EQ(AppViews::resourceURI("list_unused"), "ui://velmora/cleanup-list");
    EXPECT_EQ(AppViews::resourceURI("preview_reclaim"), "ui://velmora/reclaim-plan");
    EXPECT_EQ(AppViews::resourceURI("list_scans"), std::nullopt);

    const JSONValue& resources = AppViews::resourcesJSON();
    ASSERT_EQ(resources.size(), 5u);
    // The first entry is compared whole, so an added, missing or changed member fails the test.
    EXPECT_EQ(resources[0], (JSONValue{{"uri", "ui://velmora/storage-overview"},
                                       {"name", "storage-overview"},
                                       {"title", "Velmora: Storage overview"},
                                       {"description", "Used and free space with a category bar and the top five categories."},
                                       {"mimeType", "text/html;profile=mcp-app"},
                                       {"_meta", {{"ui", {{"prefersBorder", false}}}}}}));
    // Every URI that is listed must also be readable, or a client would be offered a page it
    // cannot load.
    for (const auto& r : resources) {
        EXPECT_TRUE(AppViews::read(r["uri"].get<std::string>()).has_value()) << r["uri"];
    }
    EXPECT_EQ(AppViews::serverCapability(), (JSONValue{{"io.modelcontextprotocol/ui", JSONValue::object()}}));
}

TEST(AppViews, AViewIsOnePageWithTheStyleSheetTheRuntimeAndItsScript) {
    const auto result = AppViews::read("ui://velmora/reclaim-plan");
    ASSERT_TRUE(result.has_value());
    // One hour: 60 * 60 * 1000 milliseconds.
    EXPECT_EQ((*result)["ttlMs"], 3600000);
    EXPECT_EQ((*result)["cacheScope"], "private");
    ASSERT_EQ((*result)["contents"].size(), 1u);
    const JSONValue& entry = (*result)["contents"][0];
    EXPECT_EQ(entry["uri"], "ui://velmora/reclaim-plan");
    EXPECT_EQ(entry["mimeType"], "text/html;profile=mcp-app");
    EXPECT_EQ(entry["_meta"], AppViews::resourceMeta());

    const std::string page = pageText(*result);
    // A failure prints just the first 80 characters, as the page carries all its styles and
    // scripts inline.
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">")) << page.substr(0, 80);
    EXPECT_NE(page.find("<title>Velmora: Reclaim plan preview</title>"), std::string::npos);
    EXPECT_NE(page.find("<main id=\"app\" aria-live=\"polite\"><div class=\"skeleton\" aria-label=\"Loading\"><i></i><i></i><i></i><i></i></div></main>"),
              std::string::npos);
    // Both placeholders must have been filled in. A page that still showed one would hand the
    // script a marker in place of the version or the word table.
    EXPECT_EQ(page.find("__VERSION__"), std::string::npos);
    EXPECT_EQ(page.find("__WORDS__"), std::string::npos);
    EXPECT_NE(page.find("\"0.3.0\""), std::string::npos);
    // The style sheet and the view's script must appear unchanged in the page. Together with the
    // checks above, this means that neither of them may contain a placeholder itself.
    EXPECT_NE(page.find(AppViewAssets::styleSheet), std::string::npos);
    EXPECT_NE(page.find(AppViewAssets::reclaimPlan), std::string::npos);
    // Only the two script elements close: no asset holds "</".
    EXPECT_EQ(occurrences(page, "</script>"), 2u);
    // A stray closing tag inside an asset would end its element early and spill the rest into the
    // page as text.
    EXPECT_EQ(occurrences(page, "</style>"), 1u);
    EXPECT_TRUE(page.ends_with("</script></body></html>"));

    // The URI has to match exactly. These differ from a real one by letter case, a trailing slash,
    // a missing name, an unknown name or another host.
    for (const char* uri : {"ui://velmora/Storage-Overview", "ui://velmora/storage-overview/", "ui://velmora/",
                            "ui://velmora/nope", "ui://other/storage-overview"}) {
        EXPECT_FALSE(AppViews::read(uri).has_value()) << uri;
    }
}

TEST(AppViews, ScriptsGetTheirMacWordsFromTheWordTable) {
    // The page holds a table from the Mac wording to the wording of the chosen platform. With the
    // macOS words an entry maps to itself; with those of the system, "this Mac" becomes "this
    // computer".
    const std::string linux = pageText(*AppViews::read("ui://velmora/storage-overview", PlatformWords::system()));
    const std::string mac = pageText(*AppViews::read("ui://velmora/storage-overview", PlatformWords::macOS()));
    EXPECT_NE(linux.find(R"("this Mac":"this computer")"), std::string::npos);
    EXPECT_NE(linux.find(R"("By Finder's date ":"By the file manager's date ")"), std::string::npos);
    EXPECT_NE(mac.find(R"("this Mac":"this Mac")"), std::string::npos);
    // Without a second argument, read() gives the same wording as PlatformWords::system() does
    // above.
    const std::string timeline = pageText(*AppViews::read("ui://velmora/growth-timeline"));
    EXPECT_NE(timeline.find(R"("By Finder's date ":"By the file manager's date ")"), std::string::npos);
}

}  // namespace velmora
