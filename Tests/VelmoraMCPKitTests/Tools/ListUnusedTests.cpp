// list_unused over runs written through the unused store, and over a scan
// the application never evaluated: filters, totals that cover every filtered
// item on every page, pages cut by the output budget, the reclaim words of
// each action and the worktree rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../Tools/SchemaCheck.hpp"
#include "IndexRows.hpp"
#include "Model/PlatformWords.hpp"
#include "Tools/ListUnusedTool.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ToolRegistry.hpp"
#include "Unused/UnusedReport.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// The full refusal text for an unknown kind. It spells out eleven kinds, the same number the
// schema's enum must have, so adding or renaming a kind means changing this string and that count
// together.
const std::string kindList =
    "kind must be one of neverOpenedDownload, inactiveProjectBuild, oldSimulatorRuntime, oldSimulatorDevice, "
    "unreferencedDockerImage, oldIOSBackup, unlaunchedApp, staleDocument, staleWorktree, worktreeBuildOutput, "
    "prunableWorktree";

// Writes a finished run for the scan straight through the store, so list_unused reads it back and
// has nothing to evaluate. Items and notes are taken by value and moved into the report. Leaving
// the census out stores a run without one, which the tool shows by omitting worktrees_checked.
void storeRun(ToolFixture& f, const std::string& scanId, std::vector<UnusedItem> items,
              std::vector<UnusedSourceNote> notes = {}, std::optional<WorktreeCensus> census = std::nullopt) {
    UnusedReport report;
    report.summary.scanId = scanId;
    report.summary.computedAt = test::fixtureDay(2);
    // The count must be read before items is moved into the report below, because a moved-from
    // vector no longer has a dependable size.
    report.summary.itemCount = static_cast<std::int64_t>(items.size());
    report.summary.notes = std::move(notes);
    report.summary.worktreeCensus = census;
    report.items = std::move(items);
    UnusedStore::writeUnusedReport(f.writer(), report);
}

// Every test works on scan "C", and storeRun has to be given the same id, since runs are looked up
// by scan id.
std::string scan(ToolFixture& f) { return test::completeScan(f, "C", {{f.home() + "/x", 1}}); }

JSONValue call(ToolFixture& f, const JSONValue& arguments = JSONValue::object()) {
    return test::payloadOf(f, "list_unused", arguments);
}

// Position matters as well as presence: the tool must directly follow list_dev_caches in the
// registry's order. Both iterator checks are ASSERTs because std::prev on the first element, or
// reading the end iterator, would be undefined behaviour.
TEST(ListUnused, SitsAfterTheDevCacheToolAndAdaptsItsDescription) {
    std::vector<std::string> listed;
    for (const auto& definition : ToolRegistry::definitions()) listed.push_back(definition.name);
    const auto at = std::find(listed.begin(), listed.end(), "list_unused");
    ASSERT_NE(at, listed.end());
    ASSERT_NE(at, listed.begin());
    EXPECT_EQ(*std::prev(at), "list_dev_caches");

    // One static definition serves every platform, and adapted() fills in the words. The macOS
    // words are passed explicitly here, so this half gives the same result on whatever machine
    // runs it.
    EXPECT_TRUE(ListUnusedTool::staticDefinition()
                    .adapted(PlatformWords::macOS())
                    .description.starts_with("Things on this Mac that look unused, largest first: "));
    // Linux has no simulators or device backups, and proposes neither apps
    // nor documents (it keeps no record of their use).
    const std::string description =
        ListUnusedTool::staticDefinition().adapted(PlatformWords::system()).description;
    EXPECT_TRUE(
        description.starts_with("Things on this computer that look unused, largest first: build folders of "
                                "inactive git repos, Docker images no container uses, stale git worktrees "
                                "(merged and idle, any agent), build output inside worktrees, and prunable "
                                "worktree entries."))
        << description;
    EXPECT_TRUE(description.ends_with("This NEVER deletes anything; the user reclaims from the Velmora app."));
    EXPECT_EQ(ListUnusedTool::staticDefinition().inputSchema["properties"]["kind"]["enum"].size(), 11u);
}

// Each case expects the exact message. A kind of the wrong type and a kind with the wrong spelling
// are told apart, and spelling is case-sensitive: "oldiosbackup" is refused here while
// "oldIOSBackup" is accepted at the end. The upper bound of min_bytes is the largest signed 64-bit
// value, and limit 41 is one past its maximum.
TEST(ListUnused, RefusesBadArgumentsWithTheAccessorsTexts) {
    ToolFixture f;
    scan(f);
    const struct {
        JSONValue arguments;
        std::string message;
    } cases[] = {
        {{{"kind", "oldiosbackup"}}, kindList},
        {{{"kind", 3}}, "kind must be a string"},
        {{{"min_bytes", 0}}, "min_bytes must be an integer between 1 and 9223372036854775807"},
        {{{"min_bytes", "big"}}, "min_bytes must be an integer between 1 and 9223372036854775807"},
        {{{"limit", 41}}, "limit must be an integer between 1 and 40"},
        {{{"cursor", "nope"}}, "cursor must be a next_cursor value from a previous result"},
        {{{"scan_id", 5}}, "scan_id must be a string"},
    };
    // No run is stored for the scan yet, so these refusals don't depend on one. The dumped
    // arguments name the failing case.
    for (const auto& c : cases) {
        EXPECT_EQ(test::invalidParams(f, "list_unused", c.arguments), c.message) << c.arguments.dump();
    }
    // The accepting side of the same rules: limit 40 is still in range, and a null min_bytes
    // counts as not given. The empty run keeps this call from evaluating the scan.
    storeRun(f, "C", {});
    EXPECT_EQ(call(f, JSONValue{{"kind", "oldIOSBackup"}, {"limit", 40}, {"min_bytes", nullptr}})["item_count"], 0);
}

// Stores 110 items and filters 10 of them out by size, then walks the pages. The totals must
// describe the 100 remaining items on each page, not the rows that page happens to hold.
TEST(ListUnused, FilteredItemsPageWithTheSameTotalsOnEveryPage) {
    ToolFixture f;
    scan(f);
    // Cycling by i % 3 over 100 items gives the first kind 34 of them (i = 0, 3, ... 99) and the
    // other two 33 each.
    const UnusedKind kinds[] = {UnusedKind::neverOpenedDownload, UnusedKind::staleDocument, UnusedKind::unlaunchedApp};
    std::vector<UnusedItem> items;
    // Sizes run from 1000 to 1099 and the names from big-100 to big-199, so largest first is also
    // descending name order. High confidence falls on every fourth item, i = 0, 4, ... 96, which
    // makes 25.
    for (int i = 0; i < 100; ++i) {
        items.push_back(test::plainItem(kinds[i % 3], f.home() + "/big-" + std::to_string(100 + i), 1000 + i,
                                        i % 4 == 0 ? UnusedConfidence::high : UnusedConfidence::medium));
    }
    // These ten lie below the min_bytes of 1000 used in the loop. They share the first kind, so a
    // filter that missed them would turn its count of 34 into 44.
    for (int i = 0; i < 10; ++i) items.push_back(test::plainItem(kinds[0], f.home() + "/small-" + std::to_string(i), 10));
    storeRun(f, "C", items);

    std::vector<std::size_t> sizes;
    std::vector<std::string> paths;
    std::set<std::string> summaries;
    // Starts as null, so the first request carries no cursor argument. The same null in
    // next_cursor ends the loop.
    JSONValue cursor;
    std::optional<JSONValue> firstTotals;
    do {
        JSONValue arguments{{"limit", 40}, {"min_bytes", 1000}};
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const JSONValue page = call(f, arguments);
        EXPECT_EQ(test::schemaProblem(ListUnusedTool::staticDefinition().json(false)["outputSchema"], page), "");
        // Packs the four totals into one array so a single comparison covers them. The checks
        // after the loop read them by position: 0 is the item count, 1 the total, 2 the kinds, 3
        // the high-confidence count.
        const JSONValue totals{page["item_count"], page["total"], page["by_kind"], page["high_confidence_count"]};
        if (!firstTotals) firstTotals = totals;
        EXPECT_EQ(totals, *firstTotals);
        EXPECT_EQ(page["computed_now"], false);
        EXPECT_EQ(page["computed_at"], "2024-03-03T12:00:00Z");
        EXPECT_FALSE(page.contains("message"));
        sizes.push_back(page["items"].size());
        for (const auto& item : page["items"]) paths.push_back(item["path"].get<std::string>());
        // The flag and the cursor must agree on every page: truncated exactly when there is a next
        // page.
        EXPECT_EQ(page["items_truncated"], !page["next_cursor"].is_null());
        cursor = page["next_cursor"];
    } while (!cursor.is_null());
    // 100 rows at 40 a page leave 20 for the last one.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{40, 40, 20}));
    ASSERT_EQ(paths.size(), 100u);
    EXPECT_EQ(paths.front(), f.home() + "/big-199");
    EXPECT_EQ(paths.back(), f.home() + "/big-100");

    const JSONValue& totals = *firstTotals;
    EXPECT_EQ(totals[0], 100);
    // Comes to 100 * 1000 + (0 + 1 + ... + 99) = 104950, and the bytes of the three kinds must add
    // up to the same number.
    std::int64_t sum = 0;
    for (int i = 0; i < 100; ++i) sum += 1000 + i;
    EXPECT_EQ(totals[1]["bytes"], sum);
    EXPECT_EQ(totals[3], 25);
    ASSERT_EQ(totals[2].size(), 3u);
    std::int64_t byKind = 0;
    for (const auto& kind : totals[2]) byKind += kind["bytes"].get<std::int64_t>();
    EXPECT_EQ(byKind, sum);
    // Downloads come first with the most bytes: 34 * 1000 + (0 + 3 + ... + 99) = 35683, against
    // 34650 for apps and 34617 for documents.
    EXPECT_EQ(totals[2][0]["kind"], "neverOpenedDownload");
    EXPECT_EQ(totals[2][0]["display_name"], "Downloads never opened");
    EXPECT_EQ(totals[2][0]["count"], 34);

    // With no limit given a page holds 20 rows, while item_count still reports all 33 documents.
    // The kind filter also reduces by_kind to a single entry.
    const JSONValue documents = call(f, JSONValue{{"kind", "staleDocument"}});
    EXPECT_EQ(documents["item_count"], 33);
    EXPECT_EQ(documents["items"].size(), 20u);
    EXPECT_EQ(documents["by_kind"].size(), 1u);
}

// Here the output budget ends a page before the limit does. The cursor then has to continue from
// the last row really returned, not 40 rows further on, or the rows cut away would never be seen.
TEST(ListUnused, RowsMadeLargeBySignalsAreAllReachedByCursor) {
    ToolFixture f;
    scan(f);
    std::vector<UnusedItem> items;
    for (int i = 0; i < 40; ++i) {
        // Falling sizes with rising names, 5000 for doc-100 down to 4961 for doc-139, make largest
        // first equal to name order, so the final loop can check each position.
        auto item = test::plainItem(UnusedKind::staleDocument, f.home() + "/doc-" + std::to_string(100 + i), 5000 - i);
        for (int s = 0; s < 6; ++s) {
            auto signal = test::unusedSignal(test::fixtureDay(-s));
            // Six details of 300 characters put at least 1800 characters into each stored item,
            // about 72,000 over all 40, far too much for one page.
            signal.detail = std::string(300, static_cast<char>('a' + s));
            item.signals.push_back(signal);
        }
        items.push_back(std::move(item));
    }
    storeRun(f, "C", items);

    std::vector<std::string> paths;
    JSONValue cursor;
    int pages = 0;
    do {
        JSONValue arguments{{"limit", 40}};
        if (!cursor.is_null()) arguments["cursor"] = cursor;
        const JSONValue page = call(f, arguments);
        // A page cut by the budget still reports the full count.
        EXPECT_EQ(page["item_count"], 40);
        for (const auto& item : page["items"]) paths.push_back(item["path"].get<std::string>());
        cursor = page["next_cursor"];
        // Stops the test if the cursor never becomes null. ASSERT is needed, since EXPECT would
        // let the loop go on.
        ASSERT_LT(++pages, 40);
    } while (!cursor.is_null());
    EXPECT_GT(pages, 1);
    // Forty paths, each at its expected position, prove that no row was lost or repeated between
    // pages.
    ASSERT_EQ(paths.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(paths[static_cast<std::size_t>(i)], f.home() + "/doc-" + std::to_string(100 + i));
}

// Three items of 700, 300 and 200 bytes are stored, but only the 200 of the plain build output
// reach the total. The blocked worktree can't be reclaimed as it stands, and the incremental cache
// is listed without adding bytes.
TEST(ListUnused, BlockedAndIncrementalCacheItemsAreCountedButNotTotalled) {
    ToolFixture f;
    scan(f);
    const std::string h = f.home();
    auto blocked = test::worktreeItem(WorktreeDetail::Role::worktree, h + "/repo", h + "/wt", 700);
    // Inserted at the front so the blocker is signals[0] and the fixture's own signal moves to
    // signals[1]. It carries 25 file lines, of which the row may show 10.
    blocked.signals.insert(blocked.signals.begin(), test::blockerSignal("2 changed files", UnusedSignalKind::worktreeChanges,
                                                                        std::vector<std::string>(25, "M file")));
    auto incremental = test::worktreeItem(WorktreeDetail::Role::incrementalCache, h + "/repo", h + "/wt", 300,
                                          h + "/wt/target/incremental");
    auto build = test::worktreeItem(WorktreeDetail::Role::buildOutput, h + "/repo", h + "/wt2", 200, h + "/wt2/target");
    storeRun(f, "C", {blocked, incremental, build},
             {{"docker", UnusedSourceNote::Status::unavailable, "Docker is not installed."}}, WorktreeCensus{4, 2, 3, 1});

    const JSONValue p = call(f);
    EXPECT_EQ(p["item_count"], 3);
    EXPECT_EQ(p["total"], JSON::parse(R"({"bytes":200,"human":"200 B"})"));
    // Both build items count under one kind, yet its bytes are 200 rather than 500. The stale
    // worktree keeps a count of 1 with 0 bytes, so blocked items stay visible, and the kinds are
    // ordered by these counted bytes.
    EXPECT_EQ(p["by_kind"], JSON::parse(R"([
        {"kind":"worktreeBuildOutput","display_name":"Build output in worktrees","count":2,"bytes":200,"human":"200 B"},
        {"kind":"staleWorktree","display_name":"Stale worktrees","count":1,"bytes":0,"human":"0 B"}])"));
    EXPECT_EQ(p["unavailable_sources"],
              JSON::parse(R"([{"source":"docker","status":"unavailable","message":"Docker is not installed."}])"));
    EXPECT_EQ(p["worktrees_checked"], JSON::parse(R"({"checked":4,"repos":2,"listed":3,"hidden_under_min_size":1})"));

    // Rows are ordered by the item's own size, so the blocked 700-byte worktree leads although it
    // adds nothing to the total.
    const JSONValue& first = p["items"][0];
    EXPECT_EQ(first["blocked"], true);
    EXPECT_EQ(first["signals"][0]["verdict"], "blocker");
    EXPECT_TRUE(first["signals"][0]["date"].is_null());
    EXPECT_EQ(first["signals"][0]["items"].size(), 10u);
    EXPECT_EQ(first["signals"][1]["date"], "2023-11-22T12:00:00Z");
    // The items key is left out when a signal has none, instead of being an empty array.
    EXPECT_FALSE(first["signals"][1].contains("items"));
    EXPECT_FALSE(first["signals"][0].contains("isStrong"));
    EXPECT_EQ(first["worktree"], JSON::parse(R"({"role":"worktree","repo":")" + h + R"(/repo","worktree":")" + h +
                                             R"(/wt","branch":"feature","default_branch":"main","agent":"Manual",
        "build_bytes":0,"source_bytes":700,"recreate_command":"git -C )" + h + "/repo worktree add " + h +
                                             R"(/wt feature"})"));
    // Only worktree rows carry the command that re-creates them.
    EXPECT_FALSE(p["items"][1]["worktree"].contains("recreate_command"));
    EXPECT_FALSE(p["items"][2]["worktree"].contains("recreate_command"));
}

TEST(ListUnused, WorktreeDetailsOfEveryRole) {
    ToolFixture f;
    scan(f);
    const std::string h = f.home();
    // Sizes of 900, 800, 700 and 600 fix the row order, so items[0] to items[3] below follow the
    // order of these declarations.
    auto orphan = test::worktreeItem(WorktreeDetail::Role::orphan, h + "/repo", h + "/gone", 900);
    auto detached = test::worktreeItem(WorktreeDetail::Role::worktree, h + "/repo", h + "/det", 800, std::nullopt,
                                       std::nullopt);
    // Without a branch, the commit in head is what the re-create command can use, and it then
    // needs --detach.
    detached.worktree->head = "0123abcd";
    detached.worktree->agent = WorktreeAgent::claudeCode;
    detached.worktree->worktreeStatus = {"merged", "idle"};
    // This worktree has neither branch nor head, so there is nothing to check out and the row must
    // carry no re-create command.
    auto neither = test::worktreeItem(WorktreeDetail::Role::worktree, h + "/repo", h + "/bare", 700, std::nullopt,
                                      std::nullopt);
    auto overBuilt = test::worktreeItem(WorktreeDetail::Role::buildOutput, h + "/repo", h + "/wt", 600, h + "/wt/out");
    // The build size is set above the item's own 600 bytes. source_bytes must then stop at 0
    // instead of becoming 600 - 900 = -300, while build_bytes is still reported as 900.
    overBuilt.worktree->buildBytes = 900;
    storeRun(f, "C", {orphan, detached, neither, overBuilt});

    const JSONValue items = call(f)["items"];
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items[0]["worktree"].contains("recreate_command"));
    EXPECT_EQ(items[1]["worktree"]["recreate_command"], "git -C " + h + "/repo worktree add --detach " + h + "/det 0123abcd");
    EXPECT_EQ(items[1]["worktree"]["agent"], "Claude Code");
    EXPECT_TRUE(items[1]["worktree"]["branch"].is_null());
    EXPECT_EQ(items[1]["worktree"]["worktree_status"], JSON::parse(R"(["merged","idle"])"));
    // An empty status list drops the key from the row altogether.
    EXPECT_FALSE(items[0]["worktree"].contains("worktree_status"));
    EXPECT_FALSE(items[2]["worktree"].contains("recreate_command"));
    EXPECT_EQ(items[3]["worktree"]["source_bytes"], 0);
    EXPECT_EQ(items[3]["worktree"]["build_bytes"], 900);
}

// Only git worktree commands get the sentence about re-checking blockers; git gc and docker go
// without it. The program is shown by its last path component, and an argument with a space is
// quoted, as '/my repo' shows.
TEST(ListUnused, ReclaimWordsOfEachAction) {
    const struct {
        UnusedAction action;
        std::string text;
    } cases[] = {
        {UnusedAction::trash("/h/a.dmg"), "Move to the Trash (the user can put it back)"},
        {UnusedAction::shell("/usr/bin/git", {"-C", "/repo", "worktree", "remove", "/wt"}),
         "Run `git -C /repo worktree remove /wt` from the Velmora app, after it re-checks every blocker (never --force)"},
        {UnusedAction::shell("/usr/bin/git", {"-C", "/my repo", "worktree", "prune"}),
         "Run `git -C '/my repo' worktree prune` from the Velmora app, after it re-checks every blocker (never --force)"},
        {UnusedAction::shell("/usr/local/bin/docker", {"image", "rm", "sha256:ab"}),
         "Run `docker image rm sha256:ab` from the Velmora app"},
        {UnusedAction::shell("/usr/bin/git", {"gc"}), "Run `git gc` from the Velmora app"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListUnusedTool::reclaimText(c.action), c.text);

    // The text is checked again through a real call, to show that the row's reclaim field uses it.
    ToolFixture f;
    scan(f);
    auto docker = test::plainItem(UnusedKind::unreferencedDockerImage, "docker://image/sha256:ab", 50);
    docker.suggestedAction = UnusedAction::shell("/usr/local/bin/docker", {"image", "rm", "sha256:ab"});
    storeRun(f, "C", {docker});
    EXPECT_EQ(call(f)["items"][0]["reclaim"], "Run `docker image rm sha256:ab` from the Velmora app");
}

// An empty result is still a result. The stored run, not the presence of items, tells the tool
// that the scan was evaluated, so computed_now stays false and the message is absent.
TEST(ListUnused, AStoredRunWithoutItemsIsNotEvaluatedAgain) {
    ToolFixture f;
    scan(f);
    storeRun(f, "C", {});
    const JSONValue p = call(f);
    EXPECT_EQ(p["item_count"], 0);
    EXPECT_EQ(p["computed_now"], false);
    EXPECT_FALSE(p.contains("message"));
    EXPECT_FALSE(p.contains("worktrees_checked"));
    EXPECT_EQ(p["items"], JSONValue::array());
    EXPECT_EQ(p["by_kind"], JSONValue::array());
    EXPECT_TRUE(p["next_cursor"].is_null());
    EXPECT_EQ(p["items_truncated"], false);
}

// With no stored run, the tool evaluates for this one answer and says so in computed_now and
// message. The reply must still fit the same output schema.
TEST(ListUnused, AScanNeverEvaluatedIsEvaluatedForTheCallAndNothingIsStored) {
    ToolFixture f;
    scan(f);
    const JSONValue p = call(f);
    EXPECT_EQ(test::schemaProblem(ListUnusedTool::staticDefinition().json(false)["outputSchema"], p), "");
    EXPECT_EQ(p["computed_now"], true);
    EXPECT_EQ(p["message"], ListUnusedTool::computedNowMessage);
    EXPECT_EQ(p["scan_id"], "C");
    EXPECT_TRUE(p["computed_at"].is_string());
    // Neither a run nor items may be left behind. A stored run would make the next call answer
    // computed_now false, which the last check would catch.
    EXPECT_FALSE(UnusedStore::unusedRun(f.writer(), "C").has_value());
    EXPECT_EQ(UnusedStore::unusedItems(f.writer(), "C").size(), 0u);
    // The next call evaluates again.
    EXPECT_EQ(call(f)["computed_now"], true);
}

}  // namespace
}  // namespace velmora
