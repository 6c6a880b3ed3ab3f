/*
 * Drives an MCPServer with single JSON-RPC lines, without a transport, and checks the reply it
 * returns or that it returns none. Most tests go through a Session, which pairs a server with a
 * temporary home and parses its replies. The server remembers what the last initialize declared,
 * so the order of lines within a test matters, above all for the app views. Metadata sent with a
 * request can override that state for the one request. Expected values are often compared as whole
 * objects, so an extra member fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Protocol/JSONValue.hpp"
#include "Server/MCPServer.hpp"
#include "TestSupport.hpp"

using namespace velmora;

namespace {

// The home is declared before the server because the index path is built from it. Members are
// destroyed in reverse order, so the server goes away while the home still exists.
struct Session {
    test::TempHome home;
    MCPServer server{(home.path() / ".velmora/index.sqlite").string()};

    // A missing reply is recorded as a failure and becomes a null value, so the empty optional is
    // never dereferenced. Lines that should get no reply must call handle directly.
    JSONValue reply(const std::string& line) {
        const auto bytes = server.handle(line);
        EXPECT_TRUE(bytes.has_value()) << line;
        return bytes ? JSON::parse(*bytes) : JSONValue();
    }
};

// The same object is expected from initialize and from server/discover, so both have to announce
// identical capabilities.
const JSONValue capabilities{{"tools", JSONValue::object()},
                              {"prompts", JSONValue::object()},
                              {"resources", JSONValue::object()},
                              {"extensions", {{"io.modelcontextprotocol/ui", JSONValue::object()}}}};

// This is the "_meta" member that the server adds to results. The initialize result also carries
// the same three values in its own "serverInfo" member.
const JSONValue identity{{"io.modelcontextprotocol/serverInfo",
                          {{"name", "velmora"}, {"title", "Velmora"}, {"version", "0.3.0"}}}};

}  // namespace

TEST(MCPServer, PingCarriesResultTypeOnlyForTheNewerProtocol) {
    Session s;
    // The raw bytes are compared once, which fixes the compact form: keys in sorted order, no
    // spaces and no line end. The other checks parse the reply and so don't depend on key order.
    EXPECT_EQ(*s.server.handle(R"({"jsonrpc":"2.0","id":1,"method":"ping"})"),
              R"({"id":1,"jsonrpc":"2.0","result":{"_meta":{"io.modelcontextprotocol/serverInfo":{"name":"velmora","title":"Velmora","version":"0.3.0"}}}})");
    const auto modern = s.reply(
        R"({"jsonrpc":"2.0","id":2,"method":"ping","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"}}})");
    EXPECT_EQ(modern["result"], (JSONValue{{"resultType", "complete"}, {"_meta", identity}}));
    // Naming the older version has the same effect as naming none: the identity is added but
    // resultType is not.
    const auto older = s.reply(
        R"({"jsonrpc":"2.0","id":3,"method":"ping","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":"2025-11-25"}}})");
    EXPECT_EQ(older["result"], (JSONValue{{"_meta", identity}}));
}

// Unlike ping, these lists carry resultType even though the request names no protocol version. The
// prompt list may be cached for 3,600,000 ms, an hour, but the resource list for 60,000 ms, one
// minute.
TEST(MCPServer, ObjectResultsAreDecoratedKeepingOtherMeta) {
    Session s;
    const auto list = s.reply(R"({"jsonrpc":"2.0","id":1,"method":"prompts/list"})")["result"];
    EXPECT_EQ(list["resultType"], "complete");
    EXPECT_EQ(list["_meta"], identity);
    EXPECT_EQ(list["ttlMs"], 3600000);
    EXPECT_EQ(list["cacheScope"], "private");
    EXPECT_EQ(list["prompts"].size(), 7u);
    const auto resources = s.reply(R"({"jsonrpc":"2.0","id":2,"method":"resources/list"})")["result"];
    ASSERT_EQ(resources["resources"].size(), 2u);
    EXPECT_EQ(resources["resources"][0]["uri"], "velmora://overview");
    EXPECT_EQ(resources["resources"][1]["uri"], "velmora://disk/watch");
    EXPECT_EQ(resources["ttlMs"], 60000);
    EXPECT_EQ(resources["resultType"], "complete");
}

// A supported "protocolVersion" is taken first, then a version in "_meta", then 2025-11-25. So
// 1999-01-01 alone yields 2025-11-25, but together with 2026-07-28 in "_meta" it yields
// 2026-07-28. A number or a missing member falls back in the same way and is not an error.
TEST(MCPServer, InitializeNegotiatesTheVersionWithoutFailing) {
    Session s;
    const struct {
        const char* params;
        const char* version;
    } cases[] = {
        {R"({"protocolVersion":"2025-11-25"})", "2025-11-25"},
        {R"({"protocolVersion":"2026-07-28"})", "2026-07-28"},
        {R"({"protocolVersion":"1999-01-01"})", "2025-11-25"},
        {R"({"protocolVersion":5})", "2025-11-25"},
        {"{}", "2025-11-25"},
        // A version asked for in "_meta" is answered as asked; "protocolVersion" wins when both name one.
        {R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"}})", "2026-07-28"},
        {R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2025-11-25"},"protocolVersion":"2026-07-28"})",
         "2026-07-28"},
        {R"({"_meta":{"io.modelcontextprotocol/protocolVersion":"2026-07-28"},"protocolVersion":"1999-01-01"})",
         "2026-07-28"},
    };
    for (const auto& c : cases) {
        // The params text is spliced in as raw JSON, which lets a case send a value of the wrong
        // type, such as the number 5.
        const auto result =
            s.reply(std::string(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":)") + c.params + "}")["result"];
        EXPECT_EQ(result["protocolVersion"], c.version) << c.params;
        EXPECT_EQ(result["serverInfo"], (JSONValue{{"name", "velmora"}, {"title", "Velmora"}, {"version", "0.3.0"}}));
        EXPECT_EQ(result["capabilities"], capabilities);
    }
    const auto discover = s.reply(R"({"jsonrpc":"2.0","id":1,"method":"server/discover"})")["result"];
    EXPECT_EQ(discover["capabilities"], capabilities);
    // The order counts in this comparison: the newer version comes first.
    EXPECT_EQ(discover["supportedVersions"], JSON::strings({"2026-07-28", "2025-11-25"}));
    EXPECT_EQ(discover["ttlMs"], 3600000);
    EXPECT_TRUE(discover["instructions"].is_string());
}

// An unsupported version in "_meta" is refused even on initialize, where an unsupported
// "protocolVersion" would fall back quietly.
TEST(MCPServer, RefusesUnsupportedVersionsInMeta) {
    Session s;
    const struct {
        const char* requested;
        // The error data gives the requested value as a string, whatever type was sent: the number
        // 7 comes back as "7" and null as "null". A null member counts as a version that was asked
        // for, unlike a missing member.
        const char* text;
    } cases[] = {{"\"1999-01-01\"", "1999-01-01"}, {"7", "7"}, {"null", "null"}};
    for (const auto& c : cases) {
        const auto reply = s.reply(std::string(R"({"jsonrpc":"2.0","id":9,"method":"initialize","params":{"_meta":{"io.modelcontextprotocol/protocolVersion":)") +
                                   c.requested + "}}}");
        EXPECT_EQ(reply["id"], 9);
        EXPECT_EQ(reply["error"]["code"], -32022);
        EXPECT_EQ(reply["error"]["message"], "Unsupported protocol version");
        EXPECT_EQ(reply["error"]["data"],
                  (JSONValue{{"supported", JSON::strings({"2026-07-28", "2025-11-25"})}, {"requested", c.text}}));
    }
    // "_meta" without the member, or a non-object "_meta", passes.
    EXPECT_TRUE(s.reply(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"_meta":{}}})").contains("result"));
    EXPECT_TRUE(s.reply(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":{"_meta":5}})").contains("result"));
}

// A missing params object, an array in its place and a name that is not a string get the same
// answer as a missing name. Tool and prompt names are matched with case, so List_Scans is unknown.
// The request id is returned with the error.
TEST(MCPServer, AnswersErrorsWithTheirCodes) {
    Session s;
    const struct {
        const char* line;
        int code;
        const char* message;
    } cases[] = {
        {R"({"jsonrpc":"2.0","id":5,"method":"nope"})", -32601, "Method not found: nope"},
        {R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":42}})", -32602, "tools/call requires a string name"},
        {R"({"jsonrpc":"2.0","id":5,"method":"tools/call"})", -32602, "tools/call requires a string name"},
        {R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":"List_Scans"}})", -32602, "Unknown tool: List_Scans"},
        {R"({"jsonrpc":"2.0","id":5,"method":"prompts/get","params":[]})", -32602, "prompts/get requires a string name"},
        {R"({"jsonrpc":"2.0","id":5,"method":"resources/read","params":{}})", -32602, "resources/read requires a string uri"},
        {R"({"jsonrpc":"2.0","id":5,"method":"prompts/get","params":{"name":"Cleanup_Report"}})", -32602,
         "Unknown prompt: Cleanup_Report. Call prompts/list."},
    };
    for (const auto& c : cases) {
        const auto reply = s.reply(c.line);
        EXPECT_EQ(reply["id"], 5) << c.line;
        EXPECT_EQ(reply["error"]["code"], c.code) << c.line;
        EXPECT_EQ(reply["error"]["message"], c.message) << c.line;
    }
    // View URIs are matched with case too: Storage-Overview is refused although storage-overview
    // is a listed view. An unknown address gets its own code, -32002, and not the invalid params
    // code used above.
    for (const char* uri : {"velmora://nope", "ui://velmora/nope", "ui://velmora/Storage-Overview"}) {
        const JSONValue request{{"jsonrpc", "2.0"}, {"id", 5}, {"method", "resources/read"}, {"params", {{"uri", uri}}}};
        const auto missing = s.reply(JSON::compactString(request));
        EXPECT_EQ(missing["error"], (JSONValue{{"code", -32002}, {"message", "Resource not found"}, {"data", {{"uri", uri}}}}))
            << uri;
    }
}

TEST(MCPServer, ASummaryOfAnUnknownScanSaysWhichScanIsMissing) {
    Session s;
    std::filesystem::create_directories(s.home.path() / ".velmora");  // an empty index, no scan in it
    const struct {
        const char* uri;
        const char* message;
    } cases[] = {
        {"velmora://scan/S-404/summary", "Resource not found: no scan S-404"},
        {"velmora://scan/S%20404/summary", "Resource not found: no scan S 404"},
        {"velmora://scan/S%zz/summary", "Resource not found: no scan S%zz"},
        {"velmora://scan/a/b/summary", "Resource not found"},
        {"velmora://scan//summary", "Resource not found"},
    };
    for (const auto& c : cases) {
        // The request is built as a value and then serialised, so the URI is escaped properly and
        // the reply can be compared with the very same string.
        const JSONValue request{{"jsonrpc", "2.0"}, {"id", 7}, {"method", "resources/read"}, {"params", {{"uri", c.uri}}}};
        const auto reply = s.reply(JSON::compactString(request));
        EXPECT_EQ(reply["error"], (JSONValue{{"code", -32002}, {"message", c.message}, {"data", {{"uri", c.uri}}}}))
            << c.uri;
    }
}

// A line without an id is a notification and stays unanswered even when its method is unknown. A
// line with an id and a result but no method is a response, and it is dropped too.
TEST(MCPServer, NotificationsResponsesAndBlankInputGetNoReply) {
    Session s;
    EXPECT_FALSE(s.server.handle(R"({"jsonrpc":"2.0","method":"nope"})").has_value());
    EXPECT_FALSE(s.server.handle(R"({"jsonrpc":"2.0","method":"notifications/initialized"})").has_value());
    EXPECT_FALSE(s.server.handle(R"({"jsonrpc":"2.0","id":1,"result":{}})").has_value());
    // Broken JSON does get a reply. Its id is null because none could be read from the line.
    const auto parse = s.reply("{");
    EXPECT_EQ(parse["id"], nullptr);
    EXPECT_EQ(parse["error"]["code"], -32700);
    // rfind with position 0 tests for a prefix, so the parser's own wording after it may change
    // freely.
    EXPECT_EQ(parse["error"]["message"].get<std::string>().rfind("Parse error: ", 0), 0u);
}

TEST(MCPServer, InstructionsShowTheIndexUnderHomeAsTilde) {
    test::TempHome home;
    const std::string h = home.path().string();
    EXPECT_NE(MCPServer(h + "/.velmora/index.sqlite").instructions().find("stored in ~/.velmora/index.sqlite, shared"),
              std::string::npos);
    // This path starts with the same characters as the home but lies beside it: for a home /tmp/a
    // it is /tmp/aex/db.sqlite. Shortening by plain text prefix would wrongly turn it into a path
    // under the tilde.
    EXPECT_NE(MCPServer(h + "ex/db.sqlite").instructions().find("stored in " + h + "ex/db.sqlite, shared"),
              std::string::npos);
    // The path alone has 3001 characters, more than the whole text may hold, so the instructions
    // are cut to exactly 2047 bytes.
    const std::string longPath = "/" + std::string(3000, 'd');
    const auto text = MCPServer(longPath).instructions();
    EXPECT_EQ(text.size(), 2047u);
}

// The opening sentence must name Linux, while a path that happens to contain "this Mac" and
// "macOS" stays untouched. Replacing system names in the finished text would alter the path as
// well, so such a step must leave the path out.
TEST(MCPServer, InstructionsNameThisSystemButShowThePathAsItIs) {
    const auto text = MCPServer("/Volumes/this Mac/macOS.sqlite").instructions();
    EXPECT_EQ(text.rfind("Velmora is a native Linux disk-usage analyzer that explains what fills the disk", 0), 0u)
        << text;
    EXPECT_NE(text.find("stored in /Volumes/this Mac/macOS.sqlite, shared"), std::string::npos) << text;
}

TEST(MCPServer, ToolListCarriesCacheHints) {
    Session s;
    const auto result = s.reply(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})")["result"];
    EXPECT_TRUE(result["tools"].is_array());
    EXPECT_EQ(result["ttlMs"], 3600000);
    EXPECT_EQ(result["cacheScope"], "private");
}

namespace {

// Declares the app view extension with its HTML type. The in-app host test sends this same line,
// so the different outcome there comes from the host and not from the request.
constexpr const char* appsInitialize =
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2025-11-25","capabilities":{"extensions":{"io.modelcontextprotocol/ui":{"mimeTypes":["text/html;profile=mcp-app"]}}}}})";

// Keeps the order of the list, so comparing the result checks the order as well as the members.
std::vector<std::string> uris(const JSONValue& resources) {
    std::vector<std::string> list;
    for (const auto& r : resources) list.push_back(r["uri"].get<std::string>());
    return list;
}

// Counts the tools that link to a view. The link is given twice, nested under "ui" and as the flat
// key "ui/resourceUri", and the two must agree. Zero means that no tool offers a view.
std::size_t toolsWithViews(const JSONValue& tools) {
    std::size_t n = 0;
    for (const auto& t : tools) {
        if (t.contains("_meta") && t["_meta"].contains("ui")) {
            EXPECT_EQ(t["_meta"]["ui"]["resourceUri"], t["_meta"]["ui/resourceUri"]) << t["name"];
            ++n;
        }
    }
    return n;
}

}  // namespace

// The steps build on each other: nothing is declared at first, then initialize turns the views on,
// and single requests override that without changing what the server remembers.
TEST(MCPServer, AClientThatDeclaresAppViewsGetsViewLinksAndViewResources) {
    Session s;
    const auto before = s.reply(R"({"jsonrpc":"2.0","id":1,"method":"resources/list"})")["result"]["resources"];
    EXPECT_EQ(before.size(), 2u);
    EXPECT_EQ(toolsWithViews(s.reply(R"({"jsonrpc":"2.0","id":1,"method":"tools/list"})")["result"]["tools"]), 0u);

    s.reply(appsInitialize);
    const auto listed = s.reply(R"({"jsonrpc":"2.0","id":2,"method":"resources/list"})")["result"]["resources"];
    // The views follow the two fixed entries in this order. No scan entries appear, since nothing
    // has been written to the index of this home.
    EXPECT_EQ(uris(listed), (std::vector<std::string>{"velmora://overview", "velmora://disk/watch",
                                                      "ui://velmora/storage-overview", "ui://velmora/investigate-folder",
                                                      "ui://velmora/cleanup-list", "ui://velmora/growth-timeline",
                                                      "ui://velmora/reclaim-plan"}));
    EXPECT_EQ(listed[2]["mimeType"], "text/html;profile=mcp-app");
    EXPECT_EQ(toolsWithViews(s.reply(R"({"jsonrpc":"2.0","id":3,"method":"tools/list"})")["result"]["tools"]), 6u);

    // A request's own client capabilities win for that request only.
    const auto overridden = s.reply(
        R"({"jsonrpc":"2.0","id":4,"method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/clientCapabilities":{}}}})");
    // An empty capabilities object replaces the remembered one and is not merged with it, so the
    // views disappear for this request.
    EXPECT_EQ(toolsWithViews(overridden["result"]["tools"]), 0u);
    const auto noViews = s.reply(
        R"({"jsonrpc":"2.0","id":5,"method":"resources/list","params":{"_meta":{"io.modelcontextprotocol/clientCapabilities":{}}}})");
    EXPECT_EQ(noViews["result"]["resources"].size(), 2u);
    // Repeats the list without an override to show that the two requests before it left the
    // remembered capabilities alone.
    EXPECT_EQ(toolsWithViews(s.reply(R"({"jsonrpc":"2.0","id":6,"method":"tools/list"})")["result"]["tools"]), 6u);

    // A later "initialize" without the extension turns the views off again.
    s.reply(R"({"jsonrpc":"2.0","id":7,"method":"initialize","params":{"capabilities":{}}})");
    EXPECT_EQ(toolsWithViews(s.reply(R"({"jsonrpc":"2.0","id":8,"method":"tools/list"})")["result"]["tools"]), 0u);
    const auto turnedOn = s.reply(
        R"({"jsonrpc":"2.0","id":9,"method":"tools/list","params":{"_meta":{"io.modelcontextprotocol/clientCapabilities":{"extensions":{"io.modelcontextprotocol/ui":{}}}}}})");
    // The override works in the other direction too. An empty extension object is enough here, so
    // the mimeTypes list is not required to get the view links.
    EXPECT_EQ(toolsWithViews(turnedOn["result"]["tools"]), 6u);
}

TEST(MCPServer, TheInAppHostNeverListsViewResources) {
    test::TempHome home;
    MCPServer app((home.path() / ".velmora/index.sqlite").string(), MCPServer::AppHost{});
    // The check also guards the next steps: with no reply to initialize the test stops here. The
    // same line makes an ordinary server list five views, but this host still lists the two fixed
    // entries alone.
    ASSERT_TRUE(app.handle(appsInitialize));
    const auto listed = JSON::parse(*app.handle(R"({"jsonrpc":"2.0","id":2,"method":"resources/list"})"));
    EXPECT_EQ(uris(listed["result"]["resources"]),
              (std::vector<std::string>{"velmora://overview", "velmora://disk/watch"}));
}

// The template is listed although the index holds no scan, because it describes the form of the
// URI and not an existing scan.
TEST(MCPServer, ViewsAndTheTemplateAreReadWhateverTheIndex) {
    Session s;
    const auto templates = s.reply(R"({"jsonrpc":"2.0","id":1,"method":"resources/templates/list"})")["result"];
    ASSERT_EQ(templates["resourceTemplates"].size(), 1u);
    EXPECT_EQ(templates["resourceTemplates"][0]["uriTemplate"], "velmora://scan/{id}/summary");
    EXPECT_EQ(templates["ttlMs"], 3600000);

    // Views are served without an initialize and without an index.
    const auto page = s.reply(R"({"jsonrpc":"2.0","id":2,"method":"resources/read","params":{"uri":"ui://velmora/reclaim-plan"}})")["result"];
    ASSERT_EQ(page["contents"].size(), 1u);
    EXPECT_EQ(page["contents"][0]["mimeType"], "text/html;profile=mcp-app");
    // A view page may be cached for an hour, like the tool and prompt lists, whereas the resource
    // list allows one minute.
    EXPECT_EQ(page["ttlMs"], 3600000);
    EXPECT_EQ(page["resultType"], "complete");
}
