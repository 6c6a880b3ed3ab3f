// get_reclaim_history over undo-log entries, ledger rows and scan rows
// written by the core stores: the measured free space, the Trash, regrowth,
// paging and the output budget.
#include <gtest/gtest.h>

#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "Model/FileURLPath.hpp"
#include "Tools/Paging.hpp"

namespace velmora {
namespace {

using test::GB;

// Exactly midnight, 20517 whole days after the epoch. A run recorded even one minute earlier
// therefore falls on the day before, which is why the summaries below say Mar 4 and not Mar 5.
constexpr long long historyNow = 1772668800;  // the fixture's clock: 2026-03-05T00:00:00Z
constexpr long long historyDay = 86400;

// Leaves remainingBytes unset. Tests about regrowth set it to 0 themselves, to say that nothing
// was left at the path after the run.
ReclaimLedgerItem trashed(const std::string& path, std::int64_t bytes) {
    ReclaimLedgerItem item;
    item.path = path;
    item.plannedBytes = bytes;
    item.how = ReclaimLedgerItem::How::trashed;
    return item;
}

// npm's cache, cleaned by npm's own command.
ReclaimPlanItem npmCache(std::int64_t bytes) {
    // The size here is the planned one. What npm really freed goes into the undo entry's
    // freedBytes under this item's path, and the two differ in the tests that use it.
    ReclaimPlanItem npm;
    npm.path = ReclaimPlanItem::fileURL("/home/user/.npm/_cacache");
    npm.sizeBytes = bytes;
    npm.source = ReclaimSource::devCache("npm");
    npm.cleanCommand = CleanCommand::shellCommand("/usr/bin/npm", {"cache", "clean", "--force"});
    return npm;
}

TEST(ReclaimHistory, AnEmptyUndoLogHasNoEntries) {
    test::ToolFixture f;
    const JSONValue p = test::payloadOf(f, "get_reclaim_history");
    // An empty history is an empty array, not null, while the cursor is null because there is no
    // further page.
    EXPECT_EQ(p["entries"], JSONValue::array());
    EXPECT_EQ(p["next_cursor"], nullptr);
    EXPECT_EQ(p["summary"], "Reclaim history: no reclaims yet");
}

// The undo log and the ledger are separate stores joined by plan id, so a run needs the same id in
// both before its measured figures show up in the answer.
TEST(ReclaimHistory, EachRunCarriesTheFreeSpaceMeasuredAroundIt) {
    test::ToolFixture f;
    auto& w = f.writer();
    SQLiteUndoLogStore undo(w);
    // The expected figure is the settled reading, or the one after the run if none settled, minus
    // the one before. The first row gives 103 - 100 = 3 GB and the last 99 - 100 = -1 GB, so a
    // loss stays negative. Without a reading before the run, or without any later one, the result
    // is null and not 0.
    const struct {
        std::optional<std::int64_t> before, after, settled;
        std::optional<std::int64_t> freed;
    } cases[] = {
        {100 * GB, 104 * GB, 103 * GB, 3 * GB},  // the settled reading wins
        {100 * GB, 104 * GB, std::nullopt, 4 * GB},
        {std::nullopt, 104 * GB, 103 * GB, std::nullopt},
        {100 * GB, std::nullopt, std::nullopt, std::nullopt},
        {100 * GB, 99 * GB, std::nullopt, -GB},
    };
    int n = 0;
    for (const auto& c : cases) {
        ++n;
        // A larger n is a newer run: n = 1 lies 99 minutes before the clock and n = 5 lies 95.
        undo.record(test::undoEntry(test::planId(n), test::dateAt(historyNow - (100 - n) * 60), {GB}));
        auto entry = test::ledgerEntry(test::planId(n), test::dateAt(historyNow - (100 - n) * 60), c.before, c.after, c.settled);
        // The ledger item says 2 GB where the undo entry says 1 GB, so the checks can tell the
        // sources apart: in_trash_bytes comes from the ledger, the size in the summary from the
        // undo log.
        entry.items = {trashed(f.home() + "/t" + std::to_string(n), 2 * GB)};
        ReclaimLedgerStore::recordLedger(w, entry);
    }
    // The newest run, from before the ledger existed.
    undo.record(test::undoEntry(test::planId(9), test::dateAt(historyNow - 60), {GB}, ReclaimMode::permanent));

    const JSONValue p = test::payloadOf(f, "get_reclaim_history");
    ASSERT_EQ(p["entries"].size(), 6u);
    const JSONValue& old = p["entries"][0];
    EXPECT_EQ(old["plan_id"], test::planId(9));
    EXPECT_EQ(old["mode"], "permanent");
    EXPECT_EQ(old["created_at"], "2026-03-04T23:59:00Z");
    // With no ledger row for plan 9, the three figures that need one are null. The reclaimed size
    // still comes out, since the undo entry carries it.
    EXPECT_EQ(old["measured_freed_bytes"], nullptr);
    EXPECT_EQ(old["in_trash_bytes"], nullptr);
    EXPECT_EQ(old["regrowth"], nullptr);
    EXPECT_EQ(old["reclaimed"]["bytes"], GB);
    for (std::size_t i = 0; i < 5; ++i) {
        // Entries run newest first and index 0 is plan 9, so the cases are read backwards: case 0
        // is entry 5 and case 4 is entry 1.
        const JSONValue& row = p["entries"][5 - i];
        EXPECT_EQ(row["plan_id"], test::planId(static_cast<int>(i) + 1));
        EXPECT_EQ(row["mode"], "trash");
        EXPECT_EQ(row["in_trash_bytes"], 2 * GB);
        if (cases[i].freed) {
            EXPECT_EQ(row["measured_freed_bytes"], *cases[i].freed) << i;
        } else {
            EXPECT_EQ(row["measured_freed_bytes"], nullptr) << i;
        }
    }
    // The headline adds up all six runs of 1 GB, but only the newest three get a line. Plan 5 lost
    // 1 GB of free space while it ran, so it is credited with 0 B and the loss is told as a change
    // around it. Plan 4 has no later reading, so its line ends after the size.
    EXPECT_EQ(p["summary"],
              "Reclaim history: 6.00 GB in the last 6 reclaims\n"
              "Mar 4: 1.00 GB deleted\n"
              "Mar 4: 1.00 GB to Trash, +0 B free, -1.00 GB changed while it ran, other programs "
              "included\n"
              "Mar 4: 1.00 GB to Trash");
}

TEST(ReclaimHistory, ItemsAndFailuresAreCutToTenWhileTheCountsCoverAll) {
    test::ToolFixture f;
    // 25 successes and 12 failures both exceed the ten rows shown, so a count or a sum taken from
    // the cut list would give 10 items or 10 GB and fail below.
    auto entry = test::undoEntry(test::planId(1), test::dateAt(historyNow - 60), std::vector<std::int64_t>(25, GB));
    for (int i = 0; i < 12; ++i) {
        ReclaimPlanItem item;
        item.path = "docker://local/images";
        entry.failedItems.push_back(ReclaimItemFailure{item, "The daemon is not running.", true});
    }
    SQLiteUndoLogStore(f.writer()).record(entry);
    const JSONValue row = test::payloadOf(f, "get_reclaim_history")["entries"][0];
    EXPECT_EQ(row["succeeded_count"], 25);
    EXPECT_EQ(row["failed_count"], 12);
    EXPECT_EQ(row["reclaimed"], (JSONValue{{"bytes", 25 * GB}, {"human", "25.00 GB"}}));
    ASSERT_EQ(row["items"].size(), 10u);
    // The full object is compared, so a new key in an item row breaks this check as well as a
    // changed value. The path comes out as a plain path.
    EXPECT_EQ(row["items"][0], (JSONValue{{"path", "/home/user/cache-0000-0"},
                                          {"bytes", GB},
                                          {"human", "1.00 GB"},
                                          {"how", "moved to the Trash"}}));
    ASSERT_EQ(row["failures"].size(), 10u);
    EXPECT_EQ(row["failures"][0],
              (JSONValue{{"path", "docker://images"}, {"error", "The daemon is not running."}}));
}

// Items a tool cleaned say so, with what the tool freed; the run's figure
// is what its items freed, not what was planned.
TEST(ReclaimHistory, ToolCleanedItemsNameTheirToolAndWhatItFreed) {
    test::ToolFixture f;
    // One trashed item of 1 GB stands beside the docker item, so the total shows which of the two
    // was counted.
    auto entry = test::undoEntry(test::planId(1), test::dateAt(historyNow - 60), {GB});
    ReclaimPlanItem pruned;
    pruned.path = "docker://local/images";
    pruned.sizeBytes = 6 * GB;
    pruned.cleanCommand = CleanCommand::shellCommand("/usr/bin/docker", {"image", "prune", "-a", "-f"});
    entry.succeededItems.push_back(pruned);
    // A recorded 0 is a measurement and must not be taken for a missing value. Falling back to the
    // planned 6 GB would make the run 7 GB instead of the expected 1 GB.
    entry.freedBytes[pruned.path] = 0;
    SQLiteUndoLogStore(f.writer()).record(entry);
    const JSONValue row = test::payloadOf(f, "get_reclaim_history")["entries"][0];
    EXPECT_EQ(row["reclaimed"], (JSONValue{{"bytes", GB}, {"human", "1.00 GB"}}));
    ASSERT_EQ(row["items"].size(), 2u);
    EXPECT_EQ(row["items"][0]["how"], "moved to the Trash");
    EXPECT_EQ(
        row["items"][1],
        (JSONValue{
            {"path", "docker://images"}, {"bytes", 0}, {"human", "0 B"}, {"how", "cleaned by docker"}}));
}

// The runs told by the ledger's rule, as the application's History tells
// them: a run put back reclaimed nothing, a tool's clean is named by its
// tool (it put nothing in the Trash), a mixed run says both, and a change of
// free space credits the run with no more than it could free.
TEST(ReclaimHistory, RunsFollowTheLedgersRuleAsHistoryDoes) {
    test::ToolFixture f;
    auto& w = f.writer();
    SQLiteUndoLogStore undo(w);
    const ReclaimPlanItem npm = npmCache(120'000'000);

    // Put back from the Trash: 2 GB that count for nothing.
    auto putBack = test::undoEntry(test::planId(1), test::dateAt(historyNow - 300), {2 * GB});
    // This map is keyed by the item's path just as the undo entry holds it, while the ledger below
    // names the same file by its plain path.
    putBack.trashURLs[putBack.succeededItems[0].path] =
        ReclaimPlanItem::fileURL("/home/user/.local/share/Trash/files/c");
    undo.record(putBack);
    auto putBackLedger = test::ledgerEntry(test::planId(1), test::dateAt(historyNow - 300), std::nullopt,
                                           std::nullopt, std::nullopt);
    putBackLedger.items = {trashed("/home/user/cache-0000-0", 2 * GB)};
    // The restored path repeats the ledger item's path exactly; that match marks the item as put
    // back and takes its 2 GB out of the run.
    putBackLedger.restoredPaths = {"/home/user/cache-0000-0"};
    ReclaimLedgerStore::recordLedger(w, putBackLedger);

    // npm's own clean, beside a 300 MB download.
    auto cleaned = test::undoEntry(test::planId(2), test::dateAt(historyNow - 200), {});
    cleaned.succeededItems = {npm};
    cleaned.freedBytes[npm.path] = 100'000'000;
    undo.record(cleaned);
    // Free space falls from 10 GB to 9.8 GB: the clean gave back 100 MB and the download took 300
    // MB, which makes -200 MB.
    auto cleanedLedger = test::ledgerEntry(test::planId(2), test::dateAt(historyNow - 200), 10 * GB,
                                           10 * GB - 200'000'000, std::nullopt);
    // Agrees with the item below: 120 MB planned less 20 MB still there is 100 MB cleaned.
    cleanedLedger.cleanedBytes = 100'000'000;
    cleanedLedger.items = {
        {"/home/user/.npm/_cacache", 120'000'000, 20'000'000, ReclaimLedgerItem::How::cleaned, std::nullopt}};
    ReclaimLedgerStore::recordLedger(w, cleanedLedger);

    // To the Trash and npm's clean in one run.
    auto mixed = test::undoEntry(test::planId(3), test::dateAt(historyNow - 100), {GB});
    mixed.trashURLs[mixed.succeededItems[0].path] =
        ReclaimPlanItem::fileURL("/home/user/.local/share/Trash/files/m");
    mixed.succeededItems.push_back(npm);
    // The run's size mixes two sources: 1 GB from the trashed item's own size and 100 MB from what
    // npm freed, not the 120 MB planned.
    mixed.freedBytes[npm.path] = 100'000'000;
    undo.record(mixed);

    const JSONValue p = test::payloadOf(f, "get_reclaim_history");
    ASSERT_EQ(p["entries"].size(), 3u);
    EXPECT_EQ(p["entries"][0]["mode"], "trash + npm");
    EXPECT_EQ(p["entries"][0]["reclaimed"]["bytes"], GB + 100'000'000);
    // Plan 3 has no ledger row, so there are no readings to tell a change from.
    EXPECT_EQ(p["entries"][0]["free_space_change"], nullptr);
    EXPECT_EQ(p["entries"][1]["mode"], "npm");
    EXPECT_EQ(p["entries"][1]["reclaimed"]["bytes"], 100'000'000);
    // The raw measurement keeps its sign. Only the sentence built from it splits the figure into
    // the run's own share, here 0 B, and the rest.
    EXPECT_EQ(p["entries"][1]["measured_freed_bytes"], -200'000'000);
    EXPECT_EQ(p["entries"][1]["free_space_change"],
              "+0 B free, -200.0 MB changed while it ran, other programs included");
    EXPECT_EQ(p["entries"][2]["mode"], "trash");
    EXPECT_EQ(p["entries"][2]["reclaimed"]["bytes"], 0);
    // 1.10 GB + 100 MB + 0 B is 1.20 GB. The restored run still counts as one of the three and
    // keeps its line, though it adds nothing.
    EXPECT_EQ(p["summary"],
              "Reclaim history: 1.20 GB in the last 3 reclaims\n"
              "Mar 4: 1.10 GB to Trash and cleaned by npm\n"
              "Mar 4: 100.0 MB cleaned by npm, +0 B free, -200.0 MB changed while it ran, other "
              "programs included\n"
              "Mar 4: 0 B to Trash");
}

// An item put back out of the Trash says so, and the summary names what is
// still in the Trash only: a mixed run whose Trash part came back reads as
// its tool's clean, one whose part is still there as both.
TEST(ReclaimHistory, PutBackItemsSaySoAndTheSummaryNamesOnlyWhatIsStillInTheTrash) {
    test::ToolFixture f;
    auto& w = f.writer();
    SQLiteUndoLogStore undo(w);
    const ReclaimPlanItem npm = npmCache(30'000'000);
    // 30 MB planned less 4.83 MB left is the 25.17 MB that both stores record as freed.
    const ReclaimLedgerItem npmCleaned{"/home/user/.npm/_cacache", 30'000'000, 4'830'000,
                                       ReclaimLedgerItem::How::cleaned, std::nullopt};
    struct Row {
        int plan;
        bool putBack;
        std::string line;
    };
    // Plan 1 lies 100 seconds before the clock and plan 2 lies 200, so the rows already stand
    // newest first and match the entries by index. The second line is 12 MB + 25.17 MB = 37.17 MB.
    const std::vector<Row> rows{{1, true, "Mar 4: 25.17 MB cleaned by npm"},
                                {2, false, "Mar 4: 37.17 MB to Trash and cleaned by npm"}};
    for (const auto& row : rows) {
        const auto id = test::planId(row.plan);
        const Date at = test::dateAt(historyNow - 100 * row.plan);
        auto mixed = test::undoEntry(id, at, {12'000'000});
        // A copy, not a reference: the push_back below may move the items in memory, and the path
        // is still needed for the ledger afterwards.
        const std::string yarn = mixed.succeededItems[0].path;
        mixed.trashURLs[yarn] = ReclaimPlanItem::fileURL("/home/user/.local/share/Trash/files/yarn");
        mixed.succeededItems.push_back(npm);
        mixed.freedBytes[npm.path] = 25'170'000;
        undo.record(mixed);
        auto ledger = test::ledgerEntry(id, at, std::nullopt, std::nullopt, std::nullopt);
        ledger.trashedBytes = 12'000'000;
        ledger.cleanedBytes = 25'170'000;
        ledger.items = {trashed(*FileURLPath::of(yarn), 12'000'000), npmCleaned};
        // The only difference between the two runs apart from id and time, so it alone must
        // explain every differing figure below.
        if (row.putBack) ledger.restoredPaths = {*FileURLPath::of(yarn)};
        ReclaimLedgerStore::recordLedger(w, ledger);
    }

    const JSONValue p = test::payloadOf(f, "get_reclaim_history");
    ASSERT_EQ(p["entries"].size(), 2u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& entry = p["entries"][i];
        SCOPED_TRACE(rows[i].line);
        // The mode tells what the run did and stays the same after a restore. The sizes, the
        // item's wording and the summary line follow what has become of the files since.
        EXPECT_EQ(entry["mode"], "trash + npm");
        EXPECT_EQ(entry["in_trash_bytes"], rows[i].putBack ? 0 : 12'000'000);
        EXPECT_EQ(entry["reclaimed"]["bytes"], rows[i].putBack ? 25'170'000 : 37'170'000);
        ASSERT_EQ(entry["items"].size(), 2u);
        EXPECT_EQ(entry["items"][0]["how"],
                  rows[i].putBack ? "put back from the Trash" : "moved to the Trash");
        EXPECT_EQ(entry["items"][1]["how"], "cleaned by npm");
    }
    // 25.17 MB + 37.17 MB is 62.34 MB: the headline leaves out the 12 MB that were put back, as
    // the run's own line does.
    EXPECT_EQ(p["summary"],
              "Reclaim history: 62.34 MB in the last 2 reclaims\n" + rows[0].line + "\n" + rows[1].line);
}

TEST(ReclaimHistory, RegrowthComesFromTheDefaultScan) {
    test::ToolFixture f;
    auto& w = f.writer();
    SQLiteUndoLogStore undo(w);
    const std::string back = f.home() + "/back";
    const std::string little = f.home() + "/little";
    // Ten days before the clock is 2026-02-23. This run is the older of the two, so it is entry 1
    // below and the one that grew only slightly is entry 0.
    undo.record(test::undoEntry(test::planId(1), test::dateAt(historyNow - 10 * historyDay), {5 * GB}));
    undo.record(test::undoEntry(test::planId(2), test::dateAt(historyNow - 9 * historyDay), {5 * GB}));
    auto grew = test::ledgerEntry(test::planId(1), test::dateAt(historyNow - 10 * historyDay), 10 * GB, 15 * GB, std::nullopt);
    grew.items = {trashed(back, 5 * GB)};
    // Nothing was left after the run, so whatever a later scan finds at this path has come back in
    // full: 2 GB - 0 = 2 GB.
    grew.items[0].remainingBytes = 0;
    auto slight = test::ledgerEntry(test::planId(2), test::dateAt(historyNow - 9 * historyDay), 10 * GB, 15 * GB, std::nullopt);
    slight.items = {trashed(little, 5 * GB)};
    slight.items[0].remainingBytes = 0;
    ReclaimLedgerStore::recordLedger(w, grew);
    ReclaimLedgerStore::recordLedger(w, slight);

    // No complete scan: no regrowth.
    EXPECT_EQ(test::payloadOf(f, "get_reclaim_history")["entries"][1]["regrowth"], nullptr);

    // Both paths have content again, 2 GB and 800 MB after 5 GB each. Only the first is reported,
    // so a small return is held back. These two values show that the limit lies between them, not
    // where.
    test::completeScan(f, "SCAN", {{back, 2 * GB}, {little, 800'000'000}});
    const JSONValue p = test::payloadOf(f, "get_reclaim_history");
    // The start of the regrowth is the date of the run, not of the scan. The scan's id is given
    // beside it, as the source of the size.
    EXPECT_EQ(p["entries"][1]["regrowth"], (JSONValue{{"bytes", 2 * GB},
                                                      {"human", "2.00 GB"},
                                                      {"since", "2026-02-23T00:00:00Z"},
                                                      {"scan_id", "SCAN"}}));
    EXPECT_EQ(p["entries"][0]["regrowth"], nullptr);
    // The free space rose by 5 GB, yet the run is credited with 0 B, since moving files to the
    // Trash frees nothing by itself. The text is searched for because the newer run's line comes
    // before it.
    EXPECT_NE(p["summary"].get<std::string>().find(
                  "Feb 23: 5.00 GB to Trash, came back 2.00 GB, +0 B free, +5.00 GB changed while it ran"),
              std::string::npos)
        << p["summary"];
}

TEST(ReclaimHistory, PagesNewestFirstAndTheBudgetNeverHidesARun) {
    test::ToolFixture f;
    SQLiteUndoLogStore undo(f.writer());
    // Plan 12 is the newest, one minute after plan 11, so newest first means descending plan
    // numbers.
    for (int n = 1; n <= 12; ++n) undo.record(test::undoEntry(test::planId(n), test::dateAt(historyNow - (100 - n) * 60), {GB}));
    const JSONValue first = test::payloadOf(f, "get_reclaim_history");
    ASSERT_EQ(first["entries"].size(), 10u);
    EXPECT_EQ(first["entries"][0]["plan_id"], test::planId(12));
    // Without a limit a page holds ten runs, and the cursor encodes the offset of the next one.
    EXPECT_EQ(first["next_cursor"], Paging::encode(10));
    const JSONValue second = test::payloadOf(f, "get_reclaim_history", JSONValue{{"cursor", first["next_cursor"]}});
    ASSERT_EQ(second["entries"].size(), 2u);
    EXPECT_EQ(second["entries"][1]["plan_id"], test::planId(1));
    EXPECT_EQ(second["next_cursor"], nullptr);

    // Runs with long item paths: a page of 25 does not fit the budget.
    test::ToolFixture g;
    // A second fixture with its own index, so that the twelve short runs above don't mix into the
    // count of thirty.
    SQLiteUndoLogStore big(g.writer());
    for (int n = 1; n <= 30; ++n) {
        auto entry = test::undoEntry(test::planId(n), test::dateAt(historyNow - (100 - n) * 60), std::vector<std::int64_t>(10, GB));
        // Done before the entry is recorded. Each of the ten items gets at least 150 more
        // characters, and all ten are shown in a row, so 25 rows carry over 37,000 characters of
        // paths.
        for (auto& item : entry.succeededItems) item.path = ReclaimPlanItem::fileURL("/" + std::string(150, 'x') + item.path);
        big.record(entry);
    }
    std::set<std::string> seen;
    // Starts as null, which leaves the argument out of the first call and, once a page returns it,
    // ends the loop.
    JSONValue cursor;
    int pages = 0;
    do {
        JSONValue arguments{{"limit", 25}};
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const JSONValue page = test::payloadOf(g, "get_reclaim_history", arguments);
        // A page cut by the budget returns fewer rows than asked for. Its cursor must go on from
        // the last row really returned; stepping by the limit of 25 would skip the runs that were
        // cut.
        if (pages == 0) {
            EXPECT_EQ(page["output_truncated"], true);
            EXPECT_LT(page["entries"].size(), 25u);
        }
        // The insert fails for an id seen before, so no run may come twice. Together with the
        // final count of 30 this proves that each run appears exactly once.
        for (const auto& row : page["entries"]) EXPECT_TRUE(seen.insert(row["plan_id"].get<std::string>()).second);
        cursor = page["next_cursor"];
        // Ends the loop if a cursor stops advancing. It also demands real paging: one run per page
        // would need 30 pages and fail.
        ASSERT_LT(++pages, 30);
    } while (!cursor.is_null());
    EXPECT_EQ(seen.size(), 30u);
}

}  // namespace
}  // namespace velmora
