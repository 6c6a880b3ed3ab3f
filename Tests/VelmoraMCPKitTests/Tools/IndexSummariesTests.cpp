/*
 * Turns hand-written tool payloads into summaries and compares the headline, the text lines and
 * the bar chart with literal expected text. No tool or index runs: each payload is parsed from
 * JSON and passed to Summaries::make with the tool's name, which selects the kind of summary. The
 * first test walks a table of payloads, many of them sparse or odd on purpose. The second checks
 * how text() joins the parts into one string.
 */
#include <gtest/gtest.h>

#include "TestSupport.hpp"
#include "Tools/Summaries.hpp"

namespace velmora {
namespace {

// A chart line of one row that is the largest of its chart.
std::string fullRow(const std::string& label, const std::string& size, const std::string& tag = "") {
    // The label is padded to 22 columns, so "Media" gets 17 spaces and then the two of the gap. It
    // must be plain ASCII of at most 22 characters: size() counts bytes, and the unsigned
    // subtraction would wrap for a longer one.
    std::string line = label + std::string(22 - label.size(), ' ') + "  ";
    // Twelve full blocks are the whole width of a bar, which the largest row of a chart fills.
    // Smaller rows have shorter bars and cannot be built here.
    for (int i = 0; i < 12; ++i) line += "\u2588";
    line += "  " + size;
    if (!tag.empty()) line += "  " + tag;
    return line;
}

// One payload and the text expected from it. The last two members have defaults, so a case that
// compares its whole chart leaves them out.
struct Case {
    const char* name;
    const char* tool;
    std::string payload;  // JSON
    std::string headline;
    std::vector<std::string> lines;
    std::vector<std::string> chart;  // the whole chart, or its first row when `firstRowOnly`
    bool firstRowOnly = false;
    // Read only together with firstRowOnly, to pin the number of rows that are not compared.
    std::size_t chartRows = 0;
};

// Several cases leave out fields to fix the fallbacks: an empty app payload gives the name "App"
// and 0 B, a folder without a path becomes "?", and a range without an end reads "to ?". Counts
// also steer the wording, as in "1 scan" against "3 scans" and "1 location" against "14
// locations".
TEST(IndexSummaries, OneTableOfTheNineSummaries) {
    test::TempHome home;
    // The path goes into payloads so that the summaries can show it as ~. It is pasted into the
    // JSON unescaped and so must not contain a quote or a backslash.
    const std::string h = home.path().string();
    // An age of 5.2 hours is shown as "5 h". Payloads without this fragment must give no age line
    // at all.
    const std::string age = R"("scan_age":{"scan_id":"s","scanned_at":"x","age_hours":5.2})";
    // Sizes keep two decimals below 100 of a unit and one from there on: 93200000000 gives 93.20
    // GB, 412700000000 gives 412.7 GB, while 512 stays a whole number of bytes. A default scan
    // shows the first 8 characters of its id and the first three of its five root folders; a long
    // folder is cut in the middle to 24 characters. The bundle id of 100 letters is cut to 79 and
    // an ellipsis, 80 in all.
    const std::vector<Case> cases = {
        {"no scans",
         "list_scans",
         R"({"total_scans":0,)" + age + "}",
         "Scans: 0 scans in the index",
         {"No scans yet. Scan from the Velmora app."},
         {}},
        {"default scan",
         "list_scans",
         R"({"total_scans":3,"default_scan_id":"3f2a9c1e-77","scans":[{"scan_id":"x"},{"scan_id":"3f2a9c1e-77",
            "total_bytes":412700000000,"root_paths":[")" +
             h + R"(","/Applications",")" + h + R"(/Projects/very-long-folder-name-here","/d","/e"]}],)" +
             age + "}",
         "Scans: 3 scans in the index",
         {"Default: 3f2a9c1e, 412.7 GB, ~, /Applications, ~/Projects...r-name-here", "Default scan 5 h old"},
         {}},
        {"default scan without size",
         "list_scans",
         R"({"total_scans":1,"default_scan_id":"abc","scans":[{"scan_id":"abc","root_paths":[]}]})",
         "Scans: 1 scan in the index",
         {"Default: abc, ?, "},
         {}},
        {"default scan not listed",
         "list_scans",
         R"({"total_scans":2,"default_scan_id":null,"scans":[]})",
         "Scans: 2 scans in the index",
         {"No complete scan covers the home folder yet."},
         {}},
        {"overview with disk",
         "get_storage_overview",
         R"({"boot_volume":{"used":{"bytes":401200000000},"total":{"bytes":494400000000},
            "available":{"bytes":93200000000}},"total_indexed":{"bytes":312500000000},
            "safe_to_reclaim":{"bytes":5800000000},"dev_caches":{"total":{"bytes":61000000000}},
            "categories":[{"category":"Media","display_name":"Media","bytes":1500000000,"percent":42}],)" +
             age + "}",
         "Disk: 401.2 GB used of 494.4 GB, 93.20 GB free",
         {"Scan indexed 312.5 GB, 5 h old", "Safe to reclaim without a prompt: 5.80 GB (auto tier)",
          "Developer caches: 61.00 GB"},
         {fullRow("Media", "1.50 GB", "42%")}},
        {"overview of a disk with a reserve",
         "get_storage_overview",
         R"({"boot_volume":{"used":{"bytes":44160000000},"total":{"bytes":271000000000},
            "available":{"bytes":58590000000},"reserved":{"bytes":168250000000},"used_percent":43},
            "total_indexed":{"bytes":1000},"safe_to_reclaim":{"bytes":0},"dev_caches":{"total":{"bytes":0}},
            "categories":[]})",
         "Disk: 44.16 GB used of 271.0 GB, 58.59 GB free, 168.2 GB reserved for the administrator",
         {"Scan indexed 1.00 KB", "No developer caches in the auto tier"},
         {}},
        {"overview without a readable disk",
         "get_storage_overview",
         R"({"boot_volume":{"error":"x","used":{"bytes":1}},"total_indexed":{"bytes":512},
            "safe_to_reclaim":{"bytes":0},"dev_caches":{"total":{"bytes":0}},
            "categories":[{"category":"Other","bytes":0}]})",
         "Scan: 512 B indexed",
         {"No developer caches in the auto tier"},
         {}},
        {"system data buckets",
         "get_category_details",
         R"({"category":"SystemData","display_name":"System Data","bytes":48200000000,"percent_of_scan":15.04,
            "file_count":2048,"system_data_buckets":[{"display_name":"System caches","bytes":2000}],
            "paths":[{"path":"/a/b","bytes":9999}],)" +
             age + "}",
         "System Data: 48.20 GB, 15% of the scan",
         {"2,048 files", "Scan 5 h old"},
         {fullRow("System caches", "2.00 KB")}},
        {"category paths",
         "get_category_details",
         R"({"category":"Media","bytes":10,"system_data_buckets":[],"paths":[{"path":"/x/Movies/","bytes":3}]})",
         "Media: 10 B",
         {"0 files"},
         {fullRow("/x/Movies/", "3 B")}},
        {"investigate with signature",
         "investigate_folder",
         R"({"path":")" + h +
             R"(/Library/Developer/Xcode/DerivedData","total":{"bytes":12400000000},"file_count":48211,
            "headline":"Belongs to Xcode","signature":{"owner":"Xcode","purpose":"Caches for Xcode builds. Safe to remove.",
            "exact":true,"if_removed":"Xcode rebuilds it."},
            "reclaimable":{"total":{"bytes":6100000000},"by_tier":{"auto":{"bytes":5800000000},
            "confirm":{"bytes":312000000},"destructive":{"bytes":0}}},
            "children":[{"name":"Build","bytes":100,"percent":4.24}]})",
         "\"~/Library/Developer/Xcode/DerivedData\": 12.40 GB, 48,211 files",
         {"Xcode: Caches for Xcode builds", "Xcode rebuilds it.",
          "Reclaimable inside: 6.10 GB (auto 5.80 GB, confirm 312.0 MB)"},
         {fullRow("Build", "100 B", "4.2%")}},
        {"investigate inside a reclaimable item",
         "investigate_folder",
         R"({"path":"/data","headline":"Mostly video","signature":{"owner":"Xcode","purpose":"Xcode keeps build products here."},
            "inside_reclaimable":{"title":"Xcode \"DerivedData\"","safety":"auto"}})",
         "\"/data\": 0 B, 0 files",
         {"Xcode keeps build products here", "Mostly video",
          "Part of \"Xcode \\\"DerivedData\\\"\", tier auto"},
         {}},
        {"investigate with nothing",
         "investigate_folder",
         R"({"inside_reclaimable":null})",
         "\"?\": 0 B, 0 files",
         {"Velmora marks nothing inside as reclaimable"},
         {}},
        {"date range",
         "get_date_range_breakdown",
         R"({"field":"added","interval":{"start":"2026-03-01T00:00:00+01:00","end":"2026-04-01T00:00:00+02:00"},
            "in_range":{"bytes":18300000000,"share_percent":6.0,"file_count":1234},
            "top_folders":[{"path":"/h/Downloads","in_range_bytes":700}],)" +
             age + "}",
         "Added Mar 1 to Apr 1: 18.30 GB, 6% of the scan",
         {"1,234 files", "Scan 5 h old"},
         {fullRow("Downloads", "700 B")}},
        {"date range changed, no end",
         "get_date_range_breakdown",
         R"({"field":"modified","interval":{"start":"2026-03-01"}})",
         "Changed Mar 1 to ?: 0 B",
         {"0 files"},
         {}},
        {"apps",
         "list_apps",
         R"({"total_apps":45,"apps":[{"display_name":"Xcode","bytes":38400000000},{"display_name":"Slack","bytes":1}],)" +
             age + "}",
         "Apps: 45 apps with data on disk",
         {"Largest: \"Xcode\", 38.40 GB", "Scan 5 h old"},
         {fullRow("Xcode", "38.40 GB")},
         true,
         2},
        {"no apps",
         "list_apps",
         R"({"total_apps":0,"apps":[],)" + age + "}",
         "Apps: 0 apps with data on disk",
         {"Scan 5 h old"},
         {}},
        {"app details with a long bundle id",
         "get_app_details",
         R"({"display_name":"Say \"Hi\"","bytes":2048,"bundle_id":")" + std::string(100, 'b') +
             R"(","breakdown":[{"source":"bundle","bytes":2000}]})",
         // A double quote of the name stays one, escaped inside the quotation.
         "\"Say \\\"Hi\\\"\": 2.05 KB including its data",
         {"App id \"" + std::string(79, 'b') + "\u2026\""},
         {fullRow("bundle", "2.00 KB")}},
        {"app details without names",
         "get_app_details",
         R"({})",
         "\"App\": 0 B including its data",
         {"App id \"\""},
         {}},
        {"dev caches",
         "list_dev_caches",
         R"({"total":{"bytes":61000000000},"cache_count":14,"by_tier":[{"safety":"auto","bytes":1},
            {"safety":"auto","bytes":50000000000},{"safety":"confirm","bytes":8200000000},
            {"safety":"destructive","bytes":1100000000},{"bytes":5}],
            "caches":[{"detector":"Xcode","bytes":3000,"safety":"auto"},{"detector":"Xcode","bytes":1000,"safety":"confirm"}],)" +
             age + "}",
         "Developer caches: 61.00 GB in 14 locations",
         {"Safe without a prompt (auto): 50.00 GB",
          "Needs a look first: confirm 8.20 GB, destructive 1.10 GB", "Scan 5 h old"},
         {fullRow("Xcode", "4.00 KB", "auto/confirm")}},
        {"only confirm caches",
         "list_dev_caches",
         R"({"total":{"bytes":10},"cache_count":1,"by_tier":[{"safety":"confirm","bytes":10}],"caches":[]})",
         "Developer caches: 10 B in 1 location",
         {"Needs a look first: confirm 10 B"},
         {}},
        {"no caches",
         "list_dev_caches",
         R"({"total":{"bytes":0},"cache_count":0,)" + age + "}",
         "Developer caches: 0 B in 0 locations",
         {"No developer caches in this scan."},
         {}},
        {"unused",
         "list_unused",
         R"({"item_count":1,"total":{"bytes":3000},"high_confidence_count":2500,
            "by_kind":[{"kind":"app","display_name":"Apps","bytes":3000,"count":3.0}],)" +
             age + "}",
         "Unused: 3.00 KB in 1 item",
         {"2500 high confidence; at least two signals agree on each",
          "Review and reclaim in the Unused section of the app"},
         {fullRow("Apps", "3.00 KB", "3 items")}},
        {"nothing unused",
         "list_unused",
         R"({"item_count":0})",
         "Unused: nothing found",
         {"An item is listed only when two signals agree it is unused."},
         {}},
    };
    for (const auto& c : cases) {
        // The trace puts the case's name into each failure message, which the shared assertions
        // below could not otherwise give.
        SCOPED_TRACE(c.name);
        const ToolSummary summary = Summaries::make(c.tool, JSON::parse(c.payload));
        // An error in boot_volume outweighs the numbers beside it, so that headline falls back to
        // the indexed size. The dates of a range are read as written, with their own offset:
        // 2026-03-01T00:00:00+01:00 is "Mar 1", although it is still February 28 in UTC.
        // Percentages in headlines are whole, 15.04 becoming 15%.
        EXPECT_EQ(summary.headline, c.headline);
        // The whole list is compared, so an extra line fails as well as a missing one. For a
        // signature, only the first sentence of the purpose is used, and the owner goes in front
        // unless the purpose already begins with it: "Xcode: Caches for Xcode builds" but "Xcode
        // keeps build products here". A tier of 0 bytes is dropped, as destructive is in the
        // reclaimable line of the investigated folder.
        EXPECT_EQ(summary.lines, c.lines);
        if (c.firstRowOnly) {
            // This must be an ASSERT, since front() on an empty chart is undefined. It ends the
            // whole test, so the cases after a failing one do not run.
            ASSERT_EQ(summary.chart.size(), c.chartRows);
            // The second row, Slack with 1 byte against 38.40 GB, has no full bar, so only its
            // presence is checked.
            EXPECT_EQ(summary.chart.front(), c.chart.front());
        } else {
            // System data buckets take the place of paths in the chart when there are some; an
            // empty bucket list lets the paths through. Caches are summed per detector with their
            // tiers joined: Xcode with 3000 bytes auto and 1000 confirm is one row of 4.00 KB
            // tagged "auto/confirm". A row's percentage keeps one decimal, 4.24 becoming 4.2%, but
            // a whole 42 has none.
            EXPECT_EQ(summary.chart, c.chart);
        }
    }
}

TEST(IndexSummaries, TheWholeTextOfASummary) {
    // The age is given but adds no line, since a summary without caches leaves it out.
    const JSONValue payload = JSON::parse(R"({"total":{"bytes":0},"cache_count":0,
        "scan_age":{"age_hours":1}})");
    // Without a chart there is no code fence, and no line break follows the last line.
    EXPECT_EQ(Summaries::make("list_dev_caches", payload).text(),
              "Developer caches: 0 B in 0 locations\nNo developer caches in this scan.");
    const JSONValue apps = JSON::parse(R"({"total_apps":1,"apps":[{"display_name":"A","bytes":5}]})");
    // The chart is set between fences of three backticks, which keep its columns aligned in
    // Markdown. The only row is also the largest, so its bar is full even at 5 bytes.
    EXPECT_EQ(Summaries::make("list_apps", apps).text(),
              "Apps: 1 app with data on disk\nLargest: \"A\", 5 B\n```\n" + fullRow("A", "5 B") + "\n```");
}

}  // namespace
}  // namespace velmora
