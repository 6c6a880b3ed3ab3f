// Manual-setup snippets: all eight byte for byte, and for awkward commands the
// shell form still runs the exact command while the JSON and TOML forms stay
// valid and carry it exactly.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "Agents/AgentClientID.hpp"
#include "Agents/AgentSnippets.hpp"
#include "Agents/MCPDeepLinks.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using json = nlohmann::json;
using ID = AgentClientID;

// This path holds no character that the shell form quotes or that JSON escapes, so the expected
// texts below can show it bare.
const std::string kSnippetCommand = "/home/ann/.velmora/bin/velmora-mcp";

TEST(AgentSnippets, AllEightByteForByte) {
    // Claude Desktop, Cursor and Windsurf share this text. It ends at the closing brace with no
    // newline, and an added one would fail the comparison.
    const std::string mcpServers =
        "{\n  \"mcpServers\": {\n    \"velmora\": {\n      \"command\": "
        "\"/home/ann/.velmora/bin/velmora-mcp\",\n"
        "      \"args\": []\n    }\n  }\n}";
    // The Zed text is a bare member without outer braces, unlike the other JSON forms. The Raycast
    // case is compared with the output of MCPDeepLinks, so it checks that both give the same link
    // and not what the link contains.
    const struct {
        ID client;
        std::string text;
    } cases[] = {
        {ID::claudeCode,
         "claude mcp add --scope user --transport stdio velmora -- \\\n  /home/ann/.velmora/bin/velmora-mcp"},
        {ID::vscode,
         "{\n  \"servers\": {\n    \"velmora\": {\n      \"type\": \"stdio\",\n"
         "      \"command\": \"/home/ann/.velmora/bin/velmora-mcp\",\n      \"args\": []\n    }\n  }\n}"},
        {ID::zed,
         "\"context_servers\": {\n  \"velmora\": {\n    \"command\": "
         "\"/home/ann/.velmora/bin/velmora-mcp\",\n"
         "    \"args\": [],\n    \"env\": {}\n  }\n}"},
        {ID::codex,
         "[mcp_servers.velmora]\ncommand = \"/home/ann/.velmora/bin/velmora-mcp\"\nargs = []\n"
         "startup_timeout_sec = 20\ntool_timeout_sec = 45"},
        {ID::raycast, MCPDeepLinks::raycast(kSnippetCommand)},
        {ID::claudeDesktop, mcpServers},
        {ID::cursor, mcpServers},
        {ID::windsurf, mcpServers},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgentSnippets::snippet(c.client, kSnippetCommand), c.text) << AgentClients::rawValue(c.client);
    }
}

TEST(AgentSnippets, AwkwardCommandsStayRunnableAndValid) {
    const std::string commands[] = {
        "/Users/ann/My Tools/velmora-mcp",        // a blank
        "/opt/\"quoted\"/velmora-mcp",            // a double quote
        "C:\\tools\\velmora-mcp",                 // backslashes
        "/home/o'neil/.velmora/bin/velmora-mcp",  // an apostrophe
        "/opt/tab\there/velmora-mcp",             // a tab
        "/home/ren\xC3\xA9/velmora-mcp",          // a non-ASCII letter
        "/opt/$HOME;id/velmora-mcp",              // shell metacharacters
        "/opt/ctl\x01/velmora-mcp",               // a control character
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command);
        // The Claude Code line: its second line, as pasted into a shell, is
        // the command as one word, whatever it holds.
        const auto claude = AgentSnippets::snippet(ID::claudeCode, command);
        // The search finds the backslash that ends the first line. The pattern is four characters
        // long (backslash, newline, two blanks), so adding 4 lands on the first character of the
        // command.
        const auto second = claude.substr(claude.find("\\\n  ") + 4);
        // This holds because the list has no plain path in it: a command that needs no quotes
        // would fail here.
        EXPECT_NE(second, command) << "not quoted";
        // The format prints no newline, so the output can be compared exactly. Had the quotes been
        // missing, "/opt/$HOME;id/velmora-mcp" would be expanded and split at the semicolon, and
        // "My Tools" would arrive as two words that printf joins without the blank.
        const auto echoed = test::runProgram("/bin/sh", {"-c", "printf '%s' " + second});
        EXPECT_EQ(echoed.out, command);

        for (const ID client : {ID::vscode, ID::claudeDesktop, ID::cursor, ID::windsurf}) {
            // The last argument turns exceptions off, so invalid JSON gives a discarded value,
            // which the ASSERT reports together with the client before the value is indexed.
            const auto parsed = json::parse(AgentSnippets::snippet(client, command), nullptr, false);
            ASSERT_FALSE(parsed.is_discarded()) << AgentClients::rawValue(client);
            const char* container = client == ID::vscode ? "servers" : "mcpServers";
            EXPECT_EQ(parsed[container]["velmora"]["command"], command);
        }
        // The braces turn Zed's bare member into a whole JSON document that can be parsed.
        const auto zed = json::parse("{" + AgentSnippets::snippet(ID::zed, command) + "}", nullptr, false);
        ASSERT_FALSE(zed.is_discarded());
        EXPECT_EQ(zed["context_servers"]["velmora"]["command"], command);

        // Invalid TOML makes the parser throw, which fails the test. A missing key gives an empty
        // optional, which does not equal the command.
        const auto codex = toml::parse(AgentSnippets::snippet(ID::codex, command));
        EXPECT_EQ(codex["mcp_servers"]["velmora"]["command"].value<std::string>(), command);
    }
}

TEST(AgentSnippets, TheShellFormQuotesOnlyWhenNeeded) {
    // The second case gathers punctuation that stays unquoted. An apostrophe can't stand inside
    // single quotes, so the quotes are closed, an escaped apostrophe is added and they are opened
    // again: o'neil becomes 'o'\''neil'. The tilde is quoted too, so the shell takes it literally
    // and does not expand it to a home folder.
    const struct {
        std::string command;
        std::string line;
    } cases[] = {
        {"/usr/local/bin/velmora-mcp", "/usr/local/bin/velmora-mcp"},
        {"/a+b=c,d@e:f_g.h-i", "/a+b=c,d@e:f_g.h-i"},
        {"/Users/ann/My Tools/velmora-mcp", "'/Users/ann/My Tools/velmora-mcp'"},
        {"/home/o'neil/m", "'/home/o'\\''neil/m'"},
        {"~/bin/m", "'~/bin/m'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AgentSnippets::snippet(ID::claudeCode, c.command),
                  "claude mcp add --scope user --transport stdio velmora -- \\\n  " + c.line);
    }
}

TEST(AgentSnippets, JSONFormEscapesAsJSONDoes) {
    EXPECT_EQ(AgentSnippets::jsonForm("a\\b\"c\td\ne\x01\x1f/\xC3\xA9"),
              "a\\\\b\\\"c\\td\\ne\\u0001\\u001f/\xC3\xA9");
    // The byte 0xff can't occur in UTF-8, so it is replaced by U+FFFD, whose three bytes are
    // expected here.
    EXPECT_EQ(AgentSnippets::jsonForm("\xff"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmora
