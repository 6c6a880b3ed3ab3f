// preview_reclaim over a fixture index: the selector grammar, whole-plan
// totals on every page, the budget's cut pages, path selectors that must be
// indexed exactly, the protected list and the places never reclaimed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "DevCaches/DevCacheStore.hpp"
#include "IndexRows.hpp"
#include "Protection/ProtectionStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Shared ending of the refusal for a selector of no accepted form. The cases below compare whole
// messages for equality, so a new selector form or any rewording of the hint in the tool has to be
// matched here.
const std::string invalidTail =
    ". Use all-dev-caches, dev-cache:<Detector>, app:<appId> or path:<absolute path>.";

// Returns the complete arguments object, not the bare array, so a caller can add further arguments
// to it, as the paging test does with its cursor. An empty list is written out by hand where a
// case needs one.
JSONValue selectors(std::initializer_list<std::string> texts) {
    JSONValue list = JSONValue::array();
    for (const auto& t : texts) list.push_back(t);
    return JSONValue{{"selectors", list}};
}

// Collects one string field from each row in the order of the list, so comparing the result with a
// vector checks order as well as content. With "reason" as the key it lines reasons up with the
// paths of the same list. The field must be a string in each row, or get fails.
std::vector<std::string> previewPaths(const JSONValue& list, const char* key = "path") {
    std::vector<std::string> out;
    for (const auto& row : list) out.push_back(row[key].get<std::string>());
    return out;
}

// No scan is completed in this fixture, so each refusal has to come from the arguments alone,
// before any lookup in an index.
TEST(PreviewReclaim, RefusesSelectorsOfNoFormQuotedAsSent) {
    ToolFixture f;
    // Arguments and the exact message each must give. Form is strict: case counts, a leading space
    // is not trimmed but shown as \x20, and a prefix with nothing after it is no selector. One bad
    // entry refuses the call even after a good one. A missing, null or empty selectors value gives
    // one message, a value of the wrong type another. For max_items, 0 and 101 lie just outside
    // the range and 2.5 is no integer.
    const std::vector<std::pair<JSONValue, std::string>> cases{
        {selectors({"ALL-DEV-CACHES"}), "Invalid selector \"ALL-DEV-CACHES\"" + invalidTail},
        {selectors({" all-dev-caches"}), "Invalid selector \"\\x20all-dev-caches\"" + invalidTail},
        {selectors({"path:relative/folder"}), "Invalid selector \"path:relative/folder\"" + invalidTail},
        {selectors({"dev-cache:"}), "Invalid selector \"dev-cache:\"" + invalidTail},
        {selectors({"all-dev-caches", "app:"}), "Invalid selector \"app:\"" + invalidTail},
        {JSONValue{{"selectors", JSONValue::array()}}, "selectors must contain at least one selector"},
        {JSONValue{{"selectors", nullptr}}, "selectors must contain at least one selector"},
        {JSONValue::object(), "selectors must contain at least one selector"},
        {JSONValue{{"selectors", JSONValue{"all-dev-caches", 3}}}, "selectors must be an array of strings"},
        {JSONValue{{"selectors", "all-dev-caches"}}, "selectors must be an array of strings"},
        {JSONValue{{"selectors", {"all-dev-caches"}}, {"max_items", 0}},
         "max_items must be an integer between 1 and 100"},
        {JSONValue{{"selectors", {"all-dev-caches"}}, {"max_items", 101}},
         "max_items must be an integer between 1 and 100"},
        {JSONValue{{"selectors", {"all-dev-caches"}}, {"max_items", 2.5}},
         "max_items must be an integer between 1 and 100"},
    };
    for (const auto& [arguments, message] : cases) {
        EXPECT_EQ(test::invalidParams(f, "preview_reclaim", arguments), message) << arguments.dump();
    }
}

TEST(PreviewReclaim, AcceptsAnyNumberOfSelectorsAndTildePaths) {
    ToolFixture f;
    // The blob is an indexed file for the path selector. The npm row added next lies outside the
    // home folder and has no file row in the scan, so its 5000 bytes can come only from the
    // developer-cache row.
    test::completeScan(f, "C",
                       {{f.home() + "/.cache", 0, "DevCache", std::nullopt, true},
                        {f.home() + "/.cache/blob", 7000, "DevCache"}});
    DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", "/nowhere/.npm", 5000, "auto"));

    // A list far longer than the max_items limit of 100 shows that this limit applies to the items
    // returned and not to the selectors sent.
    JSONValue many = JSONValue::array();
    for (int i = 0; i < 300; ++i) many.push_back("all-dev-caches");
    const auto big = test::payloadOf(f, "preview_reclaim", JSONValue{{"selectors", many}, {"max_items", 1}});
    // The same row 300 times is one item, counted once, as it runs.
    EXPECT_EQ(big["item_count"], 1);
    // Adding up by selector would give 300 * 5000 = 1500000.
    EXPECT_EQ(big["total_bytes"], 5000);
    // Folded once, as the command line says it: not taken along by itself 299 times.
    EXPECT_FALSE(big.contains("covered"));
    EXPECT_FALSE(big.contains("covered_count"));
    // Counts the paths chosen more than once, not the extra choices: 299 further selections of one
    // path still give 1.
    EXPECT_EQ(big["repeated_count"], 1);
    EXPECT_EQ(big["repeated"],
              (JSONValue{{{"path", "/nowhere/.npm"}, {"note", "Chosen more than once, planned once"}}}));

    // The tilde and the trailing slash are resolved only for matching. The echoed selectors keep
    // the text as sent, while the item carries the absolute path without the slash.
    const auto tilde = test::payloadOf(f, "preview_reclaim", selectors({"path:~/.cache/blob/"}));
    EXPECT_EQ(tilde["selectors"], JSONValue{"path:~/.cache/blob/"});
    ASSERT_EQ(tilde["items"].size(), 1u);
    EXPECT_EQ(tilde["items"][0]["path"], f.home() + "/.cache/blob");
    EXPECT_EQ(tilde["items"][0]["bytes"], 7000);
    // The npm row brought its own safety, "auto". An item chosen by path alone gets "confirm"
    // here, and that single item sets the tier of the plan to requires_confirmation.
    EXPECT_EQ(tilde["items"][0]["safety"], "confirm");
    EXPECT_EQ(tilde["items"][0]["source"], "path");
    EXPECT_EQ(tilde["tier"], "requires_confirmation");
    EXPECT_FALSE(tilde.contains("message"));
    EXPECT_FALSE(tilde.contains("left_out"));
}

// 120 items, 60 of them withheld: every page of 50 carries the same totals,
// warnings and first 50 protected items; the last page has 20 items.
TEST(PreviewReclaim, PagesCoverTheWholePlanWithTheSameTotals) {
    ToolFixture f;
    // The folder has to exist before it is protected further down, and both the withheld rows and
    // the list entry are built from this one resolved spelling, so that they agree.
    const std::string keep = test::realPath(f.homeFolder.path()) + "/keep";
    std::filesystem::create_directories(keep);
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    auto& w = f.writer();
    // Sizes run from 100 to 219 bytes, and starting the names at 1000 keeps them equally long. The
    // three destructive rows are the smallest (100, 101 and 102 bytes), so with the largest first
    // they land on the last page. A warning on the first page therefore proves that warnings cover
    // the whole plan and not the page at hand.
    for (int i = 0; i < 120; ++i) {
        const std::string detector = i == 0 || i == 1 ? "Xcode" : i == 2 ? "Zed" : "npm";
        const std::string safety = i < 3 ? "destructive" : "auto";
        DevCacheStore::write(
            w, test::cacheRow("C", detector, "/caches/c" + std::to_string(1000 + i), 100 + i, safety));
    }
    // Sixty rows exceed the 50 protected items a page lists, which makes the full count and the
    // shortened list differ. At one byte each they would raise the total from 19140 to 19200 if
    // they were counted by mistake.
    for (int i = 0; i < 60; ++i) {
        DevCacheStore::write(w, test::cacheRow("C", "npm", keep + "/k" + std::to_string(100 + i), 1, "auto"));
    }
    // The folder is protected after its rows were stored, so the preview has to apply the list
    // when it is called and cannot rely on anything decided when the rows were written.
    ProtectionStore::forDatabase(f.database).edit([&](ProtectionList& list) {
        list.add(keep, ProtectionKind::protected_, test::fixedNow(), f.home());
    });

    std::vector<JSONValue> pages;
    JSONValue cursor;
    // The first call sends no cursor, and each later one sends the cursor of the page before with
    // the same selectors. The limit of ten pages turns a cursor that never ends into a failed size
    // check instead of a test that hangs.
    do {
        JSONValue arguments = selectors({"all-dev-caches"});
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        pages.push_back(test::payloadOf(f, "preview_reclaim", arguments));
        cursor = pages.back()["next_cursor"];
    } while (!cursor.is_null() && pages.size() < 10);

    ASSERT_EQ(pages.size(), 3u);
    // No max_items is sent, so these are pages of the default size: 50 + 50 + 20 = 120.
    const std::vector<std::size_t> sizes{50, 50, 20};
    const std::vector<bool> truncated{true, true, false};
    std::vector<std::string> all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& page = pages[p];
        EXPECT_EQ(page["items"].size(), sizes[p]);
        EXPECT_EQ(page["items_truncated"], truncated[p]);
        EXPECT_EQ(page["item_count"], 120);
        // The sum of 100 + i for i from 0 to 119: 12000 + 7140 = 19140, on each page and not only
        // for the items it shows.
        EXPECT_EQ(page["total_bytes"], 120 * 100 + (119 * 120) / 2);
        // Three destructive items out of 120 are enough to raise the tier of the whole plan, also
        // on the pages that show none of them.
        EXPECT_EQ(page["tier"], "requires_consequence_warning");
        EXPECT_EQ(page["protected_count"], 60);
        EXPECT_EQ(page["protected_items"].size(), 50u);
        EXPECT_EQ(page["protected_items"], pages[0]["protected_items"]);
        EXPECT_EQ(page["destructive_warnings"], pages[0]["destructive_warnings"]);
        for (const auto& path : previewPaths(page["items"])) all.push_back(path);
    }
    ASSERT_EQ(all.size(), 120u);
    // The item stored as number i has 100 + i bytes, so the list starts with c1119 (219 bytes) and
    // ends with c1000 (100 bytes). Any item lost or repeated where two pages meet would shift the
    // names after it.
    for (int i = 0; i < 120; ++i) EXPECT_EQ(all[i], "/caches/c" + std::to_string(1119 - i));  // largest first

    const auto& warnings = pages[0]["destructive_warnings"];
    ASSERT_EQ(warnings.size(), 2u);
    // Warnings are grouped by detector: the two Xcode rows share one entry, and the single Zed row
    // has its own.
    EXPECT_EQ(warnings[0]["item_count"], 2);
    EXPECT_EQ(warnings[0]["source"], "dev-cache:Xcode");
    EXPECT_EQ(warnings[1]["warning"], "This is a destructive operation marked by the Zed detector.");
    EXPECT_EQ(warnings[1]["item_count"], 1);
    const auto& first = pages[0]["protected_items"][0];
    EXPECT_EQ(first["path"], keep + "/k100");  // equal sizes: stored order
    EXPECT_EQ(first["reason"], "protected");
    EXPECT_EQ(first["detail"], "Protected");
    EXPECT_EQ(first["protected_path"], keep);
}

// Rows too long for one page within the output budget: the cut page's cursor
// continues with the first row it left out, so every row is reached once.
TEST(PreviewReclaim, ItemsCutByTheBudgetAreStillReachedByCursor) {
    ToolFixture f;
    test::completeScan(f, "C", {{f.home() + "/x", 1}});
    // Each path has 8 + 300 + 6 = 314 characters, so 100 items need 31400 for their paths alone.
    // All rows have 10 bytes, so size cannot order them, and the order among equals has to stay
    // the same from call to call for the cursor to work.
    for (int i = 0; i < 120; ++i) {
        const std::string path = "/caches/" + std::string(300, 'p') + "/c" + std::to_string(1000 + i);
        DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", path, 10, "auto"));
    }
    std::map<std::string, int> seen;
    JSONValue cursor;
    int calls = 0;
    bool cut = false;
    // Each call asks for 100 items but may get fewer. If the cursor moved on by the number asked
    // for instead of the number returned, the rows cut from a page would never appear. The counter
    // ends the loop after 50 calls should the cursor never become null.
    do {
        JSONValue arguments{{"selectors", {"all-dev-caches"}}, {"max_items", 100}};
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const auto page = test::payloadOf(f, "preview_reclaim", arguments);
        EXPECT_EQ(page["item_count"], 120);
        EXPECT_EQ(page["total_bytes"], 1200);
        // The flag may be absent from a page that was not cut, hence the default of false. A cut
        // page must also say that more items follow.
        if (page.value("output_truncated", false)) {
            cut = true;
            EXPECT_TRUE(page["items_truncated"].get<bool>());
        }
        for (const auto& path : previewPaths(page["items"])) seen[path] += 1;
        cursor = page["next_cursor"];
    } while (!cursor.is_null() && ++calls < 50);
    // Without a cut page the checks below would pass on plain paging and prove nothing about the
    // budget.
    EXPECT_TRUE(cut);
    // The size shows that no row was skipped, and the loop after it that none came twice.
    ASSERT_EQ(seen.size(), 120u);
    for (const auto& [path, times] : seen) EXPECT_EQ(times, 1) << path;
}

TEST(PreviewReclaim, PathSelectorsMustNameWhatTheScanIndexedExactly) {
    ToolFixture f;
    const std::string h = f.home();
    // Sizes are chosen so that a pattern match would show in the total. Read as an SQL LIKE
    // pattern, "/a_c" would also take "/axc" and give 30 instead of 10, and "/100%" would also
    // take "/1000" and give 70 instead of 30.
    test::completeScan(f, "C", {{h + "/a_c", 10}, {h + "/axc", 20}, {h + "/100%", 30}, {h + "/1000", 40}});

    // One unknown path refuses the whole call, although all-dev-caches beside it is valid. The
    // message names all the unknown paths, in the order sent, so that they can be corrected at
    // once.
    EXPECT_EQ(f.failure("preview_reclaim",
                        selectors({"path:" + h + "/gone", "all-dev-caches", "path:/elsewhere/b"})),
              "These paths are not in scan C: " + h +
                  "/gone, /elsewhere/b. path: selectors must name a file or folder "
                  "the scan indexed (see get_category_details, get_app_details or get_date_range_breakdown), "
                  "or rescan "
                  "that location with start_scan.");
    // "_" and "%" are no patterns: only the exact path counts.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases{
        {"/a_c", 10}, {"/a_x", std::nullopt}, {"/100%", 30}, {"/10%", std::nullopt}, {"/1_00", std::nullopt}};
    // The names without a size must be refused, not answered with an empty plan. As patterns,
    // "/10%" would match both "/100%" and "/1000", and "/1_00" would match "/1000".
    for (const auto& [name, bytes] : cases) {
        const auto result = f.call("preview_reclaim", selectors({"path:" + h + name}));
        EXPECT_EQ(result.isError, !bytes) << name;
        if (bytes) {
            EXPECT_EQ(result.payload["total_bytes"], *bytes) << name;
        }
    }
}

TEST(PreviewReclaim, SaysWhyAPlanIsEmpty) {
    ToolFixture f;
    const std::string keep = test::realPath(f.homeFolder.path()) + "/keep";
    std::filesystem::create_directories(keep);
    test::completeScan(f, "C",
                       {{keep + "/k", 10}, {f.home() + "/Documents", 0, "Documents", std::nullopt, true}});
    DevCacheStore::write(f.writer(), test::cacheRow("C", "npm", keep + "/k", 10, "auto"));
    ProtectionStore::forDatabase(f.database).edit([&](ProtectionList& list) {
        list.add(keep, ProtectionKind::protected_, test::fixedNow(), f.home());
    });

    // A detector nobody knows and the scan holds no rows of names nothing:
    // refused as velmora-scan refuses it, with the known names, never an
    // empty plan; so is an application the scan does not hold.
    EXPECT_TRUE(f.failure("preview_reclaim", selectors({"dev-cache:Xcode"}))
                    .starts_with("No detector is named \"Xcode\". The detectors are Cargo+Go, ClaudeCode, "))
        << f.failure("preview_reclaim", selectors({"dev-cache:Xcode"}));
    // The npm selector does match a row, yet the unknown application beside it still refuses the
    // call.
    const std::string noApp =
        f.failure("preview_reclaim", selectors({"dev-cache:npm", "app:org.example.Gone"}));
    EXPECT_TRUE(noApp.starts_with("Scan C holds no application \"org.example.Gone\". ")) << noApp;
    // A detector it knows with no rows in this scan matches nothing.
    const auto none = test::payloadOf(f, "preview_reclaim", selectors({"dev-cache:Node"}));
    EXPECT_EQ(none["items"], JSONValue::array());
    EXPECT_EQ(none["protected_items"], JSONValue::array());
    // An empty plan has the tier "auto" as well, so a client cannot tell from the tier alone that
    // there is something to reclaim; the message and the missing tier_meaning say so.
    EXPECT_EQ(none["tier"], "auto");
    // No item is there to be "safe to reclaim without a prompt".
    EXPECT_FALSE(none.contains("tier_meaning")) << none.dump();
    EXPECT_EQ(none["message"], "The selectors matched nothing in this scan.");

    // The selector matches a row here, unlike the case before, but protection takes it out of the
    // plan. Count and total therefore drop to zero while protected_count keeps a trace of it.
    const auto withheld = test::payloadOf(f, "preview_reclaim", selectors({"dev-cache:npm"}));
    EXPECT_EQ(withheld["item_count"], 0);
    EXPECT_EQ(withheld["total_bytes"], 0);
    EXPECT_EQ(withheld["protected_count"], 1);
    EXPECT_EQ(withheld["message"], "Everything the selectors matched is on the user's protected list.");
    EXPECT_FALSE(withheld.contains("tier_meaning")) << withheld.dump();

    // A plan with items keeps its meaning.
    ProtectionStore::forDatabase(f.database).edit([&](ProtectionList& list) {
        list.remove(keep, ProtectionKind::protected_);
    });
    // The same call as the withheld one, now that the folder is no longer protected: the change
    // reaches the next preview without a new scan.
    const auto planned = test::payloadOf(f, "preview_reclaim", selectors({"dev-cache:npm"}));
    EXPECT_EQ(planned["item_count"], 1);
    EXPECT_EQ(planned["tier_meaning"], "Every item is safe to reclaim without a prompt.");
}

// Only what the user's protected list withholds is "protected": a file the
// builder refuses for a reason of its own (here one inside a local model
// store) is left out with that reason.
TEST(PreviewReclaim, ARefusedItemIsLeftOutWithItsOwnReason) {
    ToolFixture f;
    const std::string h = test::realPath(f.homeFolder.path());
    const std::string blob = h + "/.ollama/models/blobs/sha256-ab";
    const std::string keep = h + "/keep";
    std::filesystem::create_directories(keep);
    test::completeScan(f, "C", {{blob, 700, "Developer"}, {keep + "/k", 10, "Documents"}});
    ProtectionStore::forDatabase(f.database).edit([&](ProtectionList& list) {
        list.add(keep, ProtectionKind::protected_, test::fixedNow(), f.home());
    });

    // The blob lies outside the protected folder, so the protected fields must stay at zero and
    // empty, and the refusal shows only under left_out.
    const auto refused = test::payloadOf(f, "preview_reclaim", selectors({"path:" + blob}));
    EXPECT_EQ(refused["items"], JSONValue::array());
    EXPECT_EQ(refused["protected_count"], 0);
    EXPECT_EQ(refused["protected_items"], JSONValue::array());
    EXPECT_EQ(refused["left_out_count"], 1);
    ASSERT_EQ(refused["left_out"].size(), 1u);
    EXPECT_EQ(refused["left_out"][0]["path"], blob);
    EXPECT_EQ(refused["left_out"][0]["reason"], "Part of an Ollama item. Reclaim it from Dev Caches.");
    EXPECT_EQ(refused["message"], "Nothing the selectors matched can be reclaimed now; left_out says why.");

    // With both kinds of withheld path in one call, each must land in its own list and in no
    // other.
    const auto both =
        test::payloadOf(f, "preview_reclaim", selectors({"path:" + blob, "path:" + keep + "/k"}));
    EXPECT_EQ(both["protected_count"], 1);
    EXPECT_EQ(previewPaths(both["protected_items"]), std::vector<std::string>{keep + "/k"});
    EXPECT_EQ(both["protected_items"][0]["reason"], "protected");
    EXPECT_EQ(previewPaths(both["left_out"]), std::vector<std::string>{blob});
    EXPECT_EQ(both["message"], "Everything the selectors matched is on the user's protected list.");
}

// The home folder and its top-level folders are indexed, but never planned:
// the same check as the command line leaves them out and says why.
TEST(PreviewReclaim, LeavesOutWhatIsNeverReclaimed) {
    ToolFixture f;
    const std::string h = f.home();
    // The folder rows carry 0 bytes of their own. The 500 bytes expected for Documents/old further
    // down can come only from the file below it.
    test::completeScan(f, "C",
                       {{h, 0, "Other", std::nullopt, true},
                        {h + "/Documents", 0, "Documents", std::nullopt, true},
                        {h + "/Documents/old", 0, "Documents", std::nullopt, true},
                        {h + "/Documents/old/a.pdf", 500, "Documents"}});

    const auto payload = test::payloadOf(f, "preview_reclaim", selectors({"path:~", "path:~/Documents"}));
    EXPECT_EQ(payload["items"], JSONValue::array());
    EXPECT_EQ(payload["total_bytes"], 0);
    EXPECT_EQ(payload["left_out_count"], 2);
    ASSERT_EQ(payload["left_out"].size(), 2u);
    EXPECT_EQ(payload["left_out"][0]["path"], h);
    // Only the ending of the reason is checked, so the words that describe the home folder may
    // change without breaking this test.
    EXPECT_NE(payload["left_out"][0]["reason"].get<std::string>().find("is never reclaimed by Velmora."),
              std::string::npos);
    EXPECT_EQ(payload["message"], "Everything the selectors matched is never reclaimed by Velmora.");

    // A refused path does not spoil the rest of the call. The folder inside Documents is planned
    // although Documents itself would be refused, and a plan with items carries no message.
    const auto inside = test::payloadOf(f, "preview_reclaim", selectors({"path:~/Documents/old", "path:~"}));
    EXPECT_EQ(previewPaths(inside["items"]), std::vector<std::string>{h + "/Documents/old"});
    EXPECT_EQ(inside["total_bytes"], 500);
    EXPECT_EQ(inside["left_out_count"], 1);
    EXPECT_FALSE(inside.contains("message"));
}

// With the index in the home folder itself (--db ~/velmora.sqlite), the rest
// of the home folder is planned; only the index and its companions are left
// out, and named as the index.
TEST(PreviewReclaim, AnIndexInTheHomeFolderLeavesOutOnlyItself) {
    ToolFixture f(ScanOwnership::session, ToolFixture::IndexPlace::homeFolder);
    const std::string h = f.home();
    test::completeScan(f, "C",
                       {{h, 0, "Other", std::nullopt, true},
                        {h + "/Projects", 0, "Other", std::nullopt, true},
                        {h + "/Projects/old", 0, "Other", std::nullopt, true},
                        {h + "/Projects/old/build.o", 700, "Other"},
                        {h + "/velmora.sqlite", 4096, "Other"},
                        {h + "/velmora.sqlite-wal", 512, "Other"}});

    // The index and its write-ahead log are indexed like any other file and chosen by exact path,
    // so only the check for the tool's own files keeps them out. Counted by mistake, they would
    // raise the total from 700 to 5308.
    const auto payload = test::payloadOf(
        f, "preview_reclaim",
        selectors({"path:~/Projects/old", "path:~/velmora.sqlite", "path:~/velmora.sqlite-wal"}));
    EXPECT_EQ(previewPaths(payload["items"]), std::vector<std::string>{h + "/Projects/old"});
    EXPECT_EQ(payload["total_bytes"], 700);
    EXPECT_EQ(payload["left_out_count"], 2);
    EXPECT_EQ(previewPaths(payload["left_out"]),
              (std::vector<std::string>{h + "/velmora.sqlite", h + "/velmora.sqlite-wal"}));
    for (const auto& row : payload["left_out"]) {
        EXPECT_EQ(row["reason"], "Velmora's own index is never reclaimed by Velmora.");
    }
}

// A folder directly below "/" is a top-level folder whatever its name (a scan
// of "/" as root indexes /lost+found), and a developer-cache row over the
// index's write-ahead log or a file in the Trash is left out like a path.
TEST(PreviewReclaim, LeavesOutTopLevelFoldersAndRowsOfNeverReclaimedFiles) {
    ToolFixture f;
    const std::string h = f.home();
    const std::string wal = f.database.string() + "-wal";
    const std::string trashed = h + "/.local/share/Trash/files/old-backup.tar";
    // The write-ahead log and the file in the Trash get no file rows here. They reach the preview
    // only through the developer-cache rows below, which shows that such rows pass the same check
    // as path selectors.
    test::completeScan(f, "C",
                       {{"/lost+found", 0, "Other", std::nullopt, true},
                        {"/lost+found/#12", 4096, "Other"},
                        {h + "/Downloads/a.iso", 800, "Other"}});
    DevCacheStore::write(f.writer(), test::cacheRow("C", "agent", wal, 512, "auto"));
    DevCacheStore::write(f.writer(), test::cacheRow("C", "agent", trashed, 256, "auto"));
    DevCacheStore::write(f.writer(), test::cacheRow("C", "agent", h + "/Downloads/a.iso", 800, "auto"));

    const auto payload = test::payloadOf(
        f, "preview_reclaim", selectors({"path:/lost+found", "path:/lost+found/#12", "dev-cache:agent"}));
    // The refusal of a top-level folder does not extend to its contents: the file inside
    // /lost+found is planned. From the agent rows only the download remains.
    EXPECT_EQ(previewPaths(payload["items"]), (std::vector<std::string>{"/lost+found/#12", h + "/Downloads/a.iso"}));
    EXPECT_EQ(payload["left_out_count"], 3);
    EXPECT_EQ(previewPaths(payload["left_out"]), (std::vector<std::string>{"/lost+found", wal, trashed}));
    EXPECT_EQ(previewPaths(payload["left_out"], "reason"),
              (std::vector<std::string>{"A top-level folder is never reclaimed by Velmora.",
                                        "Velmora's own index is never reclaimed by Velmora.",
                                        "What is in the Trash is never reclaimed by Velmora."}));
}

// A dotfile manager's home: ~/.ssh and ~/.gnupg links into ~/dotfiles,
// ~/Music (the music folder of user-dirs.dirs) and the Trash links into
// ~/data. The preview offers none of them where they really are, nor a
// folder that holds them, nor a key named through ~/.ssh: an agent has
// nothing of them to hand to the application.
TEST(PreviewReclaim, LeavesOutProtectedPlacesWhereTheirLinksLead) {
    namespace fs = std::filesystem;
    ToolFixture f;
    const std::string h = f.home();
    // Pins both base folders below the fixture's home. Otherwise the environment of the machine
    // running the test could point the lookup of user-dirs.dirs and of the Trash somewhere else.
    const test::ScopedEnv config("XDG_CONFIG_HOME", h + "/.config");
    const test::ScopedEnv data("XDG_DATA_HOME", h + "/.local/share");
    for (const auto& [link, target] :
         std::vector<std::pair<std::string, std::string>>{{".ssh", "dotfiles/ssh"},
                                                          {".gnupg", "dotfiles/gnupg"},
                                                          {"Music", "data/media/Music"},
                                                          {".local/share/Trash", "data/Trash"}}) {
        // The target and the parent of the link must both be there before the link is made:
        // create_directory_symlink creates no missing parent, and .local/share does not exist yet
        // when the Trash link needs it.
        fs::create_directories(h + "/" + target);
        fs::create_directories(fs::path(h + "/" + link).parent_path());
        fs::create_directory_symlink(h + "/" + target, h + "/" + link);
    }
    test::writeFile(h + "/dotfiles/ssh/id_ed25519", "private key");
    test::writeFile(h + "/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Music\"\n");
    // The rows name only the real locations and none of the links. The selector through ~/.ssh
    // therefore has to be resolved to dotfiles/ssh before it can match a row at all.
    test::completeScan(f, "C",
                       {{h + "/dotfiles", 0, "Other", std::nullopt, true},
                        {h + "/dotfiles/ssh", 0, "Other", std::nullopt, true},
                        {h + "/dotfiles/ssh/id_ed25519", 4096, "Other"},
                        {h + "/dotfiles/gnupg", 0, "Other", std::nullopt, true},
                        {h + "/dotfiles/gnupg/pubring.kbx", 4096, "Other"},
                        {h + "/data", 0, "Other", std::nullopt, true},
                        {h + "/data/media/Music", 0, "Other", std::nullopt, true},
                        {h + "/data/media/Music/song.mp3", 4096, "Other"},
                        {h + "/data/Trash", 0, "Other", std::nullopt, true},
                        {h + "/data/Trash/files/old.bin", 4096, "Other"},
                        {h + "/data/old.iso", 8192, "Other"}});

    const auto payload = test::payloadOf(
        f, "preview_reclaim",
        selectors({"path:~/.ssh/id_ed25519", "path:~/dotfiles/gnupg", "path:~/dotfiles",
                   "path:~/data/media/Music", "path:~/data/Trash", "path:~/data", "path:~/data/old.iso"}));
    // The image lies directly in ~/data, which is refused because of what else it holds. That
    // refusal concerns taking the folder as a whole, so a harmless file inside it can still be
    // planned.
    EXPECT_EQ(previewPaths(payload["items"]), std::vector<std::string>{h + "/data/old.iso"});
    ASSERT_TRUE(payload.contains("left_out")) << payload.dump();
    EXPECT_EQ(payload["left_out_count"], 6);
    // The order follows the selectors, and the first entry shows the key's real path and not the
    // ~/.ssh spelling that was sent.
    EXPECT_EQ(
        previewPaths(payload["left_out"]),
        (std::vector<std::string>{h + "/dotfiles/ssh/id_ed25519", h + "/dotfiles/gnupg", h + "/dotfiles",
                                  h + "/data/media/Music", h + "/data/Trash", h + "/data"}));
    // Reasons in the order of the paths above. A protected place and what lies inside it get the
    // plain reason, a folder above one gets the "holds" form. ~/data holds both the music folder
    // and the Trash, and the reason given is the one for the user folder.
    EXPECT_EQ(previewPaths(payload["left_out"], "reason"),
              (std::vector<std::string>{
                  "Your key and keyring store is never reclaimed by Velmora.",
                  "Your key and keyring store is never reclaimed by Velmora.",
                  "A folder that holds your key and keyring store is never reclaimed by Velmora.",
                  "One of your user folders is never reclaimed by Velmora.",
                  "What is in the Trash is never reclaimed by Velmora.",
                  "A folder that holds one of your user folders is never reclaimed by Velmora."}));
}

}  // namespace
}  // namespace velmora
