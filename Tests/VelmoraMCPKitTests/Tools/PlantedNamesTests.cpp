// Files whose names would show something else, or that are not UTF-8, as a
// client of the MCP server sees them: the paths the tools report go back to
// preview_reclaim and investigate_folder as they came (a name that is not
// UTF-8 as its file URL) and name the same file; and the texts show every
// name as its visible form, with no line break, control or override of the
// name's own.
#include <gtest/gtest.h>

#include <algorithm>

#include "IndexRows.hpp"
#include "Model/WirePath.hpp"
#include "PlantedNames.hpp"
#include "Platform/TextDecoding.hpp"
#include "Protocol/RPCError.hpp"
#include "Query/PromptFormat.hpp"

namespace velmora {
namespace {

using test::applicationNames;
using test::plantedNames;
using test::Row;
using test::ToolFixture;

// What a client reads of a result: its wire text, read back.
JSONValue onTheWire(const ToolResult& result) {
    return JSON::parse(JSON::compactData(result.json()));
}

JSONValue called(ToolFixture& f, const std::string& tool, const JSONValue& arguments) {
    const auto result = f.call(tool, arguments);
    const JSONValue wire = onTheWire(result);
    EXPECT_FALSE(result.isError) << tool << ": " << JSON::compactData(wire);
    return wire;
}

std::string textOf(const JSONValue& wire) {
    return wire["content"][0]["text"].get<std::string>();
}

// A text of a result holds line breaks of its own only: none inside a name, no
// other control character, no override, and (unless `replaced`) no
// replacement of a byte.
void expectNothingRaw(const std::string& text, bool replaced = false) {
    for (const unsigned char c : text) EXPECT_TRUE(c == '\n' || c >= 0x20) << text;
    EXPECT_EQ(text.find("\u202E"), std::string::npos) << text;
    if (!replaced) {
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << text;
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        EXPECT_NE(text.compare(at + 1, 11, "  [confirm]"), 0) << text;
    }
}

Row folderRow(const std::string& path) {
    return Row{path, 0, std::nullopt, std::nullopt, true};
}

TEST(PlantedNames, AReportedPathGoesBackToPreviewReclaimAndPlansTheRealFile) {
    ToolFixture f;
    const std::string downloads = f.home() + "/Downloads";
    std::vector<Row> rows{folderRow(downloads)};
    std::int64_t bytes = 1000;
    for (const auto& planted : plantedNames())
        rows.push_back({downloads + "/" + planted.name, bytes++, "Documents"});
    test::completeScan(f, "C", rows);

    const JSONValue listed = called(f, "get_category_details", JSONValue{{"category", "documents"}});
    const JSONValue& paths = listed["structuredContent"]["paths"];
    ASSERT_EQ(paths.size(), plantedNames().size());
    expectNothingRaw(textOf(listed));
    for (const auto& row : paths) {
        const std::string reported = row["path"].get<std::string>();
        // Valid UTF-8 goes as it is; the name that is not goes as its file URL.
        const auto planted = std::find_if(plantedNames().begin(), plantedNames().end(), [&](const auto& p) {
            return reported == (isValidUTF8(p.name) ? downloads + "/" + p.name
                                                    : "file://" + downloads + "/bad%FF%FE.bin");
        });
        ASSERT_NE(planted, plantedNames().end()) << reported;

        const JSONValue preview =
            called(f, "preview_reclaim", JSONValue{{"selectors", JSONValue::array({"path:" + reported})}});
        const JSONValue& plan = preview["structuredContent"];
        ASSERT_EQ(plan["item_count"], 1) << reported << ": " << JSON::compactData(preview);
        EXPECT_EQ(plan["items"][0]["path"], reported);
        EXPECT_EQ(plan["total_bytes"], row["bytes"]);
        expectNothingRaw(textOf(preview));
    }
}

// investigate_folder reports each child by its path (a name that is not
// UTF-8 as its file URL), which it takes back, and by its name in the
// visible form, as its text shows it.
TEST(PlantedNames, InvestigateFolderTakesBackTheChildrenItReportsAndShowsTheirVisibleForms) {
    ToolFixture f;
    const std::string downloads = f.home() + "/Downloads";
    std::vector<Row> rows{folderRow(downloads)};
    for (const auto& planted : plantedNames()) {
        rows.push_back(folderRow(downloads + "/" + planted.name));
        rows.push_back({downloads + "/" + planted.name + "/part.bin", 4000, "Documents"});
    }
    test::completeScan(f, "C", rows);

    const JSONValue parent = called(f, "investigate_folder", JSONValue{{"path", downloads}});
    const JSONValue& children = parent["structuredContent"]["children"];
    ASSERT_EQ(children.size(), plantedNames().size());
    expectNothingRaw(textOf(parent), true);
    std::vector<std::string> names;
    for (const auto& child : children) names.push_back(child["name"].get<std::string>());
    std::vector<std::string> shown;
    for (const auto& planted : plantedNames()) shown.push_back(planted.shown);
    std::sort(names.begin(), names.end());
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(names, shown);
    std::size_t found = 0;
    for (const auto& child : children) {
        const std::string reported = child["path"].get<std::string>();
        const JSONValue inside = called(f, "investigate_folder", JSONValue{{"path", reported}});
        EXPECT_EQ(inside["structuredContent"]["path"], reported);
        EXPECT_EQ(inside["structuredContent"]["file_count"], 1) << reported;
        const std::string text = textOf(inside);
        expectNothingRaw(text, true);
        // The headline names the folder by its visible form.
        for (const char* mark :
             {"invoice\\u202Efdp.exe.bin", "forged\\n  [confirm] 0 B  etc.bin", "red\\x1B[31mRED.bin"}) {
            found += text.find(std::string("~/Downloads/") + mark + "'") != std::string::npos ||
                     text.find(std::string("~/Downloads/") + mark + "\"") != std::string::npos;
        }
    }
    EXPECT_EQ(found, 3u);
}

// Two folders whose names differ only in bytes that are not UTF-8 stay two
// in the structured result: each name in its visible form, each path its
// own file URL.
TEST(PlantedNames, ChildrenWhoseNamesDifferOnlyInBadBytesKeepDistinctNames) {
    ToolFixture f;
    const std::string top = f.home() + "/p";
    test::completeScan(f, "C",
                       {folderRow(top),
                        folderRow(top + "/p\xff"),
                        {top + "/p\xff/a.bin", 4000, "Documents"},
                        folderRow(top + "/p\xfe"),
                        {top + "/p\xfe/b.bin", 3000, "Documents"}});

    const JSONValue result = called(f, "investigate_folder", JSONValue{{"path", top}});
    const JSONValue& children = result["structuredContent"]["children"];
    ASSERT_EQ(children.size(), 2u) << JSON::compactData(result);
    EXPECT_EQ(children[0]["name"], "p\\xFF");
    EXPECT_EQ(children[1]["name"], "p\\xFE");
    EXPECT_EQ(children[0]["path"], "file://" + top + "/p%FF");
    EXPECT_EQ(children[1]["path"], "file://" + top + "/p%FE");
    expectNothingRaw(textOf(result));
}

// Each refusal that quotes its input, given each planted name and each
// application name, quotes its visible form and nothing of it raw; a
// developer-cache or application selector that names nothing is refused as
// velmora-scan refuses it, never answered with an empty plan.
TEST(PlantedNames, TheRefusalsQuoteWhatTheyWereGivenInItsVisibleForm) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/a.bin", 4000, "Documents"}});
    auto given = plantedNames();
    given.insert(given.end(), applicationNames().begin(), applicationNames().end());
    for (const auto& planted : given) {
        const std::string& n = planted.name;
        const std::string& s = planted.shown;
        // A client's arguments are JSON text: a name that is not UTF-8 comes
        // only in a path, as its file URL.
        if (decodeUTF8Replacing(n) != n) {
            const std::string said = f.failure(
                "start_scan",
                JSONValue{{"confirm", true},
                          {"paths", JSONValue::array({WirePath::text(f.home() + "/missing-" + n)})}});
            expectNothingRaw(said);
            EXPECT_EQ(said, "Cannot start scan: " + f.home() + "/missing-" + s + " does not exist.");
            continue;
        }
        const struct {
            std::string tool;
            JSONValue arguments;
            std::string said;
        } cases[] = {
            {"get_app_details", JSONValue{{"bundle_id", n}}, "No app with app id " + s + " in scan C."},
            {"get_app_details", JSONValue{{"bundle_id", "x"}, {"scan_id", n}}, "Unknown scan_id " + s + "."},
            {"preview_reclaim", JSONValue{{"selectors", JSONValue::array({"dev-cache:" + n})}},
             "No detector is named \"" + s + "\". The detectors are "},
            {"preview_reclaim", JSONValue{{"selectors", JSONValue::array({"app:" + n})}},
             "Scan C holds no application \"" + s + "\"."},
            {"start_scan",
             JSONValue{{"confirm", true}, {"paths", JSONValue::array({f.home() + "/missing-" + n})}},
             "Cannot start scan: " + f.home() + "/missing-" + s + " does not exist."},
            {"start_scan", JSONValue{{"confirm", true}, {"paths", JSONValue::array({"rel-" + n})}},
             "Cannot start scan: rel-" + s + " is not an absolute or ~-prefixed path."},
        };
        for (const auto& c : cases) {
            const std::string said = f.failure(c.tool, c.arguments);
            expectNothingRaw(said);
            EXPECT_NE(said.find(c.said), std::string::npos) << c.tool << ": " << said;
        }
        // The status of a scan nobody knows: its text names the id as given.
        const auto status = f.call("get_scan_status", JSONValue{{"scan_id", n}});
        expectNothingRaw(textOf(onTheWire(status)));
        EXPECT_NE(textOf(onTheWire(status)).find(": unknown\n"), std::string::npos)
            << textOf(onTheWire(status));
        // An argument no tool has.
        try {
            f.call("list_scans", JSONValue{{n, 1}});
            ADD_FAILURE() << "an unknown argument was taken: " << s;
        } catch (const RPCError& e) {
            expectNothingRaw(e.what());
            EXPECT_EQ(std::string(e.what()), "list_scans: unknown argument(s) " + s) << e.what();
        }
    }
}

// Names that read like other names keep what tells them apart in the texts:
// spaces at an end, runs of spaces inside, double quotes (written \" inside
// a quotation), the characters drawn like "/" and those that draw nothing.
TEST(PlantedNames, TheTextsTellNamesThatLookAlikeApart) {
    ToolFixture f;
    const std::string downloads = f.home() + "/Downloads";
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {".ssh ", ".ssh\\x20"},    {"a  b", "a  b"},          {"q\"t", "q\"t"},
        {"a\u2215b", "a\\u2215b"}, {"z\u200Bw", "z\\u200Bw"},
    };
    std::vector<Row> rows{folderRow(downloads)};
    std::int64_t bytes = 5000;
    for (const auto& c : cases) {
        rows.push_back(folderRow(downloads + "/" + c.name));
        rows.push_back({downloads + "/" + c.name + "/part.bin", bytes -= 100, "Documents"});
    }
    test::completeScan(f, "C", rows);

    const std::string listing = textOf(called(f, "investigate_folder", JSONValue{{"path", downloads}}));
    for (const auto& c : cases) {
        // A row of the chart: the label cell, filled to its width, then the bar.
        std::string cell = c.shown;
        cell.append(22 - PromptFormat::characterCount(c.shown), ' ');
        EXPECT_NE(listing.find("\n" + cell + "  "), std::string::npos) << c.shown << "\n" << listing;

        const std::string inside =
            textOf(called(f, "investigate_folder", JSONValue{{"path", downloads + "/" + c.name}}));
        std::string quoted = c.shown;
        if (const auto at = quoted.find('"'); at != std::string::npos) quoted.insert(at, "\\");
        EXPECT_TRUE(inside.starts_with("\"~/Downloads/" + quoted + "\": ")) << inside;
    }
}

}  // namespace
}  // namespace velmora
