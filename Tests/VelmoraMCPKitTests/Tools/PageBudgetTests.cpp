/*
 * Checks that a page cut to fit the output budget never costs the client a row. Two tests store
 * more rows than one page can hold, then follow next_cursor through a shared helper that counts
 * how often each row comes back; once each is the only right answer. The last test calls the
 * registry's finishing step directly with a handmade payload, to pin down how the cursor is moved
 * back to the first dropped row and when it is left alone.
 */
#include <gtest/gtest.h>

#include <map>

#include "DevCaches/DevCacheStore.hpp"
#include "IndexRows.hpp"
#include "Tools/Paging.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Follows next_cursor from the first page and counts how often each row comes back.
std::map<std::string, int> everyRow(ToolFixture& f, const std::string& tool, const std::string& key,
                                    const std::string& idKey, JSONValue arguments, int& pages, bool& cut) {
    std::map<std::string, int> seen;
    pages = 0;
    cut = false;
    JSONValue cursor;
    do {
        // A fresh copy of the arguments on each round, so the limit stays the same and only the
        // cursor changes.
        JSONValue call = arguments;
        if (!cursor.is_null()) call["cursor"] = cursor;
        const JSONValue page = test::payloadOf(f, tool, call);
        EXPECT_LE(JSON::encodedSize(page), 20'500u);
        // The flag may be absent from a page that was not cut, hence the default of false.
        if (page.value("output_truncated", false)) {
            cut = true;
            EXPECT_NE(page["truncation_note"].get<std::string>().find("next_cursor continues with the first row left out of " + key),
                      std::string::npos)
                << page["truncation_note"];
        }
        for (const auto& row : page[key]) seen[row[idKey].get<std::string>()] += 1;
        cursor = page["next_cursor"];
        // The 100-page stop keeps a cursor that never ends from hanging the test; the callers' row
        // counts then fail instead.
        ++pages;
    } while (!cursor.is_null() && pages < 100);
    return seen;
}

TEST(PageBudget, ACutPageOfDeveloperCachesLosesNoRow) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    for (int i = 0; i < 80; ++i) {
        // Each path is 325 characters long, so 80 of them take 26,000 before any other field, more
        // than the 20,500 allowed for a page. The number at the end keeps them distinct as keys.
        const std::string path = "/home/someone/" + std::string(300, 'p') + "/cache-" + std::to_string(1000 + i);
        DevCacheStore::write(f.writer(), test::cacheRow("C", "d" + std::to_string(i % 4), path, 5000 + i, "auto"));
    }
    int pages = 0;
    bool cut = false;
    const auto seen = everyRow(f, "list_dev_caches", "caches", "path", JSONValue{{"limit", 80}}, pages, cut);
    EXPECT_TRUE(cut);
    EXPECT_GT(pages, 2);
    ASSERT_EQ(seen.size(), 80u);
    for (const auto& [path, times] : seen) EXPECT_EQ(times, 1) << path;
}

TEST(PageBudget, ACutPageOfScansLosesNoRow) {
    ToolFixture f;
    auto& w = f.writer();
    for (int i = 0; i < 50; ++i) {
        const std::string id = "scan-" + std::to_string(100 + i);
        // Fifty roots of over 400 characters pass 20,000 together, and the other fields of each
        // scan push the list over the budget.
        const std::string root = f.home() + "/" + std::string(400, 'r') + std::to_string(i);
        ScanSummaryStore::writeScanMetadata(w, id, test::dateAt(1772000000 + i), {root});
        test::writeRecords(w, id, root, 0, 1);
        ScanSummaryStore::markScanComplete(w, id, test::dateAt(1772000100 + i));
    }
    int pages = 0;
    bool cut = false;
    const auto seen = everyRow(f, "list_scans", "scans", "scan_id", JSONValue{{"limit", 50}}, pages, cut);
    EXPECT_TRUE(cut);
    ASSERT_EQ(seen.size(), 50u);
    for (const auto& [id, times] : seen) EXPECT_EQ(times, 1) << id;
}

TEST(PageBudget, FinishingPointsTheCursorAtTheFirstDroppedRow) {
    ToolFixture f;
    JSONValue rows = JSONValue::array();
    for (int i = 0; i < 40; ++i) rows.push_back({{"path", std::string(1000, 'x') + std::to_string(i)}});
    const JSONValue payload{{"scan_id", "S"}, {"items", rows}, {"items_truncated", false}, {"next_cursor", nullptr}};

    // The mark says that the first row of items is row 100 of the whole list. If 15 rows were
    // kept, the new cursor would have to encode 115, although the payload came in with a null
    // cursor and items_truncated false.
    const JSONValue done = ToolRegistry::finish(payload, "some_tool", f.context, ToolRegistry::PageMark{"items", 100});
    ASSERT_EQ(done["output_truncated"], true);
    const auto kept = static_cast<std::int64_t>(done["items"].size());
    ASSERT_LT(kept, 40);
    EXPECT_EQ(done["next_cursor"], Paging::encode(100 + kept));
    EXPECT_EQ(done["items_truncated"], true);

    // Near the end of paging no cursor is offered past row 5000.
    const JSONValue late = ToolRegistry::finish(payload, "some_tool", f.context, ToolRegistry::PageMark{"items", 4999});
    // Starting at row 4999, a single kept row already brings the next position to 5000.
    EXPECT_TRUE(late["next_cursor"].is_null());

    // A cut of another array leaves the page and its cursor alone.
    const JSONValue other =
        ToolRegistry::finish(payload, "some_tool", f.context, ToolRegistry::PageMark{"rows", 0});
    // The mark names rows while the array that gets cut is items, so the offset doesn't apply to
    // it. The cut is reported only in the note, which names the shortened array.
    EXPECT_TRUE(other["next_cursor"].is_null());
    EXPECT_EQ(other["items_truncated"], false);
    EXPECT_EQ(other["truncation_note"], "Shortened to fit the response budget: items. Use limit, cursor or filters for the rest.");
}

}  // namespace
}  // namespace velmora
