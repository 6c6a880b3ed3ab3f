/*
 * Calls get_category_details on hand-written scan records and checks the totals, the paged list of
 * largest paths and the extra breakdown for SystemData. A test builds rows of path, size and
 * category, stores them as a completed scan and reads the payload back as JSON. Later pages are
 * reached by sending next_cursor back, or by encoding an offset directly to start deep in a long
 * list. Bad arguments are refused before the index is consulted, so those checks need no scan.
 */
#include <gtest/gtest.h>

#include "../Tools/SchemaCheck.hpp"
#include "IndexRows.hpp"
#include "Model/PlatformWords.hpp"
#include "Query/CategoryRollup.hpp"
#include "Tools/CategoryDetailsTool.hpp"
#include "Tools/Paging.hpp"

namespace velmora {
namespace {

using test::Row;
using test::ToolFixture;

// Numbering from 100 keeps the names at three digits, and sizes rise with the number. With 30
// files the largest is clip-129 and the smallest clip-100.
std::vector<Row> mediaFiles(const std::string& home, int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) {
        rows.push_back({home + "/Movies/clip-" + std::to_string(100 + i) + ".mov", 1000 + i, std::string("Media")});
    }
    return rows;
}

std::vector<std::string> paths(const JSONValue& page) {
    std::vector<std::string> out;
    for (const auto& row : page["paths"]) out.push_back(row["path"].get<std::string>());
    return out;
}

TEST(CategoryDetails, PagesTheLargestPathsOfACategory) {
    ToolFixture f;
    auto rows = mediaFiles(f.home(), 30);
    rows.push_back({f.home() + "/Documents/a.pdf", 9000, std::string("Documents")});
    // A folder with its own record is listed among the paths like a file. It brings the Media
    // paths to 31 and, with 40000 bytes, comes first.
    rows.push_back({f.home() + "/Movies", 40000, std::string("Media"), std::nullopt, true});
    test::completeScan(f, "C", rows);

    // The category matches in any letter case, and the answer carries the canonical name Media.
    const JSONValue first = test::payloadOf(f, "get_category_details", JSONValue{{"category", "media"}});
    EXPECT_EQ(first["category"], "Media");
    EXPECT_EQ(first["display_name"], "Media");
    EXPECT_EQ(first["scan_id"], "C");
    const auto scan = ScanSummaryStore::allScans(f.writer()).front();
    // The totals are compared with the store's own rollup of the same scan, so the tool and the
    // rollup cannot drift apart.
    for (const auto& total : CategoryRollup::categoryRollup(f.writer(), "C")) {
        if (total.category != Category::media) continue;
        EXPECT_EQ(first["file_count"], total.fileCount);
        EXPECT_EQ(first["bytes"], total.totalAllocSize);
        // Multiplying by 1000, rounding and dividing by 10 keeps one decimal: a share of 0.1234
        // gives 123.4, then 123, then 12.3. The floating-point 1000.0 also prevents an integer
        // division.
        EXPECT_EQ(first["percent_of_scan"], std::round(1000.0 * total.totalAllocSize / scan.totalAllocSize) / 10);
    }
    ASSERT_EQ(first["paths"].size(), 25u);
    EXPECT_EQ(first["paths"][0], (JSONValue{{"path", f.home() + "/Movies"}, {"is_directory", true},
                                           {"bytes", 40000}, {"human", "40.00 KB"}}));
    EXPECT_EQ(first["paths"][1]["path"], f.home() + "/Movies/clip-129.mov");
    // No limit was sent, so the default page of 25 rows applies and the cursor leads to the 26th
    // path.
    EXPECT_EQ(first["next_cursor"], "bzoyNQ==");
    // The bucket field is left out for other categories, not sent empty.
    EXPECT_FALSE(first.contains("system_data_buckets"));
    EXPECT_EQ(test::schemaProblem(CategoryDetailsTool::staticDefinition().json(false)["outputSchema"], first), "");

    const JSONValue second =
        test::payloadOf(f, "get_category_details", JSONValue{{"category", "Media"}, {"cursor", first["next_cursor"]}});
    ASSERT_EQ(second["paths"].size(), 6u);  // 31 paths: 25, then 6
    EXPECT_TRUE(second["next_cursor"].is_null());
    EXPECT_EQ(second["paths"][5]["path"], f.home() + "/Movies/clip-100.mov");

    // Equal sizes are ordered by path.
    const JSONValue docs = test::payloadOf(f, "get_category_details", JSONValue{{"category", "DOCUMENTS"}, {"limit", 1}});
    EXPECT_EQ(paths(docs), std::vector<std::string>{f.home() + "/Documents/a.pdf"});
    // The single document fills the page of one exactly, so no further page is announced.
    EXPECT_TRUE(docs["next_cursor"].is_null());
}

TEST(CategoryDetails, AnUnknownCategoryIsAProtocolErrorBeforeAnythingElse) {
    ToolFixture f;
    const std::string message = "category must be one of Apps, SystemData, DevCache, Media, Documents, Other";
    EXPECT_EQ(test::invalidParams(f, "get_category_details", JSONValue{{"category", "downloads"}}), message);
    // All three arguments are bad, and the message is still the one for the category, so it is
    // checked first.
    EXPECT_EQ(test::invalidParams(f, "get_category_details",
                                  JSONValue{{"category", "Downloads"}, {"limit", 0}, {"cursor", "bad"}}),
              message);
    EXPECT_EQ(test::invalidParams(f, "get_category_details", JSONValue::object()), "category is required");
    EXPECT_EQ(test::invalidParams(f, "get_category_details", JSONValue{{"category", 3}}), "category must be a string");
    EXPECT_EQ(test::invalidParams(f, "get_category_details", JSONValue{{"category", "Media"}, {"limit", 101}}),
              "limit must be an integer between 1 and 100");
    // No scan yet: the scan failure comes after the arguments are good.
    EXPECT_EQ(f.failure("get_category_details", JSONValue{{"category", "Media"}}),
              "No scans in the Velmora index yet. Call start_scan (for example with quick: true) or run a scan from "
              "the Velmora app.");
}

TEST(CategoryDetails, SystemDataCarriesItsBucketsOnTheFirstPageOnly) {
    ToolFixture f;
    const std::string h = f.home();
    // The five SystemData rows fall into four buckets, two of them under Caches. The Media row is
    // the largest of all and must appear neither in the totals nor in the paths.
    test::completeScan(f, "C",
                       {{h + "/Library/Caches/com.example/blob", 700, std::string("SystemData")},
                        {h + "/Library/Logs/app.log", 200, std::string("SystemData")},
                        {h + "/Library/Caches/other", 100, std::string("SystemData")},
                        {h + "/.Trash/old.zip", 300, std::string("SystemData")},
                        {"/private/var/vm/swapfile0", 50, std::string("SystemData")},
                        {h + "/Music/a.mp3", 5000, std::string("Media")}});
    const JSONValue p = test::payloadOf(f, "get_category_details", JSONValue{{"category", "systemdata"}, {"limit", 2}});
    EXPECT_EQ(p["category"], "SystemData");
    EXPECT_EQ(p["display_name"], "System Data");
    // 700 + 200 + 100 + 300 + 50 = 1350.
    EXPECT_EQ(p["bytes"], 1350);
    // The largest paths come from the same read as the buckets.
    ASSERT_EQ(p["paths"].size(), 2u);
    // The two largest paths, 700 and 300 bytes, come from different buckets, so the list is sorted
    // over the whole category.
    EXPECT_EQ(p["paths"][0]["path"], h + "/Library/Caches/com.example/blob");
    EXPECT_EQ(p["paths"][1]["path"], h + "/.Trash/old.zip");
    ASSERT_TRUE(p.contains("system_data_buckets"));
    const JSONValue& buckets = p["system_data_buckets"];
    ASSERT_EQ(buckets.size(), 4u);
    // Bucket order: caches, logs, swap, Trash.
    EXPECT_EQ(buckets[0]["bucket"], "SystemCaches");
    EXPECT_EQ(buckets[0]["display_name"], "System caches");
    // Both files under Library/Caches count here: 700 + 100 = 800.
    EXPECT_EQ(buckets[0]["bytes"], 800);
    EXPECT_EQ(buckets[0]["file_count"], 2);
    EXPECT_EQ(buckets[0]["human"], "800 B");
    EXPECT_EQ(buckets[1]["bucket"], "SystemLogs");
    EXPECT_EQ(buckets[2]["bucket"], "VMSwap");
    // The order of the buckets is fixed and does not follow size: Trash with 300 bytes comes after
    // swap with 50.
    EXPECT_EQ(buckets[3]["bucket"], "Trash");
    // These folders come from a Mac, which the texts name as another machine.
    EXPECT_EQ(buckets[0]["explanation"],
              "Reusable scratch data of a Mac's system. Safe to clear; that Mac rebuilds it on demand.");
    EXPECT_EQ(buckets[2]["explanation"],
              "A Mac's virtual memory swap and sleep image. That Mac manages them; they clear when it restarts.");
    EXPECT_EQ(buckets[3]["explanation"], "Files in your Trash. Velmora can empty this for you.");

    const JSONValue next =
        test::payloadOf(f, "get_category_details", JSONValue{{"category", "SystemData"}, {"cursor", p["next_cursor"]}});
    // A request with a cursor for a later page omits the field. The remaining three of the five
    // paths fit the default page.
    EXPECT_FALSE(next.contains("system_data_buckets"));
    EXPECT_EQ(next["paths"].size(), 3u);

    // The source form of the texts, with the macOS table.
    const CategoryDetailsTool mac(PlatformWords::macOS());
    const auto result = ToolRegistry::call({&mac}, "get_category_details", JSONValue{{"category", "SystemData"}},
                                           f.context, ToolRegistry::defaultDeadlineSeconds);
    EXPECT_EQ(result.payload["system_data_buckets"][0]["explanation"],
              "Reusable scratch data macOS rebuilds on demand. Safe to clear; will be regenerated.");
}

TEST(CategoryDetails, AnEmptyCategoryAndAnEmptySystemData) {
    ToolFixture f;
    // The only file has 0 bytes, so the total of the scan is 0 as well. The percentage must come
    // out as 0 and not from a division by zero.
    test::completeScan(f, "C", {{f.home() + "/a", 0, std::string("Other")}});
    const JSONValue apps = test::payloadOf(f, "get_category_details", JSONValue{{"category", "Apps"}});
    EXPECT_EQ(apps["bytes"], 0);
    EXPECT_EQ(apps["file_count"], 0);
    EXPECT_EQ(apps["percent_of_scan"], 0);  // the scan's total is 0 too
    EXPECT_EQ(apps["paths"], JSONValue::array());
    EXPECT_TRUE(apps["next_cursor"].is_null());
    const JSONValue system = test::payloadOf(f, "get_category_details", JSONValue{{"category", "SystemData"}});
    // SystemData without any rows still carries the field, as an empty array. A reader can tell
    // this apart from a category that has no buckets at all.
    EXPECT_EQ(system["system_data_buckets"], JSONValue::array());
}

TEST(CategoryDetails, NoCursorPointsBeyondRowFiveThousand) {
    ToolFixture f;
    std::vector<Row> rows;
    // The sizes fall by one per row and never repeat, so file number n is at offset n. The rows
    // give no category and are looked up as Other.
    for (int i = 0; i < 5150; ++i) rows.push_back({f.home() + "/f" + std::to_string(i), 100000 - i});
    test::completeScan(f, "C", rows);
    const JSONValue at4900 = test::payloadOf(
        f, "get_category_details", JSONValue{{"category", "Other"}, {"limit", 100}, {"cursor", Paging::encode(4900)}});
    ASSERT_EQ(at4900["paths"].size(), 100u);
    EXPECT_EQ(at4900["paths"][0]["path"], f.home() + "/f4900");
    // 4900 + 100 = 5000 is the highest offset a cursor may hold, so this page still has a
    // successor.
    EXPECT_EQ(at4900["next_cursor"], Paging::encode(5000));
    const JSONValue at5000 = test::payloadOf(
        f, "get_category_details", JSONValue{{"category", "Other"}, {"limit", 100}, {"cursor", Paging::encode(5000)}});
    EXPECT_EQ(at5000["paths"].size(), 100u);
    // The page at 5000 is full and 50 of the 5150 rows follow, but the next offset would be 5100,
    // so the list ends here.
    EXPECT_TRUE(at5000["next_cursor"].is_null());
}

}  // namespace
}  // namespace velmora
