/*
 * Checks what list_scans reports about the index, and how the helpers in IndexTools turn stored
 * rows into JSON and text. The list_scans tests write scans through the fixture's writer, call the
 * tool and compare its payload; one builds the tool directly to choose the mounted volumes. Scan
 * times decide both the order of the list and the default scan, so the fixtures set them with
 * care. The IndexRows tests need no index: they pass records straight to the helpers and
 * concentrate on ties, malformed JSON and division by zero.
 */
#include <gtest/gtest.h>

#include "../Tools/SchemaCheck.hpp"
#include "Model/CleanCommand.hpp"
#include "Protocol/RPCError.hpp"
#include "ToolFixture.hpp"
#include "Tools/IndexTools.hpp"
#include "Tools/ListScansTool.hpp"
#include "Tools/Paging.hpp"
#include "Tools/ScanAge.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// The fixture index: a complete workflow scan of the home folder, a newer
// interrupted scan and a scan without a scans row.
struct ThreeScans : ToolFixture {
    // The order of these steps matters. The creation time is read while the workflow scan is the
    // only one in the index, so front() is certain to be that scan. The interrupted scan is then
    // dated one second later, which makes it the newest without making it complete.
    ThreeScans() {
        test::writeFixtureHome(homeFolder.path());
        auto& w = writer();
        result = test::workflowScan(w, "COMPLETE", homeFolder.path());
        const auto complete = ScanSummaryStore::allScans(w).front();
        test::interruptedScan(w, "INTERRUPTED", home(), *complete.createdAt + std::chrono::seconds(1), 3);
        test::legacyScan(w, "LEGACY", "/Users/old", 2);
    }
    // Kept so that the tests can compare the listed record count with what the scan itself
    // reported, instead of a fixed number.
    ScanWorkflowResult result;
};

// An empty index is a success with a hint, not an error. The summary and the message give
// different advice: only the message names start_scan.
TEST(ListScans, AnEmptyIndexSaysHowToGetAScan) {
    ToolFixture f;
    const auto result = f.call("list_scans");
    ASSERT_FALSE(result.isError);
    JSONValue payload = result.payload;
    EXPECT_EQ(payload["summary"], "Scans: 0 scans in the index\nNo scans yet. Scan from the Velmora app.");
    // The summary has been checked above; once it is removed, the rest can be compared as a whole,
    // so an unexpected extra field fails too.
    payload.erase("summary");
    EXPECT_EQ(payload, (JSONValue{{"database", f.database.string()},
                                  {"default_scan_id", nullptr},
                                  {"total_scans", 0},
                                  {"scans", JSONValue::array()},
                                  {"next_cursor", nullptr},
                                  {"message", "No scans yet. Call start_scan (for example with quick: true) or scan "
                                              "from the Velmora app."},
                                  {"scan_age", {{"scan_id", nullptr}, {"scanned_at", nullptr}, {"age_hours", nullptr}}}}));
}

TEST(ListScans, ListsEveryScanNewestFirstWithTheDefaultScan) {
    ThreeScans f;
    const auto result = f.call("list_scans");
    ASSERT_FALSE(result.isError) << result.json().dump();
    const JSONValue& p = result.payload;
    EXPECT_EQ(p["database"], f.database.string());
    // The newest scan is listed first, but the default is the newest complete one, so the
    // interrupted scan is passed over.
    EXPECT_EQ(p["default_scan_id"], "COMPLETE");
    EXPECT_EQ(p["total_scans"], 3);
    EXPECT_EQ(p["next_cursor"], nullptr);
    EXPECT_FALSE(p.contains("message"));
    ASSERT_EQ(p["scans"].size(), 3u);

    const auto all = ScanSummaryStore::allScans(f.writer());
    const JSONValue& interrupted = p["scans"][0];
    EXPECT_EQ(interrupted["scan_id"], "INTERRUPTED");
    EXPECT_EQ(interrupted["status"], "incomplete");
    EXPECT_EQ(interrupted["complete"], false);
    EXPECT_EQ(interrupted["record_count"], 3);
    // Three records of 4096 bytes make 12288, shown in decimal units as 12.29 KB.
    EXPECT_EQ(interrupted["total_bytes"], 3 * 4096);
    EXPECT_EQ(interrupted["total_human"], "12.29 KB");

    const JSONValue& complete = p["scans"][1];
    EXPECT_EQ(complete["scan_id"], "COMPLETE");
    EXPECT_EQ(complete["status"], "complete");
    EXPECT_EQ(complete["complete"], true);
    EXPECT_EQ(complete["root_paths"], JSON::strings({f.home()}));
    EXPECT_EQ(complete["record_count"], f.result.scanRecordCount);
    // Index 1 fits because allScans returns the scans in the same order as the tool: interrupted,
    // complete, legacy.
    EXPECT_EQ(complete["total_bytes"], all[1].totalAllocSize);
    EXPECT_EQ(complete["created_at"], ScanAge::utcText(*all[1].createdAt));
    EXPECT_FALSE(complete.contains("drive"));  // the startup disk

    const JSONValue& legacy = p["scans"][2];
    EXPECT_EQ(legacy["scan_id"], "LEGACY");
    // Without a scans row there is no creation time and no list of roots, so these are null and
    // empty. The scan still counts as complete, and having no date it sorts last.
    EXPECT_EQ(legacy["created_at"], nullptr);
    EXPECT_EQ(legacy["root_paths"], JSONValue::array());
    EXPECT_EQ(legacy["complete"], true);
    EXPECT_EQ(legacy["status"], "complete");

    // The scan age is the default scan's, and the payload fits its declared schema.
    EXPECT_EQ(p["scan_age"]["scan_id"], "COMPLETE");
    const auto entry = ListScansTool::staticDefinition().json(false);
    EXPECT_EQ(test::schemaProblem(entry["outputSchema"], p), "");
}

TEST(ListScans, TheScanThisServerRunsIsMarkedAndNeverTheDefault) {
    ThreeScans f;
    // Once marked complete, the newer scan becomes the default. This makes the later change
    // attributable to the tracker alone.
    ScanSummaryStore::markScanComplete(f.writer(), "INTERRUPTED", test::dateAt(1772660000));
    EXPECT_EQ(f.call("list_scans").payload["default_scan_id"], "INTERRUPTED");

    // The index still says that the scan is complete, but the tracker's state wins: the status
    // turns to "running" and the default falls back to the older scan.
    ASSERT_EQ(f.context.tracker().begin("INTERRUPTED", {f.home()}), std::nullopt);
    const auto p = f.call("list_scans").payload;
    EXPECT_EQ(p["scans"][0]["status"], "running");
    EXPECT_EQ(p["default_scan_id"], "COMPLETE");
}

TEST(ListScans, PagesWithACursor) {
    ThreeScans f;
    // Three scans with a limit of 2 give pages of two and one. The cursor is passed back exactly
    // as received, and a null one marks the last page.
    const auto first = f.call("list_scans", JSONValue{{"limit", 2}}).payload;
    ASSERT_EQ(first["scans"].size(), 2u);
    ASSERT_TRUE(first["next_cursor"].is_string());
    const auto second = f.call("list_scans", JSONValue{{"limit", 2}, {"cursor", first["next_cursor"]}}).payload;
    ASSERT_EQ(second["scans"].size(), 1u);
    EXPECT_EQ(second["scans"][0]["scan_id"], "LEGACY");
    EXPECT_EQ(second["next_cursor"], nullptr);

    // An offset past the end gives an empty page, not an error, and total_scans still counts the
    // whole index.
    const auto beyond = f.call("list_scans", JSONValue{{"cursor", Paging::encode(10)}}).payload;
    EXPECT_EQ(beyond["scans"], JSONValue::array());
    EXPECT_EQ(beyond["next_cursor"], nullptr);
    EXPECT_EQ(beyond["total_scans"], 3);

    // 0 and 51 lie just outside the accepted limits. Bad arguments are thrown as an RPCError
    // instead of being returned as a result with isError set.
    for (const auto& bad : {JSONValue{{"limit", 0}}, JSONValue{{"limit", 51}}, JSONValue{{"cursor", "nonsense"}}}) {
        EXPECT_THROW(f.call("list_scans", bad), RPCError) << bad.dump();
    }
}

TEST(ListScans, DrivesShowWhetherTheyAreConnected) {
    ToolFixture f;
    auto& w = f.writer();
    ScanSummaryStore::writeScanMetadata(w, "EXT", test::dateAt(1772600000), {"/Volumes/Archive/photos"});
    test::writeRecords(w, "EXT", "/Volumes/Archive/photos", 0, 1);
    ScanSummaryStore::markScanComplete(w, "EXT", test::dateAt(1772600100));

    // Builds a new tool for each list of volumes and runs it directly, so the answer depends on
    // the given list and not on the drives of the machine that runs the test.
    auto drive = [&](std::vector<MountedVolume> mounted) {
        ListScansTool tool(std::make_shared<FixedMountedVolumes>(std::move(mounted)));
        ToolArguments none(std::nullopt, {"limit", "cursor"}, "list_scans");
        return tool.run(none, f.context, {})["scans"][0]["drive"];
    };
    // With nothing mounted, the name and the mount path can only come from the scan's root,
    // /Volumes/Archive/photos. A scan of an unplugged drive therefore stays recognisable.
    EXPECT_EQ(drive({}), (JSONValue{{"name", "Archive"}, {"mount_path", "/Volumes/Archive"}, {"connected", false}}));
    MountedVolume archive;
    archive.path = "/Volumes/Archive";
    archive.name = "Archive";
    archive.device = "/dev/sdb1";
    archive.isEjectable = true;
    EXPECT_EQ(drive({archive}), (JSONValue{{"name", "Archive"}, {"mount_path", "/Volumes/Archive"}, {"connected", true}}));
}

TEST(ListScans, ANewScanAndItsCompletionShowAtOnce) {
    ToolFixture f;
    auto& w = f.writer();
    // Makes a fresh call each time it is used, so each comparison below sees the index after the
    // preceding write.
    auto scanIds = [&] {
        std::vector<std::string> ids;
        const auto payload = f.call("list_scans").payload;
        for (const auto& scan : payload["scans"]) ids.push_back(scan["scan_id"].get<std::string>());
        return ids;
    };
    EXPECT_EQ(scanIds(), std::vector<std::string>{});
    // Each call reads the index as it is now: only the volumes are kept between calls.
    ScanSummaryStore::writeScanMetadata(w, "NEW", test::dateAt(1772600000), {"/Volumes/Archive/photos"});
    test::writeRecords(w, "NEW", "/Volumes/Archive/photos", 0, 1);
    // A scan is listed as soon as it has been written, before it is complete; only its status
    // changes when it is marked.
    EXPECT_EQ(scanIds(), std::vector<std::string>{"NEW"});
    EXPECT_EQ(f.call("list_scans").payload["scans"][0]["status"], "incomplete");
    ScanSummaryStore::markScanComplete(w, "NEW", test::dateAt(1772600100));
    EXPECT_EQ(f.call("list_scans").payload["scans"][0]["status"], "complete");
    EXPECT_EQ(f.call("list_scans").payload["default_scan_id"], "NEW");
    ScanSummaryStore::writeScanMetadata(w, "NEWER", test::dateAt(1772700000), {"/Volumes/Archive/photos"});
    test::writeRecords(w, "NEWER", "/Volumes/Archive/photos", 0, 1);
    EXPECT_EQ(scanIds(), (std::vector<std::string>{"NEWER", "NEW"}));
}

// The row's bytes come from the rollup's own 19 and are not added up from the breakdown, whose
// parts make 9 + 5 + 5 + 2 = 21.
TEST(IndexRows, ApplicationRowsAndTheirBreakdown) {
    AppRollup app{std::nullopt, "S", "org.example.Notes", "Notes", 19,
                  R"({"b": 5, "a": 5, "c": 9, "x": "text", "f": 2.9})"};
    EXPECT_EQ(IndexTools::appRow(app, false),
              JSON::parse(R"({"bundle_id":"org.example.Notes","display_name":"Notes","bytes":19,"human":"19 B"})"));
    // Parts are sorted by size, and equal ones by name, so "a" comes before "b" at 5 bytes each.
    // The text value "x" is dropped, and 2.9 is cut to 2, not rounded.
    EXPECT_EQ(IndexTools::appRow(app, true)["breakdown"], JSON::parse(R"([
        {"source":"c","bytes":9,"human":"9 B"},{"source":"a","bytes":5,"human":"5 B"},
        {"source":"b","bytes":5,"human":"5 B"},{"source":"f","bytes":2,"human":"2 B"}])"));
    // Empty text, broken JSON and valid JSON that is not an object all give an empty list, so one
    // bad row cannot make the whole answer fail.
    for (const char* bad : {"", "not json", "[1,2]", "7"}) {
        app.breakdownJSON = bad;
        EXPECT_EQ(IndexTools::breakdownRows(app), JSONValue::array()) << bad;
    }
}

TEST(IndexRows, CleanCommandTexts) {
    auto text = [](const std::string& json) {
        DevCacheRecord record;
        record.cleanCommandJSON = json;
        return IndexTools::cleanCommandDescription(record);
    };
    const std::string trash = "Move the directory to the Trash (or delete it permanently if the user opts in)";
    EXPECT_EQ(text(CleanCommand::shellCommand("docker", {"system", "prune"}).jsonText()), "Run `docker system prune`");
    // Without arguments the command stands alone, with no blank before the closing backquote.
    EXPECT_EQ(text(CleanCommand::shellCommand("docker", {}).jsonText()), "Run `docker`");
    // A local model whose tool is nowhere is not removed until it is installed.
    DevCacheRecord model;
    model.detectorName = "Ollama";
    model.label = "llama3";
    model.cleanCommandJSON = CleanCommand::shellCommand("ollama", {"rm", "--", "llama3"}).jsonText();
    // The search folders and the check for a file are both supplied here, so the result does not
    // depend on whether ollama is installed where the test runs.
    const ToolLocator nowhere(
        "/nonexistent", [] { return std::vector<std::string>{"/opt/bin"}; },
        [](const std::string&) { return false; });
    EXPECT_EQ(IndexTools::cleanCommandDescription(model, nowhere),
              "ollama is not installed, or not on your shell PATH. Once it is, the model is removed with "
              "`ollama rm -- llama3`.");
    // Differs from the locator above only in its file check, which finds /opt/bin/ollama; that
    // alone turns the explanation into a command to run.
    const ToolLocator installed(
        "/nonexistent", [] { return std::vector<std::string>{"/opt/bin"}; },
        [](const std::string& path) { return path == "/opt/bin/ollama"; });
    EXPECT_EQ(IndexTools::cleanCommandDescription(model, installed), "Run `ollama rm -- llama3`");
    EXPECT_EQ(
        text(CleanCommand::duplicate("/a", DuplicateMode::clone).jsonText()),
        "Replace this duplicate with a clone of the kept copy; the duplicate itself moves to the Trash");
    // Removing the directory is also the fallback: JSON that cannot be read and a command of an
    // unknown kind give the same text as an explicit removeDirectory.
    EXPECT_EQ(text(CleanCommand::removeDirectory().jsonText()), trash);
    EXPECT_EQ(text("{broken"), trash);
    EXPECT_EQ(text(R"({"somethingElse":{}})"), trash);
}

TEST(IndexRows, SharesRoundHalvesAwayFromZero) {
    EXPECT_DOUBLE_EQ(IndexTools::percent(1, 3), 33.3);
    EXPECT_DOUBLE_EQ(IndexTools::percent(1, 8), 12.5);
    // 6.25 is an exact half and goes up to 6.3. A whole of zero or less gives 0, so callers may
    // pass the size of an empty folder without a check of their own.
    EXPECT_DOUBLE_EQ(IndexTools::percent(1, 16), 6.3);
    EXPECT_DOUBLE_EQ(IndexTools::percent(5, 0), 0);
    EXPECT_DOUBLE_EQ(IndexTools::percent(5, -1), 0);
}

}  // namespace
}  // namespace velmora
