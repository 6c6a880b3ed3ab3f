// investigate_folder over rows written into the fixture index: the path form
// it accepts, the not-in-scan text, shares, the reclaimable section with its
// selectors, growth against an older scan and folders whose names hold
// pattern characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "../Tools/SchemaCheck.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/InvestigateFolderTool.hpp"
#include "Tools/ToolRegistry.hpp"
#include "Unused/UnusedReport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using test::Row;
using test::ToolFixture;

// Directory rows carry size 0, so each total expected in these tests is the sum of the file rows
// alone.
Row folder(const std::string& path) { return Row{path, 0, std::nullopt, std::nullopt, true}; }

// Picks one string field out of every row in the order the tool gave them, so a comparison with a
// vector checks the sorting as well as the names. A row whose field is missing or not a string
// makes get throw and fails the test.
std::vector<std::string> names(const JSONValue& rows, const std::string& key) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row[key].get<std::string>());
    return out;
}

// The tools are listed in registry order, so moving this one away from get_category_details fails
// here. The second assertion on the iterator must stand before std::prev, which is undefined at
// the first element.
TEST(InvestigateFolder, SitsAfterTheCategoryToolInTheRegistry) {
    std::vector<std::string> listed;
    for (const auto& definition : ToolRegistry::definitions()) listed.push_back(definition.name);
    const auto at = std::find(listed.begin(), listed.end(), "investigate_folder");
    ASSERT_NE(at, listed.end());
    ASSERT_NE(at, listed.begin());
    EXPECT_EQ(*std::prev(at), "get_category_details");
    EXPECT_EQ(InvestigateFolderTool::staticDefinition().inputSchema["required"], JSON::parse(R"(["path"])"));
}

// Three refusals are told apart: a missing or empty path is "required", a value of another type is
// "must be a string", and a string of the wrong form gets the text that shows both accepted forms.
// Blanks alone count as a wrong form, not as empty, because nothing is trimmed.
TEST(InvestigateFolder, RefusesPathsThatAreNeitherAbsoluteNorUnderHome) {
    ToolFixture f;
    test::completeScan(f, "C", {folder(f.home()), {f.home() + "/Library/a", 4}});
    const std::string form = "path must be absolute (/home/me/.cache) or start with ~/";
    const struct {
        JSONValue path;
        std::string message;
    } cases[] = {
        {"Library", form},  {"./x", form}, {"~bob/x", form}, {"   ", form}, {" \n\t", form},
        {"", "path is required"}, {7, "path must be a string"},
    };
    // The messages are compared whole, since they are what the caller reads to correct its
    // argument; the offending path is streamed so that a failing case can be recognised.
    for (const auto& c : cases) {
        EXPECT_EQ(test::invalidParams(f, "investigate_folder", JSONValue{{"path", c.path}}), c.message) << c.path;
    }
    EXPECT_EQ(test::invalidParams(f, "investigate_folder", JSONValue::object()), "path is required");
    // The path is valid here, so the limit alone causes the refusal; 26 is the first value above
    // the accepted range.
    EXPECT_EQ(test::invalidParams(f, "investigate_folder", JSONValue{{"path", "~"}, {"limit", 26}}),
              "limit must be an integer between 1 and 25");

    // The path is taken exactly: blanks before it are part of it, so it is
    // not absolute; "~" is the home folder.
    EXPECT_EQ(test::invalidParams(f, "investigate_folder", JSONValue{{"path", "  ~/Library\n"}}), form);
    EXPECT_EQ(test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~"}})["path"], f.home());
    // A slash at the end is dropped, so both spellings of a folder lead to the same path in the
    // payload.
    EXPECT_EQ(test::payloadOf(f, "investigate_folder", JSONValue{{"path", f.home() + "/Library/"}})["path"],
              f.home() + "/Library");
}

// The text quotes the given path as every name is shown: an override would
// turn the view's error text right to left.
TEST(InvestigateFolder, APathOutsideTheScanNamesTheScansRoots) {
    ToolFixture f;
    test::completeScan(f, "C", {folder(f.home()), {f.home() + "/a", 4}});
    for (const auto& [given, shown] :
         {std::pair<std::string, std::string>{"/nowhere/x", "/nowhere/x"},
          {"/nowhere/evil\u202Etxt.exe\x1b[2J ", "/nowhere/evil\\u202Etxt.exe\\x1B[2J\\x20"}}) {
        EXPECT_EQ(
            f.failure("investigate_folder", JSONValue{{"path", given}}),
            shown + " is not in scan C (it covers " + f.home() +
                "). Pass a folder inside the scanned folders, absolute or ~/..., or call list_scans to pick "
                "another scan.");
    }
    // A scan written by legacyScan has no recorded roots, so the text leaves out the "(it covers
    // ...)" part instead of showing an empty one.
    test::legacyScan(f.writer(), "OLD", "/Users/old", 2);
    EXPECT_EQ(f.failure("investigate_folder", JSONValue{{"path", "/nowhere"}, {"scan_id", "OLD"}}),
              "/nowhere is not in scan OLD. Pass a folder inside the scanned folders, absolute or ~/..., or call "
              "list_scans to pick another scan.");
}

// A move to the Trash inside the scanned home: the patched scan holds the
// item nowhere, so the home's total is short by what lies in its Trash, and
// says so until the next scan; put back or emptied, it says nothing.
TEST(InvestigateFolder, WhatAReclaimMovedToATrashInsideTheFolderIsNamed) {
    ToolFixture f;
    const std::string h = f.home();
    test::completeScan(f, "C", {folder(h), {h + "/keep.bin", 4}, folder(h + "/p")});
    // The Trash folder lies below the fixture's home and the directory is really created, because
    // the answer depends on what is on disk and not only on the index and the undo log.
    const std::string inTrash = h + "/.local/share/Trash/files/node_modules";
    std::filesystem::create_directories(inTrash);
    auto run =
        test::undoEntry(test::planId(1), test::dateAt(1772668800), {98'000'000}, ReclaimMode::trash, "C");
    // The original path has to be set before the next line, which uses it as the key of trashURLs.
    // In the other order the Trash location would be filed under the old path and the item would
    // have no match.
    run.succeededItems[0].path = ReclaimPlanItem::fileURL(h + "/p/node_modules");
    run.trashURLs[run.succeededItems[0].path] = ReclaimPlanItem::fileURL(inTrash);
    SQLiteUndoLogStore(f.writer()).record(run);

    const JSONValue p = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~"}});
    // The size is the one recorded in the undo entry, 98'000'000 bytes, and units are decimal, so
    // it reads 98.00 MB. The created directory is empty, which shows that the bytes are not
    // measured on disk.
    EXPECT_EQ(p["uncounted_trash"],
              (JSONValue{{"bytes", 98'000'000},
                         {"human", "98.00 MB"},
                         {"note", "98.00 MB moved to the Trash is counted again at the next scan"}}));
    // The same sentence must also stand in the summary, so that a reader of the text alone learns
    // why the total is short.
    EXPECT_NE(
        p["summary"].get<std::string>().find("98.00 MB moved to the Trash is counted again at the next scan"),
        std::string::npos)
        << p["summary"];
    // A folder the Trash does not lie in is not short.
    test::completeScan(f, "D", {folder(h), {h + "/keep.bin", 4}, folder(h + "/p")});
    // The item came from ~/p, yet nothing is reported for it: what counts is whether the asked
    // folder holds the Trash location, not whether it held the original.
    EXPECT_EQ(test::payloadOf(f, "investigate_folder",
                              JSONValue{{"path", "~/p"}, {"scan_id", "C"}})["uncounted_trash"],
              nullptr);
    // Another scan holds what it found; the Trash emptied, nothing is missing.
    EXPECT_EQ(test::payloadOf(f, "investigate_folder",
                              JSONValue{{"path", "~"}, {"scan_id", "D"}})["uncounted_trash"],
              nullptr);
    // Only the disk changes here; the undo entry and scan C stay as they were. That the note
    // disappears shows that the item's presence in the Trash is looked up on each call.
    std::filesystem::remove_all(inTrash);
    EXPECT_EQ(test::payloadOf(f, "investigate_folder",
                              JSONValue{{"path", "~"}, {"scan_id", "C"}})["uncounted_trash"],
              nullptr);
}

// A name may end in a space: the tool's own child path, passed back,
// investigates that child, not the folder its trimmed spelling names ("..
// " is no parent, ".ssh " is not ".ssh").
TEST(InvestigateFolder, APathIsTakenExactlyWithItsSpaces) {
    ToolFixture f;
    const std::string h = f.home();
    // The sizes tell the folders apart. If "/hostile/.. " were trimmed and resolved as a parent,
    // the answer would be the home folder with 8 + 4 + 100 = 112 bytes instead of 8.
    test::completeScan(f, "C",
                       {folder(h),
                        folder(h + "/hostile"),
                        folder(h + "/hostile/.. "),
                        {h + "/hostile/.. /x.bin", 8},
                        folder(h + "/.ssh "),
                        {h + "/.ssh /id", 4},
                        {h + "/big.bin", 100}});
    const JSONValue hostile = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/hostile"}});
    ASSERT_EQ(hostile["children"].size(), 1u);
    // The path is taken from the payload and not built again, which makes this a round trip:
    // whatever the tool prints as a child must be usable as its next argument.
    const std::string child = hostile["children"][0]["path"].get<std::string>();
    EXPECT_EQ(child, h + "/hostile/.. ");
    const JSONValue again = test::payloadOf(f, "investigate_folder", JSONValue{{"path", child}});
    EXPECT_EQ(again["path"], h + "/hostile/.. ");
    EXPECT_EQ(again["total"]["bytes"], 8);
    const JSONValue ssh = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/.ssh "}});
    // Asserted before the fields are read, so that a path which was not found shows the whole
    // payload in the failure.
    ASSERT_TRUE(ssh.contains("total")) << ssh.dump();
    EXPECT_EQ(ssh["path"], h + "/.ssh ");
    EXPECT_EQ(ssh["total"]["bytes"], 4);
}

// Sixteenths fall exactly on a half at the second decimal, thirds do not, and the empty folder has
// no total to divide by. Together they cover the rounding and the zero case.
TEST(InvestigateFolder, SharesRoundHalvesAwayFromZero) {
    ToolFixture f;
    const std::string h = f.home();
    test::completeScan(f, "C",
                       {folder(h), folder(h + "/sixteenths"), {h + "/sixteenths/one", 1}, {h + "/sixteenths/rest", 15},
                        folder(h + "/thirds"), {h + "/thirds/two", 2}, {h + "/thirds/one", 1}, folder(h + "/empty")});
    const JSONValue sixteenths = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/sixteenths"}});
    EXPECT_EQ(test::schemaProblem(InvestigateFolderTool::staticDefinition().json(false)["outputSchema"], sixteenths),
              "");
    EXPECT_EQ(sixteenths["total"], JSON::parse(R"({"bytes":16,"human":"16 B"})"));
    ASSERT_EQ(sixteenths["children"].size(), 2u);
    // 15 of 16 bytes is 93.75 and becomes 93.8, while 1 of 16 is 6.25 and becomes 6.3; rounding
    // halves to even would give 6.2. The two shares add up to 100.1, so a sum of exactly 100
    // cannot be relied on.
    EXPECT_EQ(sixteenths["children"][0]["percent"], 93.8);
    EXPECT_EQ(sixteenths["children"][1]["percent"], 6.3);
    EXPECT_EQ(sixteenths["children"][1]["category"], "Other");
    EXPECT_FALSE(sixteenths.contains("coverage_note"));
    EXPECT_EQ(sixteenths["coverage"]["complete"], true);
    EXPECT_EQ(sixteenths["coverage"]["files_read"], 2);

    const JSONValue thirds = test::payloadOf(f, "investigate_folder", JSONValue{{"path", h + "/thirds"}});
    // Children come largest first: "two" holds 2 bytes and "one" holds 1, against their
    // alphabetical order.
    EXPECT_EQ(names(thirds["children"], "name"), (std::vector<std::string>{"two", "one"}));
    EXPECT_EQ(thirds["children"][0]["percent"], 66.7);
    EXPECT_EQ(thirds["children"][1]["percent"], 33.3);
    EXPECT_EQ(thirds["type_mix"][0]["percent"], 100.0);

    // The children cut off by the limit are folded into other_children with their bytes and count,
    // so the listed rows and this remainder still add up to the folder's total: 2 + 1 = 3.
    const JSONValue limited = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/thirds"}, {"limit", 1}});
    EXPECT_EQ(limited["children"].size(), 1u);
    EXPECT_EQ(limited["other_children"], JSON::parse(R"({"bytes":1,"human":"1 B","count":1})"));

    // A folder with a total of 0 is a valid answer, not an error. Its share is 0 instead of a
    // division by zero, and growth is null because there is no older scan to compare with.
    const JSONValue empty = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/empty"}});
    EXPECT_EQ(empty["total"]["bytes"], 0);
    EXPECT_EQ(empty["reclaimable"]["percent_of_folder"], 0);
    EXPECT_TRUE(empty["growth"].is_null());
    EXPECT_TRUE(empty["inside_reclaimable"].is_null());
}

// In an SQL LIKE pattern "_" stands for one character and "%" for any run of them. Taken as a
// pattern, "a_b" would also match "axb" and give 5 + 7 = 12 bytes, and "p%" would take in "pq" for
// 3 + 11 = 14.
TEST(InvestigateFolder, AFolderWhoseNameHoldsPatternCharactersIsInvestigatedAlone) {
    ToolFixture f;
    const std::string h = f.home();
    test::completeScan(f, "C",
                       {folder(h), folder(h + "/a_b"), {h + "/a_b/f", 5}, folder(h + "/axb"), {h + "/axb/f", 7},
                        folder(h + "/p%"), {h + "/p%/f", 3}, folder(h + "/pq"), {h + "/pq/f", 11}});
    const struct {
        std::string path;
        std::int64_t bytes;
    } cases[] = {{"~/a_b", 5}, {"~/axb", 7}, {"~/p%", 3}, {"~/pq", 11}};
    for (const auto& c : cases) {
        const JSONValue p = test::payloadOf(f, "investigate_folder", JSONValue{{"path", c.path}});
        EXPECT_EQ(p["total"]["bytes"], c.bytes) << c.path;
        // The file count and the coverage are checked as well as the total, so a sibling that
        // slips into any one of these figures is noticed.
        EXPECT_EQ(p["file_count"], 1) << c.path;
        EXPECT_EQ(p["coverage"]["files_read"], 1) << c.path;
        EXPECT_EQ(p["coverage"]["bytes_read"]["bytes"], c.bytes) << c.path;
    }
}

TEST(InvestigateFolder, ListsTwentyReclaimableRowsWithSelectorsAndCountsThemAll) {
    ToolFixture f;
    const std::string h = f.home();
    std::vector<Row> rows{folder(h), folder(h + "/tools"), folder(h + "/.npm"), folder(h + "/.npm/_cacache"),
                          {h + "/.npm/_cacache/index-v5/a", 50}};
    // Starting at 10 keeps the names at two digits. The folders run from c10 with 100 bytes to c32
    // with 122.
    for (int i = 0; i < 23; ++i) {
        rows.push_back(folder(h + "/tools/c" + std::to_string(10 + i)));
        rows.push_back({h + "/tools/c" + std::to_string(10 + i) + "/blob", 100 + i});
    }
    rows.push_back({h + "/tools/old.dmg", 40});
    test::completeScan(f, "C", rows);
    const char* const tiers[] = {"auto", "confirm", "destructive"};
    // Only 22 of the 23 folders get a cache row. The largest, c32, has none, so it adds to the
    // folder's total but must not appear among the reclaimable rows.
    for (int i = 0; i < 22; ++i) {
        DevCacheStore::write(f.writer(), test::cacheRow("C", "Tool" + std::to_string(i),
                                                        h + "/tools/c" + std::to_string(10 + i), 100 + i, tiers[i % 3]));
    }
    // This cache lies outside ~/tools, so the count of 23 below also shows that rows from
    // elsewhere are left out.
    DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", h + "/.npm/_cacache", 50, "auto"));
    UnusedReport report;
    report.summary.scanId = "C";
    report.items = {test::plainItem(UnusedKind::neverOpenedDownload, h + "/tools/old.dmg", 40)};
    report.summary.itemCount = 1;
    UnusedStore::writeUnusedReport(f.writer(), report);

    const JSONValue p = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/tools"}});
    const JSONValue& reclaimable = p["reclaimable"];
    // 22 caches and one unused download. The count covers all of them, although the list stops at
    // twenty: it holds the rows of 121 down to 102 bytes and drops those of 101, 100 and 40.
    EXPECT_EQ(reclaimable["item_count"], 23);
    ASSERT_EQ(reclaimable["items"].size(), 20u);
    // The first row is c31, the largest one with a cache row. Its index is 21, and 21 % 3 is 0, so
    // its tier is "auto".
    EXPECT_EQ(reclaimable["items"][0], JSON::parse(R"({"bytes":121,"human":"121 B","title":"c31","path":")" + h +
                                                   R"(/tools/c31","source":"devCache","detail":"Tool21","safety":"auto","preview_selector":"dev-cache:Tool21"})"));
    // 40 for the download plus 22 * 100 + 231 for the caches makes 2471. The total must include
    // the three rows that are not listed.
    std::int64_t sum = 40;
    for (int i = 0; i < 22; ++i) sum += 100 + i;
    EXPECT_EQ(reclaimable["total"]["bytes"], sum);
    // Each row belongs to exactly one tier, the download included, so the three amounts add up to
    // the total with nothing lost or counted twice.
    EXPECT_EQ(reclaimable["by_tier"]["auto"]["bytes"].get<std::int64_t>() +
                  reclaimable["by_tier"]["confirm"]["bytes"].get<std::int64_t>() +
                  reclaimable["by_tier"]["destructive"]["bytes"].get<std::int64_t>(),
              sum);
    // The folder holds 2593 bytes: 2553 in the blobs and 40 in the download. The share is
    // therefore 2471 / 2593, or 95.3.
    EXPECT_EQ(reclaimable["percent_of_folder"], IndexTools::percent(sum, p["total"]["bytes"].get<double>()));

    // The unused download, the smallest row, is beyond the twenty listed;
    // looked at by itself it carries a path selector.
    const JSONValue alone = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/tools/old.dmg"}});
    // A single file is accepted as the path and goes through the same report as a folder.
    EXPECT_EQ(alone["is_directory"], false);
    ASSERT_EQ(alone["reclaimable"]["items"].size(), 1u);
    EXPECT_EQ(alone["reclaimable"]["items"][0]["source"], "unused");
    EXPECT_EQ(alone["reclaimable"]["items"][0]["preview_selector"], "path:" + h + "/tools/old.dmg");

    // A folder inside a developer cache names the cache around it.
    const JSONValue inside = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/.npm/_cacache/index-v5"}});
    // The cache row sits above the asked folder, not in it, so it is no item here and is reported
    // only as the surroundings. The rows written above give index-v5 no row of its own, just a
    // file below it, and it is still found.
    EXPECT_EQ(inside["reclaimable"]["item_count"], 0);
    ASSERT_TRUE(inside["inside_reclaimable"].is_object());
    EXPECT_EQ(inside["inside_reclaimable"]["preview_selector"], "dev-cache:npm");
    EXPECT_EQ(inside["inside_reclaimable"]["path"], h + "/.npm/_cacache");

    // Curated facts of a well-known place, and the summary built from them.
    const auto npm = f.call("investigate_folder", JSONValue{{"path", "~/.npm"}});
    ASSERT_FALSE(npm.isError);
    EXPECT_EQ(npm.payload["signature"]["owner"], "npm");
    // "exact" goes with a matched_path equal to the asked folder.
    EXPECT_EQ(npm.payload["signature"]["exact"], true);
    EXPECT_EQ(npm.payload["signature"]["regenerable"], "yes");
    EXPECT_EQ(npm.payload["signature"]["matched_path"], h + "/.npm");
    const auto lines = test::lines(npm.payload["summary"].get<std::string>());
    // Guards the access to lines[1], which would otherwise read past the end of a summary of one
    // line.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "npm's cache of downloaded packages");
}

TEST(InvestigateFolder, GrowthComparesWithTheOlderScan) {
    ToolFixture f;
    const std::string h = f.home();
    auto& w = f.writer();
    // The scan is written step by step so that its start and its completion have known, different
    // times, 100 seconds apart.
    ScanSummaryStore::writeScanMetadata(w, "OLD", test::dateAt(1772000000), {h});
    test::writeRows(w, "OLD", {folder(h), folder(h + "/data"), {h + "/data/a", 10}});
    ScanSummaryStore::markScanComplete(w, "OLD", test::dateAt(1772000100));
    // The older scan's folder tree is built by investigating it first.
    EXPECT_TRUE(test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/data"}, {"scan_id", "OLD"}})["growth"]
                    .is_null());

    ScanSummaryStore::writeScanMetadata(w, "NEW", test::dateAt(1772600000), {h});
    test::writeRows(w, "NEW", {folder(h), folder(h + "/data"), {h + "/data/a", 4}});
    ScanSummaryStore::markScanComplete(w, "NEW", test::dateAt(1772600100));
    // No scan_id is given, so the newest complete scan is taken and the older one becomes the side
    // it is compared with.
    const JSONValue p = test::payloadOf(f, "investigate_folder", JSONValue{{"path", "~/data"}});
    EXPECT_EQ(p["scan_id"], "NEW");
    // The time shown for the older scan is its completion, 1772000100, and not its start, which
    // would read 06:13:20Z. The change is now minus then, 4 - 10 = -6, and the readable form keeps
    // the sign.
    EXPECT_EQ(p["growth"], JSON::parse(R"({"then_scan_id":"OLD","then_scanned_at":"2026-02-25T06:15:00Z",
        "then":{"bytes":10,"human":"10 B"},"now":{"bytes":4,"human":"4 B"},"change":{"bytes":-6,"human":"-6 B"}})"));
}

}  // namespace
}  // namespace velmora
