// The configuration editors: JSON files edited in their container, JSON with
// comments only recognised, the TOML line editor (every result it writes is
// checked by toml++), its refusals, and the line diff behind the review.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Agents/JSONCText.hpp"
#include "Agents/JSONMCPConfig.hpp"
#include "Agents/LineDiff.hpp"
#include "Agents/MCPConfigError.hpp"
#include "Agents/TOMLMCPConfig.hpp"
#include "Model/JSONText.hpp"

namespace velmora {
namespace {

using Kind = MCPConfigError::Kind;
using json = nlohmann::json;

// Runs f and turns a thrown MCPConfigError into its kind, so a table row can state its expected
// refusal as a value and nullopt for success. Exceptions of other types pass through and fail the
// test, and whatever f returns is dropped.
template <typename F>
std::optional<Kind> errorOf(F&& f) {
    try {
        f();
    } catch (const MCPConfigError& e) {
        return e.kind();
    }
    return std::nullopt;
}

// The entry handed to the JSON editors. json::array() makes args an empty array, and sorted output
// puts args ahead of command although it is listed second here.
const json kEntry = {{"command", "/home/ann/.velmora/bin/velmora-mcp"}, {"args", json::array()}};

TEST(JSONText, PrettyFormHasTwoSpacesSpacedColonsSortedKeysPlainSlashesAndAFinalLineFeed) {
    // Keys are given out of order, b before a and y before x, and empty containers sit beside
    // filled ones, so the expected text pins both the sorting and the short forms {} and [].
    const json value = {{"b", {{"y", json::array({1, "a/b"})}, {"x", json::object()}}}, {"a", json::array()}};
    EXPECT_EQ(JSONText::pretty(value),
              "{\n  \"a\" : [],\n  \"b\" : {\n    \"x\" : {},\n    \"y\" : [\n      1,\n      \"a/b\"\n    ]\n  }\n}\n");
    // The byte 0xff cannot occur in UTF-8. A json value holds it without complaint, so the fault
    // has to surface as EncodeError when the text is made, not as a silently replaced character.
    EXPECT_THROW(JSONText::pretty(json("\xff")), JSONText::EncodeError);
}

TEST(JSONMCPConfig, AddingToEmptyFilesGivesJustTheContainerAndTheEntry) {
    const std::string expected =
        "{\n  \"mcpServers\" : {\n    \"velmora\" : {\n      \"args\" : [],\n"
        "      \"command\" : \"/home/ann/.velmora/bin/velmora-mcp\"\n    }\n  }\n}\n";
    // A missing file, a file of zero bytes and one of whitespace must give the same result. The
    // last two are not valid JSON, so they have to be caught before parsing or they would be
    // refused.
    for (const std::optional<std::string>& data : {std::optional<std::string>(), std::optional<std::string>(""),
                                                   std::optional<std::string>(" \n\t\n")}) {
        EXPECT_EQ(JSONMCPConfig::adding(kEntry, "velmora", "mcpServers", data, "~/.cursor/mcp.json"), expected);
    }
}

TEST(JSONMCPConfig, AddingKeepsOtherMembersAndReplacesTheEntry) {
    const std::string before =
        R"({"theme":"dark","mcpServers":{"other":{"command":"x"},"velmora":{"command":"old"}}})";
    // The result is parsed again because this test is about which members survive, not about
    // layout. The theme and the other server must come through unchanged.
    const auto after = json::parse(JSONMCPConfig::adding(kEntry, "velmora", "mcpServers", before, "p"));
    EXPECT_EQ(after["theme"], "dark");
    EXPECT_EQ(after["mcpServers"]["other"]["command"], "x");
    EXPECT_EQ(after["mcpServers"]["velmora"], kEntry);
}

TEST(JSONMCPConfig, RefusesFilesItCannotRewriteFaithfully) {
    // An empty adding or removing means no exception is expected. That alone does not tell whether
    // a removal produced text, so removesNothing marks the rows where the result must be nullopt.
    struct Case {
        std::string data;
        std::optional<Kind> adding;
        std::optional<Kind> removing;
        bool removesNothing;
    };
    // Rewriting would lose the comment in the first row, and the trailing comma in the second is
    // not plain JSON, so both are refused. A root array has no place for the container. A
    // container that is an array blocks adding, but it holds no velmora member, so removing
    // reports nothing to do instead of an error.
    const std::vector<Case> cases = {
        {"{\n// mine\n\"mcpServers\": {\"velmora\": {}}}", Kind::unreadableJSON, Kind::unreadableJSON, false},
        {R"({"mcpServers": {"velmora": {}},})", Kind::unreadableJSON, Kind::unreadableJSON, false},
        {R"([1, 2])", Kind::unexpectedShape, Kind::unexpectedShape, false},
        {R"({"mcpServers": ["velmora"]})", Kind::unexpectedShape, std::nullopt, true},
        {R"({"mcpServers": {"other": {}}})", std::nullopt, std::nullopt, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(errorOf([&] { JSONMCPConfig::adding(kEntry, "velmora", "mcpServers", c.data, "p"); }), c.adding)
            << c.data;
        // The starting value differs from nullopt, so a later nullopt must have come from removing
        // itself. If the call throws, the assignment is skipped and "unset" stays.
        std::optional<std::string> removed = "unset";
        EXPECT_EQ(errorOf([&] { removed = JSONMCPConfig::removing("velmora", "mcpServers", c.data, "p"); }),
                  c.removing)
            << c.data;
        if (c.removesNothing) {
            EXPECT_EQ(removed, std::nullopt) << c.data;
        }
    }
    try {
        // The last argument is the path shown to the user. It goes into the message as given, with
        // the tilde unexpanded.
        JSONMCPConfig::parse(std::string("{,"), "~/.cursor/mcp.json");
        FAIL();
    } catch (const MCPConfigError& e) {
        EXPECT_STREQ(e.what(), "~/.cursor/mcp.json is not plain JSON. Use Manual setup.");
    }
}

TEST(JSONMCPConfig, RemovingTheLastEntryLeavesAnEmptyContainer) {
    // The emptied container stays as {} and is not deleted with its last entry. The container name
    // is a parameter, here servers, so the editor is not tied to mcpServers.
    EXPECT_EQ(JSONMCPConfig::removing("velmora", "servers", R"({"servers":{"velmora":{"type":"stdio"}}})", "p"),
              "{\n  \"servers\" : {}\n}\n");
}

TEST(JSONMCPConfig, EntryPresentToleratesCommentsCommasAndBrokenText) {
    struct Case {
        std::optional<std::string> data;
        bool present;
    };
    // Only a member inside the container counts, so velmora beside context_servers in the fourth
    // row is not an entry. Comments and trailing commas do not hide one. Text cut off in
    // mid-object still counts as present when the name follows the container, as in the sixth row,
    // while the seventh lacks the name.
    const std::vector<Case> cases = {
        {std::nullopt, false},
        {"", false},
        {R"({"context_servers": {"velmora": {}}})", true},
        {R"({"context_servers": {"other": {}}, "velmora": 1})", false},
        {"{\n  // settings\n  \"context_servers\": {\n    \"velmora\": {}, /* on */\n  },\n}", true},
        {"{ \"context_servers\": { \"velmora\": { broken", true},
        {"{ \"context_servers\": { broken", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JSONMCPConfig::entryPresent(c.data, "context_servers", "velmora"), c.present) << c.data.value_or("-");
    }
}

TEST(JSONCText, StripsCommentsAndTrailingCommasOutsideStringsOnly) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {R"({"a": "x // y /* z"} // end)", R"({"a": "x // y /* z"} )"},
        {R"({"a": "q\" // still"}/* c */)", R"({"a": "q\" // still"} )"},
        {"[1,/* c */2]", "[1, 2]"},
        {"[1 /*/ 2 */]", "[1  ]"},
        {"[1, /* open", "[1,  "},
        {"{\"a\": 1,\n  }", "{\"a\": 1\n  }"},
        {"[1,\n 2 ,\t]", "[1,\n 2 \t]"},
        {"[1, 2] ,", "[1, 2] ,"},
        {"a / b //", "a / b "},
    };
    for (const auto& c : cases) EXPECT_EQ(JSONCText::strip(c.in), c.out) << c.in;
}

// The table of TOML edits; every written result must also be valid TOML.
void expectValidTOML(const std::string& text) {
    // ADD_FAILURE records the parser's description with the text and lets the caller go on to its
    // next row.
    try {
        (void)toml::parse(text);
    } catch (const toml::parse_error& e) {
        ADD_FAILURE() << "not valid TOML: " << e.description() << "\n" << text;
    }
}

TEST(TOMLMCPConfig, AddingWritesOneBlockAndKeepsTheRestOfTheFile) {
    // The timeouts of 20 and 45 are supplied by the editor, since adding receives just the command
    // and its arguments. The empty argument list is still written out as args = [].
    const std::string block =
        "[mcp_servers.velmora]\ncommand = \"/home/ann/.velmora/bin/velmora-mcp\"\nargs = []\n"
        "startup_timeout_sec = 20\ntool_timeout_sec = 45\n";
    struct Case {
        std::optional<std::string> before;
        std::string after;
    };
    // A last line without a line feed gets one, then a blank line before the block. In the fourth
    // row the old table and its env subtable both go, the new block moves to the end behind other,
    // and the surplus blank lines shrink to one. In the fifth a commented header is no header, and
    // the # in a quoted key starts no comment.
    const std::vector<Case> cases = {
        {std::nullopt, block},
        {"", block},
        {"model = \"o3\" # mine", "model = \"o3\" # mine\n\n" + block},
        {"# top comment\nmodel = \"o3\"\n\n[mcp_servers.velmora]\ncommand = \"old\"\n\n[mcp_servers.velmora.env]\n"
         "KEY = \"v\"\n\n[mcp_servers.other]\ncommand = \"x\" # keep\n\n\n",
         "# top comment\nmodel = \"o3\"\n\n[mcp_servers.other]\ncommand = \"x\" # keep\n\n" + block},
        {"# [mcp_servers.velmora]\n[profiles.\"a#b\"]\nx = 1\n", "# [mcp_servers.velmora]\n[profiles.\"a#b\"]\nx = 1\n\n" + block},
    };
    for (const auto& c : cases) {
        const auto after = TOMLMCPConfig::adding("/home/ann/.velmora/bin/velmora-mcp", {}, "velmora", c.before, "p");
        EXPECT_EQ(after, c.after) << c.before.value_or("-");
        expectValidTOML(after);
        // Reading the values back through the parser shows that the keys belong to the velmora
        // table and not to whichever table stood before it.
        const auto table = toml::parse(after);
        EXPECT_EQ(table["mcp_servers"]["velmora"]["command"].value<std::string>(),
                  "/home/ann/.velmora/bin/velmora-mcp");
        EXPECT_EQ(table["mcp_servers"]["velmora"]["args"].as_array()->size(), 0u);
        EXPECT_EQ(table["mcp_servers"]["velmora"]["startup_timeout_sec"].value<int>(), 20);
        EXPECT_EQ(table["mcp_servers"]["velmora"]["tool_timeout_sec"].value<int>(), 45);
    }
}

TEST(TOMLMCPConfig, RemovingLeavesSingleBlankLinesAndNoneAtTheStart) {
    // The velmora table and its env subtable lie apart, with [a] and [b] between them, so a
    // removal that stopped after the first match would leave env behind. The leading blank lines
    // and the run of three before [b] test the tidying.
    const std::string before =
        "\n\n[mcp_servers.velmora]\ncommand = \"x\"\n\n[a]\nx = 1\n\n\n\n[b] # b\ny = 2\n\n[mcp_servers.velmora.env]\n"
        "K = \"v\"\n";
    const auto after = TOMLMCPConfig::removing("velmora", before, "p");
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, "[a]\nx = 1\n\n[b] # b\ny = 2\n");
    expectValidTOML(*after);
    // An empty string means the file held nothing but the entry and is now empty. nullopt, as in
    // the next checks, means there was nothing to remove and so no edit to offer.
    EXPECT_EQ(TOMLMCPConfig::removing("velmora", "[mcp_servers.velmora]\ncommand = \"x\"\n", "p"), "");
    EXPECT_EQ(TOMLMCPConfig::removing("velmora", "[a]\n", "p"), std::nullopt);
    EXPECT_EQ(TOMLMCPConfig::removing("velmora", std::nullopt, "p"), std::nullopt);
}

TEST(TOMLMCPConfig, OtherFormsAreRecognisedAndRefused) {
    struct Case {
        std::string text;
        // The first flag marks a header for the entry or a table below it, the second an entry
        // written as a dotted key or inline table, the third an mcp_servers that is itself an
        // inline table.
        TOMLMCPConfig::Scan scan;
        std::optional<Kind> adding;
        std::optional<Kind> removing;
    };
    // TOML does not let a later header extend an inline table, so adding is refused in the third
    // row even though velmora is absent, while removing has nothing to do there. A lone env
    // subtable counts as the entry's table, and quotes or spaces around the dot do not change a
    // header's path. Brackets inside a string value are no header.
    const std::vector<Case> cases = {
        {"mcp_servers.velmora.command = \"x\"\n", {false, true, false}, Kind::unsupportedTOML, Kind::unsupportedTOML},
        {"[mcp_servers]\nvelmora = { command = \"x\" }\n", {false, true, false}, Kind::unsupportedTOML,
         Kind::unsupportedTOML},
        {"mcp_servers = { other = { command = \"x\" } }\n", {false, false, true}, Kind::unsupportedTOML,
         std::nullopt},
        {"mcp_servers = { 'velmora' = { command = \"x\" } }\n", {false, true, true}, Kind::unsupportedTOML,
         Kind::unsupportedTOML},
        {"[mcp_servers.velmora.env]\nK = 1\n", {true, false, false}, std::nullopt, std::nullopt},
        {"[\"mcp_servers\" . velmora]\n", {true, false, false}, std::nullopt, std::nullopt},
        {"x = \"[mcp_servers.velmora]\"\n", {false, false, false}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TOMLMCPConfig::scan(c.text, "velmora"), c.scan) << c.text;
        EXPECT_EQ(errorOf([&] { TOMLMCPConfig::adding("c", {}, "velmora", c.text, "p"); }), c.adding) << c.text;
        EXPECT_EQ(errorOf([&] { TOMLMCPConfig::removing("velmora", c.text, "p"); }), c.removing) << c.text;
        // An inline mcp_servers without velmora does not make the entry present, so the third flag
        // plays no part here.
        EXPECT_EQ(TOMLMCPConfig::entryPresent(c.text, "velmora"), c.scan.hasTable || c.scan.hasOtherForm) << c.text;
    }
}

TEST(TOMLMCPConfig, AHeaderLineInsideAMultiLineStringIsRefusedRatherThanBreakingTheFile) {
    // The second line looks like a header but is string content. Cutting from there on would take
    // the closing quotes with it and leave the string open.
    const std::string text =
        "notes = \"\"\"\n[mcp_servers.velmora]\nstill the string\n\"\"\"\nmodel = \"o3\"\n";
    // Proves the input valid first, so the refusals below come from the risk of the edit and not
    // from a file that was broken already.
    expectValidTOML(text);
    EXPECT_EQ(errorOf([&] { TOMLMCPConfig::adding("c", {}, "velmora", text, "~/.codex/config.toml"); }),
              Kind::unsupportedTOML);
    EXPECT_EQ(errorOf([&] { TOMLMCPConfig::removing("velmora", text, "~/.codex/config.toml"); }),
              Kind::unsupportedTOML);
}

TEST(TOMLMCPConfig, KeyPathsHeadersAndQuoting) {
    using Path = std::optional<std::vector<std::string>>;
    // Spaces around dots are dropped and a dot inside quotes does not split. Double quotes process
    // escapes, so \" yields a quote, while single quotes keep the backslash in d\e as it is.
    EXPECT_EQ(TOMLMCPConfig::parseKeyPath(" a . \"b.c\\\"\" . 'd\\e' "), Path({"a", "b.c\"", "d\\e"}));
    EXPECT_EQ(TOMLMCPConfig::parseKeyPath("\"\".é"), Path({"", "é"}));
    // Covers a missing part at either side of a dot, an unclosed quote of both sorts, and two bare
    // words without a dot. An empty part is accepted only in quotes, as in the check above.
    for (const char* bad : {"", "  ", "a.", "a..b", "\"open", "a b", "'x"}) {
        EXPECT_EQ(TOMLMCPConfig::parseKeyPath(bad), std::nullopt) << bad;
    }
    // Double brackets give the same path as single ones, so an array of tables under the entry's
    // name is noticed too.
    EXPECT_EQ(TOMLMCPConfig::tableHeader("  [[mcp_servers.velmora]] # x"), Path({"mcp_servers", "velmora"}));
    EXPECT_EQ(TOMLMCPConfig::tableHeader("[\"a#b\"] # c"), Path({"a#b"}));
    EXPECT_EQ(TOMLMCPConfig::tableHeader("# [mcp_servers.velmora]"), std::nullopt);
    EXPECT_EQ(TOMLMCPConfig::tableHeader("[]"), std::nullopt);
    EXPECT_EQ(TOMLMCPConfig::quote("a\tb\"c\\d\x01\x7f"), "\"a\\tb\\\"c\\\\d\\u0001\\u007F\"");
    expectValidTOML("k = " + TOMLMCPConfig::quote("a\tb\"c\\d\x01\n\r"));
    EXPECT_EQ(TOMLMCPConfig::block("c", {"--x", "y z"}, "velmora"),
              "[mcp_servers.velmora]\ncommand = \"c\"\nargs = [\"--x\", \"y z\"]\nstartup_timeout_sec = 20\n"
              "tool_timeout_sec = 45\n");
}

TEST(LineDiff, RowsOfTheWholeFiles) {
    using K = DiffLine::Kind;
    using Rows = std::vector<DiffLine>;
    // A line feed ends a line and does not begin another, so no empty row follows b, while the
    // blank line in the middle is kept. This is also why a missing final line feed shows no
    // difference below.
    EXPECT_EQ(LineDiff::lines("a\n\nb\n"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(LineDiff::lines("").empty());
    EXPECT_EQ(LineDiff::diff("x\ny\n", "x\ny"), (Rows{{K::same, "x"}, {K::same, "y"}}));
    // Where lines differ, removed rows come before added ones, and the shared b is kept as one row
    // between them.
    EXPECT_EQ(LineDiff::diff("a\nb\n", "b\nc\n"), (Rows{{K::removed, "a"}, {K::same, "b"}, {K::added, "c"}}));
    EXPECT_EQ(LineDiff::diff("a\n", "b\n"), (Rows{{K::removed, "a"}, {K::added, "b"}}));
    EXPECT_EQ(LineDiff::diff("", "a\n"), (Rows{{K::added, "a"}}));

    std::string big;
    // With 4001 old lines the diff no longer looks for common lines: all of them are listed as
    // removed, then both new lines as added, which makes 4001 + 2 = 4003 rows. Index 4000 is the
    // last removal, and "same" at 4001 counts as added although the old text has it too.
    for (int i = 0; i < 4001; ++i) big += "same\n";
    const auto rows = LineDiff::diff(big, "same\nnew\n");
    ASSERT_EQ(rows.size(), 4003u);
    EXPECT_EQ(rows[4000], (DiffLine{K::removed, "same"}));
    EXPECT_EQ(rows[4001], (DiffLine{K::added, "same"}));
    EXPECT_EQ(rows[4002], (DiffLine{K::added, "new"}));
}

}  // namespace
}  // namespace velmora
