// The resources over the index: what is listed for which scans, how a read
// finds its scan, and what the bodies hold when the index has nothing to say
// or is being compacted.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../Tools/IndexRows.hpp"
#include "../Tools/ToolFixture.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/IndexCompactionMarker.hpp"
#include "Protocol/RPCError.hpp"
#include "Resources/ResourceRegistry.hpp"
#include "Tools/Format.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Writes a finished scan in the order metadata, records, completion mark. The mark is dated 60
// seconds after createdAt, so a test can tell which of the two times a result shows. With no roots
// the records go under the home directory, while the metadata keeps the empty list.
void completeScan(ToolFixture& f, const std::string& id, long long createdAt, std::vector<std::string> roots) {
    auto& w = f.writer();
    ScanSummaryStore::writeScanMetadata(w, id, test::dateAt(createdAt), roots);
    test::writeRecords(w, id, roots.empty() ? f.home() : roots.front(), 0, 2, 4096);
    ScanSummaryStore::markScanComplete(w, id, test::dateAt(createdAt + 60));
}

// The one content entry of a JSON resource, parsed.
JSONValue body(const JSONValue& result, const std::string& uri) {
    // These checks cover the envelope around a JSON resource, so a test that reads through this
    // helper needs to look at the parsed body alone. The uri must come back exactly as it was
    // asked for, percent escapes included.
    EXPECT_EQ(result["ttlMs"], 60000);
    EXPECT_EQ(result["cacheScope"], "private");
    EXPECT_EQ(result["contents"].size(), 1u);
    const JSONValue& entry = result["contents"][0];
    EXPECT_EQ(entry["uri"], uri);
    EXPECT_EQ(entry["mimeType"], "application/json");
    return JSON::parse(entry["text"].get<std::string>());
}

// Hands back the thrown error so that code, message and data can be compared in one go. A read
// that succeeds yields code 0, which equals none of the expected refusals, so the comparison
// fails.
RPCError refusal(const std::string& uri, const ToolContext& context) {
    try {
        ResourceRegistry::read(uri, context);
    } catch (const RPCError& e) {
        return e;
    }
    return RPCError(0, "(read)");
}

// Puts the index into the compacting state: the marker names this running test process and is
// dated 30 seconds before the fixture's fixed time. A failed ASSERT leaves this helper alone, not
// the test that called it.
void holdCompactionMarker(const ToolFixture& f, const IndexCompactionMarker& marker) {
    marker.write(::getpid());
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        (test::fixedNow() - std::chrono::seconds(30)).time_since_epoch())
                        .count();
    // The nanosecond count is split into whole seconds and the remainder, so 1,500,000,000 becomes
    // 1 second and 500,000,000 nanoseconds. Access and modification time get the same value.
    const timespec times[2] = {{ns / 1'000'000'000, ns % 1'000'000'000}, {ns / 1'000'000'000, ns % 1'000'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, marker.url().c_str(), times, 0), 0);
    ASSERT_TRUE(f.context.isCompacting());
}

}  // namespace

// Eight scans are completed, 1000 seconds apart, and five may show, so S3 to S1 drop out and the
// list has 2 + 5 = 7 entries. RUNNING was created later than S8 and would come first if unfinished
// scans counted.
TEST(ResourceRegistry, ListsTheFixedEntriesAndTheFiveNewestCompleteScans) {
    ToolFixture f;
    for (int i = 1; i <= 8; ++i) completeScan(f, "S" + std::to_string(i), 1772000000 + i * 1000, {f.home()});
    test::interruptedScan(f.writer(), "RUNNING", f.home(), test::dateAt(1772100000), 2);

    const JSONValue list = ResourceRegistry::list(f.context);
    ASSERT_EQ(list.size(), 7u);
    EXPECT_EQ(list[0]["uri"], "velmora://overview");
    EXPECT_EQ(list[1]["uri"], "velmora://disk/watch");
    std::vector<std::string> listed;
    for (std::size_t i = 2; i < list.size(); ++i) listed.push_back(list[i]["name"].get<std::string>());
    EXPECT_EQ(listed, (std::vector<std::string>{"scan_S8", "scan_S7", "scan_S6", "scan_S5", "scan_S4"}));
    // The title holds the creation time: 1772000000 + 8000 is 08:26:40, while the completion mark
    // is one minute later. The size is the two records of 4096 bytes, 8192 in total, shown in
    // decimal units as 8.19 KB.
    EXPECT_EQ(list[2], (JSONValue{{"uri", "velmora://scan/S8/summary"},
                                  {"name", "scan_S8"},
                                  {"title", "Scan 2026-02-25T08:26:40Z"},
                                  {"description", "Summary of scan S8 (" + f.home() + ", 8.19 KB)."},
                                  {"mimeType", "application/json"}}));
}

// With no date to show, the title falls back to the scan id, and the words "legacy scan" stand
// where the roots would be.
TEST(ResourceRegistry, ALegacyScanIsNamedByItsIdAndHasNoRoots) {
    ToolFixture f;
    test::legacyScan(f.writer(), "OLD", "/home/old", 3);
    const JSONValue list = ResourceRegistry::list(f.context);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]["title"], "Scan OLD");
    EXPECT_EQ(list[2]["description"], "Summary of scan OLD (legacy scan, " + Format::bytes(3 * 4096) + ").");
}

// A read is wider than the list: an interrupted scan can be read by its id although the list
// leaves it out.
TEST(ResourceRegistry, AScanSummaryIsFoundByItsDecodedIdRunningOrNot) {
    ToolFixture f;
    completeScan(f, "abc def", 1772600000, {f.home()});
    test::interruptedScan(f.writer(), "RUNNING", f.home(), test::dateAt(1772600500), 2);

    const JSONValue summary = body(ResourceRegistry::read("velmora://scan/abc%20def/summary", f.context),
                                   "velmora://scan/abc%20def/summary");
    EXPECT_EQ(summary["scan"]["scan_id"], "abc def");
    // Here scanned_at is the completion time: 1772600000 is 04:53:20, and the mark 60 seconds
    // later gives 04:54:20. The titles in the list use the creation time instead.
    EXPECT_EQ(summary["scan_age"], (JSONValue{{"scan_id", "abc def"}, {"scanned_at", "2026-03-04T04:54:20Z"},
                                              {"age_hours", 19.1}}));
    EXPECT_EQ(summary["hint"],
              "Ask the Velmora tools for detail: get_category_details, list_apps, list_dev_caches, list_unused.");
    EXPECT_TRUE(summary.contains("top_apps"));
    EXPECT_EQ(body(ResourceRegistry::read("velmora://scan/RUNNING/summary", f.context),
                   "velmora://scan/RUNNING/summary")["scan"]["scan_id"],
              "RUNNING");

    // The message names a scan when the URI has the right form but the id is unknown. An empty id,
    // a slash inside the id, another ending or another scheme gets the bare message. The error
    // data repeats the URI as it was sent.
    const struct {
        const char* uri;
        const char* message;
    } refused[] = {
        {"velmora://scan/zzz/summary", "Resource not found: no scan zzz"},
        {"velmora://scan//summary", "Resource not found"},
        {"velmora://scan/a/b/summary", "Resource not found"},
        {"velmora://scan/abc def/summaries", "Resource not found"},
        {"ui://velmora/nope", "Resource not found"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(refusal(c.uri, f.context), RPCError(-32002, c.message, JSONValue{{"uri", c.uri}})) << c.uri;
    }
    // An escape that can't be decoded leaves the id as written instead of making the URI invalid.
    // Without the "/summary" ending there is no id at all.
    EXPECT_EQ(ResourceRegistry::scanId("velmora://scan/a%zz/summary"), "a%zz");
    EXPECT_EQ(ResourceRegistry::scanId("velmora://scan/x"), std::nullopt);
}

// An index without scans is an answer, not an error. The scan_age members stay present as nulls,
// so a client finds the same keys whether or not a scan exists.
TEST(ResourceRegistry, TheOverviewOfAnEmptyIndexSaysThereIsNoScan) {
    ToolFixture f;
    const JSONValue overview = body(ResourceRegistry::read("velmora://overview", f.context), "velmora://overview");
    ASSERT_EQ(overview.size(), 3u) << overview;
    EXPECT_EQ(overview["scan_age"], (JSONValue{{"scan_id", nullptr}, {"scanned_at", nullptr}, {"age_hours", nullptr}}));
    EXPECT_EQ(overview["message"],
              "No complete scan in the Velmora index yet. Run a scan from the Velmora app, or call start_scan with "
              "confirm: true after the user agrees.");
    EXPECT_TRUE(overview["boot_volume"].is_object());
}

// ELSEWHERE is 500 seconds newer, yet HOME is chosen, so the default scan is not simply the newest
// complete one.
TEST(ResourceRegistry, TheOverviewSummarisesTheDefaultScan) {
    ToolFixture f;
    completeScan(f, "HOME", 1772600000, {f.home()});
    completeScan(f, "ELSEWHERE", 1772600500, {"/srv/data"});
    const JSONValue overview = body(ResourceRegistry::read("velmora://overview", f.context), "velmora://overview");
    EXPECT_EQ(overview["scan"]["scan_id"], "HOME");
    EXPECT_EQ(overview["scan_age"]["scan_id"], "HOME");
    EXPECT_TRUE(overview.contains("hint"));
}

TEST(ResourceRegistry, AnOversizedSummaryIsCutAndStaysValidJSON) {
    ToolFixture f;
    completeScan(f, "BIG", 1772600000, {f.home()});
    // The names and paths of these 400 rows alone take over 15,000 characters before keys, sizes
    // and the home prefix are added, which pushes the full summary past the limit of 20,000 bytes.
    for (int i = 0; i < 400; ++i) {
        DevCacheStore::write(f.writer(), test::cacheRow("BIG", "detector-with-a-long-name-" + std::to_string(i),
                                                        f.home() + "/cache/" + std::to_string(i), 1000 + i, "auto"));
    }
    const JSONValue result = ResourceRegistry::read("velmora://scan/BIG/summary", f.context);
    const std::string text = result["contents"][0]["text"].get<std::string>();
    EXPECT_LE(text.size(), 20000u);
    // Parsing must succeed after the cut, so the text can't just be chopped at the limit. The scan
    // id has to survive as well, or the client couldn't tell what was shortened.
    const JSONValue summary = JSON::parse(text);
    EXPECT_EQ(summary["output_truncated"], true) << text.substr(0, 300);
    EXPECT_EQ(summary["scan"]["scan_id"], "BIG");
}

// S1 is complete before the marker is written, so its absence from the list comes from the
// compaction and not from missing data.
TEST(ResourceRegistry, WhileTheIndexCompactsOnlyTheFixedEntriesAreListedAndTheWatchBodyHoldsTheError) {
    ToolFixture f;
    completeScan(f, "S1", 1772600000, {f.home()});
    const IndexCompactionMarker marker(f.database);
    holdCompactionMarker(f, marker);

    EXPECT_EQ(ResourceRegistry::list(f.context).size(), 2u);
    // The watch read returns normally and carries the problem inside its body, whereas the summary
    // read below throws a ToolFailure.
    const JSONValue watch = body(ResourceRegistry::read("velmora://disk/watch", f.context), "velmora://disk/watch");
    ASSERT_TRUE(watch.contains("error")) << watch;
    EXPECT_NE(watch["error"].get<std::string>().find("compacting"), std::string::npos) << watch;
    // The overview finds no default scan and says so; a summary read fails with the compacting text.
    EXPECT_TRUE(body(ResourceRegistry::read("velmora://overview", f.context), "velmora://overview").contains("message"));
    try {
        ResourceRegistry::read("velmora://scan/S1/summary", f.context);
        ADD_FAILURE() << "read a summary while compacting";
    } catch (const ToolFailure& failure) {
        EXPECT_EQ(failure.message, "Velmora is compacting its index, try again in a minute");
    }
}

TEST(ResourceRegistry, TheTemplateNamesScanSummaries) {
    // The whole array is compared, so a second template or a changed word in the description fails
    // here too.
    EXPECT_EQ(ResourceRegistry::templatesJSON(),
              JSONValue::array({{{"uriTemplate", "velmora://scan/{id}/summary"},
                                 {"name", "scan_summary"},
                                 {"title", "Scan summary"},
                                 {"description",
                                  "Summary of one Velmora scan: totals, categories, top apps, developer caches. Ids "
                                  "come from list_scans."},
                                 {"mimeType", "application/json"}}}));
}

}  // namespace velmora
