// The summaries of the growth, disk-watch, reclaim and scan tools: first over
// hand-written payloads that reach each rule, then over the real answers of
// the eight tools.
#include <gtest/gtest.h>

#include "DevCaches/DevCacheStore.hpp"
#include "GrowthRows.hpp"
#include "IndexRows.hpp"
#include "ScanFixture.hpp"
#include "Tools/Summaries.hpp"

namespace velmora {
namespace {

using test::GB;

// One payload and the whole text expected from it. The lines are compared as a complete list, so
// an extra line fails just like a missing one.
struct ReclaimCase {
    const char* tool;
    JSONValue payload;
    std::string headline;
    std::vector<std::string> lines;
};

// The readable form is a question mark on purpose: a summary that copied it instead of formatting
// the byte count would show at once.
JSONValue bytes(std::int64_t n) { return JSONValue{{"bytes", n}, {"human", "?"}}; }

// Builds a disk sample with 93 GB free of 500 GB and lays the extra keys over it. The 18.6 percent
// free is printed as 19%. Ages are rounded too: 119.4 minutes reads 119 min, and 150 minutes reads
// 3 h.
JSONValue watch(JSONValue extra) {
    JSONValue p{{"latest",
                 {{"free", bytes(93 * GB)},
                  {"total", bytes(500 * GB)},
                  {"used", bytes(407 * GB)},
                  {"free_percent", 18.6},
                  {"used_percent", 82}}},
                {"open_event_count", 0}};
    for (const auto& [k, v] : extra.items()) {
        // These keys describe the sample itself and go inside "latest"; others, such as rules or
        // the forecast, belong at the top. An age put at the top would leave the sample without
        // one, and the "sampled" part of the line would be missing.
        if (k == "age_minutes" || k == "reserved" || k == "used_percent") {
            p["latest"][k] = v;
        } else {
            p[k] = v;
        }
    }
    return p;
}

// Only rules that are over count in the summary. The first is named and the rest are a number:
// with Docker and Ollama over and npm not, the line says Docker and "+1 more". Limits drop their
// trailing zeros, as in 20 GB and 1.5 GB.
JSONValue rule(const char* name, std::int64_t limit, bool over) {
    return JSONValue{{"name", name}, {"limit", bytes(limit)}, {"over", over}};
}

// The defaults are null, which leaves the free space and "came back" parts out of the line. These
// entries carry no ready-made free_space_change, so a measured figure is printed as it is, with
// its sign. A figure of 2.5 is no whole number of bytes, while -500'000'000.0 is and gets printed.
JSONValue historyEntry(const char* createdAt, std::int64_t reclaimed, const char* mode, JSONValue freed = nullptr,
                       JSONValue regrowth = nullptr) {
    return JSONValue{{"created_at", createdAt}, {"reclaimed", bytes(reclaimed)}, {"mode", mode},
                     {"measured_freed_bytes", freed}, {"regrowth", regrowth}};
}

TEST(ReclaimSummaries, EachRuleOverHandWrittenPayloads) {
    // Longer than a headline may be: it is cut to 95 characters plus the ellipsis, 96 in all.
    const std::string long120(120, 'h');
    // Exactly at the limit, so it must come through uncut. The two strings together catch a bound
    // that is off by one.
    const std::string long96(96, 'k');
    // Values of the wrong type are skipped or replaced, never fatal: an event count of 1.5 gives
    // no line, the number 2 among the facts is passed over, and a numeric tier reads "unknown".
    // Time spans prefer span_minutes over the rounder span_hours, so 9 minutes is not told as 0.1
    // h; 0.4 h alone gives 24 min, and without either the span is 24 h. In the history, the entry
    // that is no object still counts as one of five and gets a line with 0 B: 8.2 + 1 + 0 + 1 +
    // 13.7 = 23.9 GB.
    const ReclaimCase cases[] = {
        {"growth_timeline",
         {{"days", 30},
          {"total", {{"bytes", 42'700'000'000}, {"file_count", 18204}}},
          {"largest_bucket", {{"bytes", 9'120'000'000}, {"start", "2026-03-03T00:00:00+01:00"}}},
          {"granularity", "week"},
          {"event_count", 2}},
         "Added in the last 30 days: 42.70 GB in 18,204 files",
         {"Biggest: Week of Mar 3, 9.12 GB", "2 disk watch events in this range"}},
        {"growth_timeline",
         {{"field", "modified"},
          {"days", 1},
          {"total", {{"bytes", 0}, {"file_count", 1}}},
          {"event_count", 1.5}},
         "Changed in the last 1 day: 0 B in 1 file",
         {}},
        {"explain_growth",
         {{"headline", long120},
          {"facts", {"one", 2, "two", "three"}},
          {"reclaimable", {{"total", bytes(5 * GB)}}}},
         std::string(95, 'h') + "\u2026",
         {"one", "two", "Reclaimable: 5.00 GB"}},
        {"explain_growth", {{"headline", long96}, {"reclaimable", {{"total", bytes(0)}}}}, long96, {}},
        // The growth no source explains is said though it is the fourth fact.
        {"explain_growth",
         {{"headline", "Partly Downloads (550 MB)"},
          {"facts",
           {"Reclaimable per detectors: 1 GB", "Also npm: 100 MB", "Also pip: 50 MB",
            "No known source: 7.5 GB"}}},
         "Partly Downloads (550 MB)",
         {"Reclaimable per detectors: 1 GB", "Also npm: 100 MB", "No known source: 7.5 GB"}},
        {"explain_growth", {{"headline", nullptr}, {"state", "partial"}}, "No explanation yet (partial)", {}},
        {"explain_growth", JSONValue::object(), "No explanation yet (pending)", {}},
        {"disk_watch_status",
         JSONValue::object(),
         "Disk watch: no samples yet",
         {"Turn on Disk watch in the Velmora app."}},
        {"disk_watch_status",
         watch({{"change_24h", {{"used_change", bytes(-2 * GB)}, {"span_hours", 23.5}}},
                {"rules",
                 {rule("Docker", 20 * GB, true), rule("npm", 5 * GB, false), rule("Ollama", 50 * GB, true)}},
                {"age_minutes", 119.4},
                {"forecast", {{"full_date", "2026-05-01"}}}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Used space, 24 h ending 119 min ago: -2.00 GB \u00b7 Docker over its 20 GB rule +1 more",
          "No open events \u00b7 sampled 119 min ago",
          "Estimate: full around 2026-05-01 at this pace (low confidence)"}},
        {"disk_watch_status",
         watch({{"rules", {rule("Docker", 1'500'000'000, true), rule("a", GB, true), rule("b", GB, true)}},
                {"open_event_count", 2},
                {"age_minutes", 150}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Docker over its 1.5 GB rule +2 more",
          "2 open events; call explain_growth for the reason \u00b7 sampled 3 h ago"}},
        // Samples over 24 minutes since launch: the span says so, not "last 0 h".
        {"disk_watch_status",
         watch({{"change_24h", {{"used_change", bytes(8'050'000'000)}, {"span_hours", 0.4}}}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Used space, last 24 min: +8.05 GB", "No open events"}},
        // 8 min 44 s of samples read to the minute, from span_minutes; the newest
        // sample's age says where the span ends.
        {"disk_watch_status",
         watch(
             {{"change_24h", {{"used_change", bytes(535'300'000)}, {"span_hours", 0.1}, {"span_minutes", 9}}},
              {"age_minutes", 10.2}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Used space, 9 min ending 10 min ago: +535.3 MB", "No open events \u00b7 sampled 10 min ago"}},
        {"disk_watch_status",
         watch({{"change_24h", {{"used_change", bytes(2 * GB)}, {"span_minutes", 1410}}},
                {"age_minutes", 150}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Used space, 24 h ending 3 h ago: +2.00 GB", "No open events \u00b7 sampled 3 h ago"}},
        {"disk_watch_status",
         watch({{"change_24h", {{"used_change", bytes(3'400'000'000)}}}}),
         "Free: 93.00 GB of 500.0 GB (19%)",
         {"Used space, last 24 h: +3.40 GB", "No open events"}},
        // A reserve for the administrator is said, so that the figures add up.
        {"disk_watch_status",
         watch({{"reserved", bytes(168 * GB)}}),
         "Free: 93.00 GB of 500.0 GB (19%), 168.0 GB reserved for the administrator",
         {"No open events"}},
        {"preview_reclaim",
         {{"total_bytes", 14'200'000'000},
          {"item_count", 37},
          {"tier", "requires_confirmation"},
          {"destructive_warnings", {"a", "b"}},
          {"protected_count", 1}},
         "Reclaim plan: 14.20 GB in 37 items",
         {"Tier: confirm, the user confirms in the app", "2 destructive warnings, 1 protected item left out",
          "Preview only, nothing was deleted. The user reclaims in the Velmora app."}},
        {"preview_reclaim",
         {{"tier", "shiny"}, {"item_count", 1}},
         "Reclaim plan: 0 B in 1 item",
         {"Tier: shiny", "Preview only, nothing was deleted. The user reclaims in the Velmora app."}},
        {"preview_reclaim",
         {{"tier", 3}, {"item_count", 2}},
         "Reclaim plan: 0 B in 2 items",
         {"Tier: unknown", "Preview only, nothing was deleted. The user reclaims in the Velmora app."}},
        // An empty plan's auto tier promises nothing: it says the plan cannot run.
        {"preview_reclaim",
         {{"tier", "auto"}, {"item_count", 0}, {"total_bytes", 0}},
         "Reclaim plan: 0 B in 0 items",
         {"Plan is empty - nothing to reclaim.",
          "Preview only, nothing was deleted. The user reclaims in the Velmora app."}},
        {"open_reclaim_in_app",
         {{"opened", false}, {"message", "The plan is protected."}, {"left_out", {"a", "b", "c"}}},
         "Not opened in Velmora",
         {"The plan is protected.", "3 items left out", "Nothing ran."}},
        {"open_reclaim_in_app",
         {{"opened", true}, {"total_bytes", 14'200'000'000}, {"item_count", 37}},
         "Plan open in Velmora: 14.20 GB in 37 items",
         {"Waiting for the user. Nothing runs until they press the button."}},
        {"open_reclaim_in_app",
         {{"opened", true},
          {"app", "Editor"},
          {"item_count", 1},
          {"protected_count", 1},
          {"already_gone_count", 2},
          {"left_out_count", 120},
          {"left_out", JSONValue::array({"x"})}},
         "Remove Editor open in Velmora: 0 B in 1 item",
         {"Waiting for the user. Nothing runs until they press the button.",
          "1 protected item kept, 2 already gone, 120 items left out"}},
        {"open_reclaim_in_app", {{"opened", "yes"}}, "Not opened in Velmora", {"Nothing ran."}},
        {"get_reclaim_history",
         {{"entries",
           {historyEntry("2026-03-07T09:05:00Z", 8'200'000'000, "trash", 7'900'000'000, bytes(1'100'000'000)),
            historyEntry("2026-03-06T09:05:00Z", GB, "permanent", -500'000'000.0), "not an entry",
            historyEntry("2026-03-04T09:05:00Z", GB, "trash", 2.5),
            historyEntry("2026-03-03T09:05:00Z", 13'700'000'000, "trash")}}},
         "Reclaim history: 23.90 GB in the last 5 reclaims",
         {"Mar 7: 8.20 GB to Trash, came back 1.10 GB, free space +7.90 GB",
          "Mar 6: 1.00 GB deleted, free space -500.0 MB", "?: 0 B to Trash"}},
        {"get_reclaim_history", {{"entries", JSONValue::array()}}, "Reclaim history: no reclaims yet", {}},
        {"start_scan",
         {{"scan_id", "3f2a9c1e-7b7b"}, {"runs_in", "mcp_session"}},
         "Scan started: 3f2a9c1e",
         {"Runs in this session.", "Poll get_scan_status for progress."}},
        {"start_scan",
         {{"runs_in", "app"}},
         "Scan started: ?",
         {"Runs in the Velmora app and keeps going if this chat ends.",
          "Poll get_scan_status for progress."}},
        {"get_scan_status",
         {{"scan_id", "3f2a9c1e-7b7b"},
          {"status", "running"},
          {"phase", "Walking"},
          {"elapsed_seconds", 84.9}},
         "Scan 3f2a9c1e: running",
         {"Walking", "84 s so far"}},
        {"get_scan_status",
         {{"status", "finished"}, {"records_indexed", 12000}},
         "Scan ?: finished",
         {"12,000 items indexed"}},
        {"get_scan_status", {{"status", "failed"}}, "Scan ?: failed", {"The scan failed."}},
        {"get_scan_status",
         {{"status", "failed"}, {"message", "Bad `thing`\n" + std::string(100, 'm')}},
         "Scan ?: failed",
         {"Bad 'thing' " + std::string(77, 'm') + "\u2026"}},
        {"get_scan_status", JSONValue::object(), "Scan ?: unknown", {}},
    };
    // The checks inside don't stop the loop, so one run reports every case that differs, with its
    // tool and payload.
    for (const auto& c : cases) {
        // Calls the summary code directly, without a fixture or an index, which lets the cases use
        // payloads that are incomplete or malformed.
        const ToolSummary s = Summaries::make(c.tool, c.payload);
        EXPECT_EQ(s.headline, c.headline) << c.tool << " " << c.payload;
        // Lines have a tighter limit than headlines. The failed scan's message keeps 12 characters
        // of "Bad 'thing' ", then 77 letters and the ellipsis, 90 in all. Its backticks have
        // become apostrophes and its line break a space, so the message stays on one line.
        EXPECT_EQ(s.lines, c.lines) << c.tool << " " << c.payload;
    }
}

TEST(ReclaimSummaries, ChartsOfTheTimelineTheExplanationAndTheDiskMeter) {
    // One full bucket, one without a start and one that is not an object. The last is dropped,
    // which leaves two rows; the second keeps its bar under a question mark, and it comes first in
    // the chart although it stands second in the payload.
    const JSONValue days{{"buckets", {{{"start", "2025-03-07T00:00:00Z"}, {"bytes", 5}}, {{"bytes", 9}}, 3}}};
    const auto chart = Summaries::make("growth_timeline", days).chart;
    ASSERT_EQ(chart.size(), 2u);
    EXPECT_TRUE(chart[0].starts_with("? ")) << chart[0];
    EXPECT_TRUE(chart[1].starts_with("Mar 7 ")) << chart[1];
    // A copy, so the daily payload stays as it was. With months the label gives month and year in
    // place of month and day.
    JSONValue months = days;
    months["granularity"] = "month";
    EXPECT_TRUE(Summaries::make("growth_timeline", months).chart[1].starts_with("Mar 2025 "));

    // A group without a label is kept under a question mark too, since its bytes are part of the
    // explanation.
    const JSONValue groups{{"groups", {{{"label", "Xcode"}, {"bytes", 5}}, {{"bytes", 2}}}}};
    const auto rows = Summaries::make("explain_growth", groups).chart;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].starts_with("Xcode ")) << rows[0];
    EXPECT_TRUE(rows[1].starts_with("? ")) << rows[1];

    // The meter is df's used share: 407 of the 500 a user can have, rounded up.
    const auto meter = Summaries::make("disk_watch_status", watch(JSONValue::object())).chart;
    ASSERT_EQ(meter.size(), 1u);
    // The bar takes the share as a fraction and the text beside it separately, so both must come
    // from the same 82. Working it out from the bytes would give 407 / 500 = 81.4 percent and a
    // different text.
    EXPECT_EQ(meter[0], TextChart::meter("Used", 0.82, "82%"));
    // A sample without df's share draws no meter: nothing is guessed.
    JSONValue old = watch(JSONValue::object());
    // The used and total bytes stay in the sample, so a share could still be computed from them.
    // The empty chart shows that this is not done.
    old["latest"].erase("used_percent");
    EXPECT_TRUE(Summaries::make("disk_watch_status", old).chart.empty());
}

// The eight tools' own answers carry their own summaries.
TEST(ReclaimSummaries, EveryToolSummarisesItsRealAnswer) {
    // Days are named in the summaries and passed to explain_growth, so the zone is fixed to keep
    // the results the same on machines set to other zones.
    test::ScopedTimeZone zone("UTC");
    test::ToolFixture f;
    test::writeFixtureHome(f.homeFolder.path());
    test::completeScan(f, "SCAN", {{f.home() + "/Library/Caches/x", 5 * GB}});
    // Shares the scan id and the path with the row stored just above. The family name Xcode is
    // what the selector further down picks, and its 5 GB is the size of that plan.
    DevCacheStore::write(f.writer(), test::cacheRow("SCAN", "Xcode", f.home() + "/Library/Caches/x", 5 * GB, "auto"));
    // The 100 GB are used space: the disk has 500 GB, which is why the headline below reports 400
    // GB free. The sample is ten minutes old by the fixture's clock.
    const auto sample = test::storeSample(f.writer(), test::dateAt(1772668800 - 600), 100 * GB);
    SQLiteUndoLogStore(f.writer()).record(test::undoEntry(test::planId(1), test::dateAt(1772668800 - 60), {GB}));

    const auto headline = [](const JSONValue& p) {
        const std::string text = p["summary"];
        return text.substr(0, text.find('\n'));
    };
    EXPECT_EQ(headline(test::payloadOf(f, "growth_timeline")), "Changed in the last 30 days: 0 B in 0 files");  // no Date Added rows
    // Searching backwards from position 0 only tests the start of the text, so npos means that the
    // headline does not open with these words and an explanation was found.
    EXPECT_EQ(headline(test::payloadOf(f, "explain_growth", JSONValue{{"day", "2026-03-04"}})).rfind("No explanation", 0),
              std::string::npos);
    EXPECT_EQ(headline(test::payloadOf(f, "disk_watch_status")), "Free: 400.0 GB of 500.0 GB (80%)");
    EXPECT_EQ(headline(test::payloadOf(f, "get_reclaim_history")), "Reclaim history: 1.00 GB in the last 1 reclaim");
    // One selector resolves to the one cache row, so the plan is 5 GB in a single item. The same
    // selector goes to the next call, which reports that no plan was opened.
    EXPECT_EQ(headline(test::payloadOf(f, "preview_reclaim", JSONValue{{"selectors", {"dev-cache:Xcode"}}})),
              "Reclaim plan: 5.00 GB in 1 item");
    EXPECT_EQ(headline(test::payloadOf(f, "open_reclaim_in_app", JSONValue{{"selectors", {"dev-cache:Xcode"}}})),
              "Not opened in Velmora");
    (void)sample;

    // Placed after the other checks, whose figures rest on the rows stored above and not on a new
    // scan. It covers only the Documents folder of the fixture home.
    const JSONValue started = test::payloadOf(
        f, "start_scan", JSONValue{{"confirm", true}, {"paths", {(f.homeFolder.path() / "Documents").string()}}});
    const std::string id = started["scan_id"];
    // Only the first eight characters of the id are shown in the text. The full id stays in
    // scan_id and is what the status call below needs.
    EXPECT_EQ(started["summary"], "Scan started: " + id.substr(0, 8) +
                                      "\nRuns in this session.\nPoll get_scan_status for progress.");
    // The tool answers while the scan is still running, so the test waits until the tracker holds
    // no running id. Without the wait the status could still be "running"; if two minutes pass,
    // the assertion ends the test here.
    ASSERT_TRUE(test::eventually([&] { return !f.context.tracker().currentRunningId(); }, std::chrono::minutes(2)));
    const JSONValue status = test::payloadOf(f, "get_scan_status", JSONValue{{"scan_id", id}});
    EXPECT_EQ(headline(status), "Scan " + id.substr(0, 8) + ": finished") << status;
    // The number of records depends on the fixture's files, so only the word after it is checked.
    EXPECT_NE(status["summary"].get<std::string>().find(" indexed"), std::string::npos) << status["summary"];
}

}  // namespace
}  // namespace velmora
