/*
 * Calls the app list, app details and developer cache tools by name on a small index and checks
 * the JSON they return. A test first writes a completed scan, then adds rollup or cache rows under
 * the same scan id where it needs them, and calls the tool last. The paging loops send next_cursor
 * back as the cursor argument until it is null, collecting page sizes and keys on the way. Refused
 * arguments are read through invalidParams, and lookups that find no app through the fixture's
 * failure method.
 */
#include <gtest/gtest.h>

#include <set>

#include "../Tools/SchemaCheck.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexRows.hpp"
#include "Tools/AppDetailsTool.hpp"
#include "Tools/ListAppsTool.hpp"
#include "Tools/ListDevCachesTool.hpp"
#include "Tools/Paging.hpp"

namespace velmora {
namespace {

using test::Row;
using test::ToolFixture;

// Sizes grow with the index, so the last app built is the largest. The breakdown mixes a whole
// number, a fraction and a text to show how each kind of value is reported.
std::vector<AppRollup> rollups(int count) {
    std::vector<AppRollup> apps;
    for (int i = 0; i < count; ++i) {
        apps.push_back(AppRollup{std::nullopt, "C", "org.app" + std::to_string(i), "App " + std::to_string(i),
                                 10000 + i, R"({"bundle": 9000, "Caches": 1000.7, "note": "x"})"});
    }
    return apps;
}

TEST(ListApps, PagesEveryRollupWithItsBreakdown) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    AppRollupStore::replaceAppRollups(f.writer(), "C", rollups(45));

    std::vector<std::string> seen;
    // A null cursor stands for the first page, and the loop then sends no cursor argument at all.
    JSONValue cursor;
    std::vector<std::size_t> sizes;
    do {
        JSONValue arguments{{"limit", 20}};
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const JSONValue page = test::payloadOf(f, "list_apps", arguments);
        // The total covers the whole scan, so it stays 45 on every page, including the last one
        // with 5 apps.
        EXPECT_EQ(page["total_apps"], 45);
        EXPECT_EQ(page["scan_id"], "C");
        EXPECT_EQ(test::schemaProblem(ListAppsTool::staticDefinition().json(false)["outputSchema"], page), "");
        sizes.push_back(page["apps"].size());
        for (const auto& app : page["apps"]) seen.push_back(app["bundle_id"].get<std::string>());
        cursor = page["next_cursor"];
    } while (!cursor.is_null());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{20, 20, 5}));
    ASSERT_EQ(seen.size(), 45u);
    // The rollups were stored in rising size, so finding the 10044 byte app first shows that the
    // tool sorts by size, largest first.
    EXPECT_EQ(seen.front(), "org.app44");
    EXPECT_EQ(seen.back(), "org.app0");

    const JSONValue first = test::payloadOf(f, "list_apps", JSONValue{{"limit", 1}});
    // 10044 bytes are 10.044 KB, shown as 10.04 KB. In the breakdown 1000.7 is cut to 1000, and
    // the text value is left out instead of failing the call.
    EXPECT_EQ(first["apps"][0], JSON::parse(R"({"bundle_id":"org.app44","display_name":"App 44","bytes":10044,
        "human":"10.04 KB","breakdown":[{"source":"bundle","bytes":9000,"human":"9.00 KB"},
        {"source":"Caches","bytes":1000,"human":"1.00 KB"}]})"));
    EXPECT_EQ(first["next_cursor"], Paging::encode(1));

    // Offset 60 lies past the 45 rows. That gives an empty last page, not an error, and the total
    // is still reported.
    const JSONValue past = test::payloadOf(f, "list_apps", JSONValue{{"cursor", Paging::encode(60)}});
    EXPECT_EQ(past["apps"], JSONValue::array());
    EXPECT_TRUE(past["next_cursor"].is_null());
    EXPECT_EQ(past["total_apps"], 45);
}

TEST(ListApps, AScanWithoutRollups) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    const JSONValue p = test::payloadOf(f, "list_apps");
    EXPECT_EQ(p["total_apps"], 0);
    EXPECT_EQ(p["apps"], JSONValue::array());
    EXPECT_TRUE(p["next_cursor"].is_null());
    EXPECT_EQ(test::invalidParams(f, "list_apps", JSONValue{{"limit", 51}}), "limit must be an integer between 1 and 50");
}

TEST(AppDetails, OneApplicationWithItsLargestItems) {
    ToolFixture f;
    const std::string h = f.home();
    // Four records carry the Slack id, with 500, 300, 300 and 100 bytes. The 900 byte record
    // belongs to another app and would come first if the tool did not filter by bundle id.
    test::completeScan(f, "C",
                       {{h + "/Applications/Slack.app", 500, std::string("Apps"), std::string("com.tinyspeck.slackmacgap"), true},
                        {h + "/Applications/Slack.app/Contents/a", 300, std::string("Apps"), std::string("com.tinyspeck.slackmacgap")},
                        {h + "/Library/Caches/com.tinyspeck.slackmacgap/b", 300, std::string("SystemData"), std::string("com.tinyspeck.slackmacgap")},
                        {h + "/Library/Caches/com.tinyspeck.slackmacgap/c", 100, std::string("SystemData"), std::string("com.tinyspeck.slackmacgap")},
                        {h + "/other", 900, std::string("Other"), std::string("org.other")}});
    // Rollups are written by hand here and must agree with the records: 500 + 300 + 300 + 100 =
    // 1200. The app org.empty has a rollup but no records, while org.other has a record but no
    // rollup.
    AppRollupStore::replaceAppRollups(
        f.writer(), "C",
        {AppRollup{std::nullopt, "C", "com.tinyspeck.slackmacgap", "Slack", 1200, R"({"bundle": 800, "Caches": 400})"},
         AppRollup{std::nullopt, "C", "org.empty", "Empty", 10, "not json"}});

    const JSONValue p = test::payloadOf(f, "get_app_details",
                                        JSONValue{{"bundle_id", "com.tinyspeck.slackmacgap"}, {"limit", 2}});
    EXPECT_EQ(p["scan_id"], "C");
    EXPECT_EQ(p["display_name"], "Slack");
    EXPECT_EQ(p["bytes"], 1200);
    EXPECT_EQ(p["breakdown"].size(), 2u);
    ASSERT_EQ(p["largest_items"].size(), 2u);
    EXPECT_EQ(p["largest_items"][0], (JSONValue{{"path", h + "/Applications/Slack.app"}, {"is_directory", true},
                                                {"bytes", 500}, {"human", "500 B"}}));
    // Equal sizes by path.
    EXPECT_EQ(p["largest_items"][1]["path"], h + "/Applications/Slack.app/Contents/a");
    // Two of the four items were returned, so the next page starts at offset 2.
    EXPECT_EQ(p["next_cursor"], Paging::encode(2));
    EXPECT_EQ(test::schemaProblem(AppDetailsTool::staticDefinition().json(false)["outputSchema"], p), "");

    // Exactly offset + limit entries: the page ends the list.
    const JSONValue rest = test::payloadOf(
        f, "get_app_details", JSONValue{{"bundle_id", "com.tinyspeck.slackmacgap"}, {"limit", 2}, {"cursor", p["next_cursor"]}});
    EXPECT_EQ(rest["largest_items"].size(), 2u);
    EXPECT_TRUE(rest["next_cursor"].is_null());

    // Rollup without records, and a breakdown that does not parse.
    const JSONValue empty = test::payloadOf(f, "get_app_details", JSONValue{{"bundle_id", "org.empty"}});
    EXPECT_EQ(empty["largest_items"], JSONValue::array());
    EXPECT_EQ(empty["breakdown"], JSONValue::array());
    EXPECT_TRUE(empty["next_cursor"].is_null());

    // Bundle ids are exact: another letter case names no application.
    EXPECT_EQ(f.failure("get_app_details", JSONValue{{"bundle_id", "COM.tinyspeck.slackmacgap"}}),
              "No app with app id COM.tinyspeck.slackmacgap in scan C. Call list_apps to see app ids.");
    // A record alone does not make an app known. The lookup goes by rollup, and org.other has
    // none.
    EXPECT_EQ(f.failure("get_app_details", JSONValue{{"bundle_id", "org.other"}}),
              "No app with app id org.other in scan C. Call list_apps to see app ids.");
    // Both arguments are bad, and the message names bundle_id, so it is checked before the limit.
    // The next call passes an id and reaches the limit check.
    EXPECT_EQ(test::invalidParams(f, "get_app_details", JSONValue{{"bundle_id", ""}, {"limit", 0}}),
              "bundle_id is required");
    EXPECT_EQ(test::invalidParams(f, "get_app_details", JSONValue{{"bundle_id", "x"}, {"limit", 0}}),
              "limit must be an integer between 1 and 100");
}

// The page covers offsets 4990 to 5009 of 5020 rows. Ten rows remain, but a cursor for offset 5010
// would lie above the highest offset a cursor may hold, so none is given.
TEST(AppDetails, NoCursorWhenThePageEndsBeyondRowFiveThousand) {
    ToolFixture f;
    std::vector<Row> rows;
    // Sizes fall from 6000 to 981 without repeating, so the order by size is the order of
    // creation.
    for (int i = 0; i < 5020; ++i) rows.push_back({f.home() + "/a/f" + std::to_string(i), 6000 - i, std::string("Apps"), std::string("org.big")});
    test::completeScan(f, "C", rows);
    AppRollupStore::replaceAppRollups(f.writer(), "C", {AppRollup{std::nullopt, "C", "org.big", "Big", 1, "{}"}});
    const JSONValue p = test::payloadOf(
        f, "get_app_details", JSONValue{{"bundle_id", "org.big"}, {"limit", 20}, {"cursor", Paging::encode(4990)}});
    EXPECT_EQ(p["largest_items"].size(), 20u);
    EXPECT_TRUE(p["next_cursor"].is_null());
}

TEST(ListDevCaches, RowsTiersCleanCommandsAndSelectors) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    auto& w = f.writer();
    auto shell = test::cacheRow("C", "npm", "/h/.npm", 5000, "auto");
    // The command is stored as JSON text, and the tool has to read it back to build the sentence
    // expected below.
    shell.cleanCommandJSON = CleanCommand::shellCommand("npm", {"cache", "clean", "--force"}).jsonText();
    DevCacheStore::write(w, shell);
    // The path /b is written before /a with the same size, so the order of insertion cannot
    // explain the expected order.
    DevCacheStore::write(w, test::cacheRow("C", "Xcode", "/b", 5000, "destructive"));
    DevCacheStore::write(w, test::cacheRow("C", "Xcode", "/a", 5000, "confirm"));
    // This row has a tier name outside the usual three and a command that does not parse. It must
    // still be listed and counted.
    auto broken = test::cacheRow("C", "odd", "docker://images", 10, "Mystery", std::string(""));
    broken.cleanCommandJSON = "{not json";
    DevCacheStore::write(w, broken);
    DevCacheStore::write(w, test::cacheRow("C", "HuggingFace", "/h/.cache/huggingface/hub/models--org--m", 700, "confirm"));
    DevCacheStore::write(w, test::cacheRow("C", "HuggingFace", "/h/.cache/huggingface/hub/datasets--x", 600, "confirm"));
    DevCacheStore::write(w, test::cacheRow("C", "Ollama", "/h/.ollama/models/blobs", 500, "confirm", std::string("Unreferenced blobs")));

    const JSONValue p = test::payloadOf(f, "list_dev_caches");
    EXPECT_EQ(test::schemaProblem(ListDevCachesTool::staticDefinition().json(false)["outputSchema"], p), "");
    // Three rows of 5000 bytes plus 700, 600, 500 and 10 make 16810.
    EXPECT_EQ(p["total"], (JSONValue{{"bytes", 16810}, {"human", "16.81 KB"}}));
    EXPECT_EQ(p["cache_count"], 7);
    // The confirm tier adds 5000 + 700 + 600 + 500 = 6800 over four rows. The unknown tier keeps
    // its stored name and comes after the known ones, with its bytes still part of the total.
    EXPECT_EQ(p["by_tier"], JSON::parse(R"([
        {"safety":"auto","count":1,"bytes":5000,"human":"5.00 KB"},
        {"safety":"confirm","count":4,"bytes":6800,"human":"6.80 KB"},
        {"safety":"destructive","count":1,"bytes":5000,"human":"5.00 KB"},
        {"safety":"Mystery","count":1,"bytes":10,"human":"10 B"}])"));
    const JSONValue& caches = p["caches"];
    ASSERT_EQ(caches.size(), 7u);
    // Three rows tie at 5000 bytes and come out as /a, /b and /h/.npm, whatever order they were
    // written in.
    EXPECT_EQ(caches[0], JSON::parse(R"j({"detector":"Xcode","path":"/a","label":"a","safety":"confirm",
        "clean_command":"Move the directory to the Trash (or delete it permanently if the user opts in)",
        "selector":"dev-cache:Xcode","bytes":5000,"human":"5.00 KB"})j"));
    EXPECT_EQ(caches[1]["path"], "/b");
    // Both Xcode rows have the same selector, since it names the detector and not the path. It
    // therefore does not identify a single row.
    EXPECT_EQ(caches[1]["selector"], "dev-cache:Xcode");
    EXPECT_EQ(caches[2]["clean_command"], "Run `npm cache clean --force`");
    EXPECT_EQ(caches[3]["group"], "models");  // a whole Hugging Face model
    // A Hugging Face dataset gets no group, although it comes from the same detector and hub
    // folder as the model above.
    EXPECT_FALSE(caches[4].contains("group"));
    EXPECT_FALSE(caches[5].contains("group"));  // Ollama's unreferenced blobs
    EXPECT_EQ(caches[5]["label"], "Unreferenced blobs");
    EXPECT_EQ(caches[6]["label"], "images");
    // A stored command that cannot be parsed falls back to the sentence for removing a directory.
    EXPECT_EQ(caches[6]["clean_command"], "Move the directory to the Trash (or delete it permanently if the user opts in)");
    EXPECT_TRUE(p["next_cursor"].is_null());
}

TEST(ListDevCaches, PagesKeepTheTotalsOfEveryRow) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    for (int i = 0; i < 100; ++i) {
        // Starting at 1000 keeps the paths distinct and equally long. Odd rows are auto and even
        // rows confirm, which gives the two tiers expected on each page.
        DevCacheStore::write(f.writer(), test::cacheRow("C", "d" + std::to_string(i % 3), "/c/" + std::to_string(1000 + i),
                                                          100 + i, i % 2 ? "auto" : "confirm"));
    }
    std::vector<std::size_t> sizes;
    std::set<std::string> seen;
    JSONValue cursor;
    do {
        JSONValue arguments = JSONValue::object();
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const JSONValue page = test::payloadOf(f, "list_dev_caches", arguments);
        EXPECT_EQ(page["cache_count"], 100);
        EXPECT_EQ(page["by_tier"].size(), 2u);
        // Sizes run from 100 to 199: 100 times 100 plus the sum of 0 to 99, which is 4950, makes
        // 14950. A page that summed its own rows would give less.
        EXPECT_EQ(page["total"]["bytes"], 100 * 100 + 99 * 100 / 2);
        sizes.push_back(page["caches"].size());
        for (const auto& c : page["caches"]) seen.insert(c["path"].get<std::string>());
        cursor = page["next_cursor"];
    } while (!cursor.is_null());
    // No limit is sent, so these sizes also fix the default page size at 40.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{40, 40, 20}));
    // The pages hold 100 rows in total, so 100 distinct paths mean that no row was repeated or
    // skipped between pages.
    EXPECT_EQ(seen.size(), 100u);

    // A separate fixture is used so that the rows above cannot appear. A scan without caches is a
    // normal result with zero totals and empty lists.
    ToolFixture empty;
    test::completeScan(empty, "E", {{empty.home() + "/x", 1}});
    const JSONValue none = test::payloadOf(empty, "list_dev_caches");
    EXPECT_EQ(none["total"], (JSONValue{{"bytes", 0}, {"human", "0 B"}}));
    EXPECT_EQ(none["cache_count"], 0);
    EXPECT_EQ(none["by_tier"], JSONValue::array());
    EXPECT_EQ(none["caches"], JSONValue::array());
    EXPECT_TRUE(none["next_cursor"].is_null());
    EXPECT_EQ(test::invalidParams(empty, "list_dev_caches", JSONValue{{"limit", 81}}),
              "limit must be an integer between 1 and 80");
}

}  // namespace
}  // namespace velmora
