/*
 * Checks the get_storage_overview tool against rows the tests put into the store. Most tests fill
 * a ToolFixture through its writer, call the tool by name and compare the JSON payload with
 * figures read back from the store or worked out by hand. Others call StorageOverviewTool's static
 * functions directly, to reach totals and volume sizes that a real scan or disk would not readily
 * give. Scans must be marked complete to be picked when no scan_id is passed.
 */
#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include "../Tools/SchemaCheck.hpp"
#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Model/Category.hpp"
#include "Model/CleanCommand.hpp"
#include "Query/CategoryRollup.hpp"
#include "ToolFixture.hpp"
#include "Tools/StorageOverviewTool.hpp"

namespace velmora {
namespace {

using test::ToolFixture;

// Safety is passed as free text so that a test can store a spelling the tool should not recognise.
// The clean command is the same for each row, as no test here looks at it.
DevCacheRecord cache(const std::string& scanId, const std::string& detector, const std::string& path,
                     std::int64_t bytes, const std::string& safety) {
    DevCacheRecord r;
    r.scanId = scanId;
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = bytes;
    r.safety = safety;
    r.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    return r;
}

// A complete scan of the home folder whose rows the test writes itself.
std::string completeScan(ToolFixture& f, const std::string& id, int records, std::int64_t bytes = 4096) {
    // Metadata comes first, then the rows, then the completion mark that lets later calls leave
    // out scan_id. With records at 0 the scan is complete but has no files.
    auto& w = f.writer();
    ScanSummaryStore::writeScanMetadata(w, id, test::dateAt(1772600000), {f.home()});
    if (records > 0) test::writeRecords(w, id, f.home(), 0, records, bytes);
    ScanSummaryStore::markScanComplete(w, id, test::dateAt(1772600100));
    return id;
}

TEST(StorageOverview, SummarisesTheDefaultWorkflowScan) {
    ToolFixture f;
    test::writeFixtureHome(f.homeFolder.path());
    auto& w = f.writer();
    test::workflowScan(w, "COMPLETE", f.homeFolder.path());
    test::interruptedScan(w, "INTERRUPTED", f.home(), test::dateAt(1893456000), 2);  // newer, incomplete

    const auto result = f.call("get_storage_overview");
    ASSERT_FALSE(result.isError) << result.json().dump();
    const JSONValue& p = result.payload;
    // The list is newest first, so the interrupted scan takes index 0 and the complete one index
    // 1. The assert below guards that order, since the expected totals come from this entry.
    const auto scan = ScanSummaryStore::allScans(w)[1];
    ASSERT_EQ(scan.scanId, "COMPLETE");

    EXPECT_EQ(p["scan"]["scan_id"], "COMPLETE");
    EXPECT_FALSE(p["scan"].contains("status"));
    EXPECT_EQ(p["scan_age"]["scan_id"], "COMPLETE");
    EXPECT_EQ(p["total_indexed"]["bytes"], scan.totalAllocSize);

    // Categories in the order of the category totals, with their shares.
    const auto rows = CategoryRollup::categoryRollup(w, "COMPLETE");
    ASSERT_EQ(p["categories"].size(), rows.size());
    // With fewer categories, the comparison of order would prove little.
    ASSERT_GE(rows.size(), 4u);
    std::int64_t categorised = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const JSONValue& row = p["categories"][i];
        EXPECT_EQ(row["category"], std::string(Categories::rawValue(rows[i].category)));
        EXPECT_EQ(row["display_name"], Categories::displayName(rows[i].category));
        EXPECT_EQ(row["bytes"], rows[i].totalAllocSize);
        EXPECT_EQ(row["file_count"], rows[i].fileCount);
        // Shares are rounded to one decimal: 1 byte of 3 gives 333.33, rounded to 333, then 33.3.
        EXPECT_DOUBLE_EQ(row["percent"].get<double>(),
                         std::round(1000.0 * rows[i].totalAllocSize / scan.totalAllocSize) / 10);
        categorised += rows[i].totalAllocSize;
    }
    // Bytes in the scan total that no category accounts for, held at zero when the categories add
    // up to more.
    EXPECT_EQ(p["unclassified"]["bytes"], std::max<std::int64_t>(scan.totalAllocSize - categorised, 0));

    // The two fixture applications, largest first.
    EXPECT_EQ(p["app_count"], 2);
    ASSERT_EQ(p["top_apps"].size(), 2u);
    EXPECT_EQ(p["top_apps"][0]["bundle_id"], "org.fixture.Editor");
    EXPECT_EQ(p["top_apps"][1]["bundle_id"], "org.fixture.Viewer");
    // The overview lists applications without their breakdown.
    EXPECT_FALSE(p["top_apps"][0].contains("breakdown"));

    // npm and pip are "auto", gradle "confirm".
    const auto caches = DevCacheStore::devCaches(w, "COMPLETE");
    ASSERT_EQ(caches.size(), 3u);
    // Both sums are built from the stored rows, so the test does not depend on the sizes of the
    // fixture files.
    std::int64_t total = 0, safe = 0;
    for (const auto& c : caches) {
        total += c.sizeBytes;
        if (c.safety == "auto") safe += c.sizeBytes;
    }
    EXPECT_EQ(p["dev_caches"]["total"]["bytes"], total);
    EXPECT_EQ(p["dev_caches"]["by_detector"].size(), 3u);
    EXPECT_EQ(p["dev_caches"]["by_detector"][0]["detector"], caches[0].detectorName);
    EXPECT_EQ(p["safe_to_reclaim"]["bytes"], safe);
    EXPECT_EQ(p["safe_to_reclaim"]["note"], "Developer caches in the auto safety tier. Rebuilt on demand by their tools.");

    const auto entry = StorageOverviewTool::staticDefinition().json(false);
    // The real payload is held against the output schema the tool itself publishes, so a member
    // added to one and not the other can show up here.
    EXPECT_EQ(test::schemaProblem(entry["outputSchema"], p), "");

    // A named scan is used as it is, incomplete or not.
    EXPECT_EQ(f.call("get_storage_overview", JSONValue{{"scan_id", "INTERRUPTED"}}).payload["scan"]["scan_id"],
              "INTERRUPTED");
    EXPECT_EQ(f.failure("get_storage_overview", JSONValue{{"scan_id", "X"}}),
              "Unknown scan_id X. Call list_scans to see available scans.");
}

// The start-up volume as the application shows it: the volume that holds the
// home folder, named "Computer", with df's figures.
TEST(StorageOverview, TheBootVolumeIsTheHomeFoldersVolumeAsTheAppNamesIt) {
    ToolFixture f;
    completeScan(f, "C", 1);
    const JSONValue boot = f.call("get_storage_overview").payload["boot_volume"];
    struct statvfs vfs {};
    ASSERT_EQ(::statvfs(f.home().c_str(), &vfs), 0);
    // statvfs counts blocks in units of f_frsize. f_bavail leaves out the blocks kept for root,
    // while f_bfree includes them, so the two give different figures on a volume with a reserve.
    const auto total = static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
    const auto available = static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);

    ASSERT_FALSE(boot.contains("error")) << boot.dump();
    EXPECT_EQ(boot["total"]["bytes"], total);
    const auto reported = boot["available"]["bytes"].get<std::int64_t>();
    // Other processes may write between the tool's reading and this one, so free and used space
    // may differ by one percent of the volume. The total does not move and is compared exactly.
    EXPECT_LE(std::llabs(reported - available), total / 100) << reported << " vs " << available;
    // Used space as df counts it: blocks not free, so root's reserve is not "used".
    const auto used = static_cast<std::int64_t>(vfs.f_blocks - vfs.f_bfree) * static_cast<std::int64_t>(vfs.f_frsize);
    const auto reportedUsed = boot["used"]["bytes"].get<std::int64_t>();
    EXPECT_LE(std::llabs(reportedUsed - used), total / 100) << reportedUsed << " vs " << used;
    EXPECT_LE(reportedUsed, total - reported);
    // df's Use% of the figures given, and the reserve that is neither.
    EXPECT_EQ(boot["used_percent"], DiskFigures::usedPercentOf(reportedUsed, reported));
    // A reserve of zero leaves the member out instead of reporting 0 bytes.
    const std::int64_t reserve = total - reportedUsed - reported;
    if (reserve > 0) {
        EXPECT_EQ(boot["reserved"]["bytes"], reserve);
    } else {
        EXPECT_FALSE(boot.contains("reserved"));
    }
    EXPECT_EQ(boot["name"], "Computer");
}

TEST(StorageOverview, BootVolumeObjectsAndTheUnreadableCase) {
    EXPECT_EQ(StorageOverviewTool::bootVolume(std::nullopt),
              (JSONValue{{"error", "Could not read boot volume capacity"}}));
    // The numbers are total, available and free. Used is 16 - 2 = 14, and the percentage is taken
    // of used plus available: 14 / 16 = 87.5, given as 88. Nothing is left over, so there is no
    // "reserved" member.
    EXPECT_EQ(StorageOverviewTool::bootVolume(VolumeCapacity{"disk", 16, 2, 2}),
              JSON::parse(R"({"name":"disk","total":{"bytes":16,"human":"16 B"},
                "available":{"bytes":2,"human":"2 B"},"used":{"bytes":14,"human":"14 B"},"used_percent":88})"));
    // Shows that the percentage is rounded up, not to the nearest: used is 1, and 1 / (1 + 2) =
    // 33.3 gives 34.
    EXPECT_EQ(StorageOverviewTool::bootVolume(VolumeCapacity{"disk", 3, 2, 2})["used_percent"], 34);
    // 271 GB of which 168 GB are the administrator's: df's 43 %, and the reserve said.
    const auto reserved = StorageOverviewTool::bootVolume(
        VolumeCapacity{"disk", 271'000'000'000, 58'590'000'000, 226'840'000'000});
    EXPECT_EQ(reserved["used"]["bytes"], 44'160'000'000);
    EXPECT_EQ(reserved["used_percent"], 43);
    EXPECT_EQ(reserved["reserved"]["bytes"], 168'250'000'000);
    // Without the free blocks the used figure is not guessed.
    EXPECT_EQ(StorageOverviewTool::bootVolume(VolumeCapacity{"disk", 16, 2}),
              (JSONValue{{"error", "Could not read boot volume capacity"}}));
}

TEST(StorageOverview, DeveloperCachesAndWhatIsSafeToReclaim) {
    ToolFixture f;
    completeScan(f, "C", 1);
    auto overview = [&] { return f.call("get_storage_overview").payload; };
    JSONValue p = overview();
    // A scan without caches still gets a zero total and an empty list, so callers find the same
    // members as usual.
    EXPECT_EQ(p["dev_caches"], JSON::parse(R"({"total":{"bytes":0,"human":"0 B"},"by_detector":[]})"));
    EXPECT_EQ(p["safe_to_reclaim"]["bytes"], 0);

    auto& w = f.writer();
    // The sizes make two ties: npm 700 against xcode 500 + 200, and brew 300 + 100 against cargo
    // 400. Ties are expected in name order; cargo is written before brew, so keeping the order of
    // writing would fail.
    DevCacheStore::write(w, cache("C", "npm", "/h/.npm", 700, "auto"));
    DevCacheStore::write(w, cache("C", "xcode", "/h/DerivedData", 500, "confirm"));
    DevCacheStore::write(w, cache("C", "xcode", "/h/Archives", 200, "destructive"));
    DevCacheStore::write(w, cache("C", "cargo", "/h/.cargo", 400, "Auto"));
    DevCacheStore::write(w, cache("C", "brew", "/h/brew", 300, "auto"));
    DevCacheStore::write(w, cache("C", "brew", "/h/brew2", 100, "auto"));
    p = overview();
    EXPECT_EQ(p["dev_caches"]["total"]["bytes"], 2200);
    EXPECT_EQ(p["dev_caches"]["by_detector"], JSON::parse(R"([
        {"detector":"npm","locations":1,"bytes":700,"human":"700 B"},
        {"detector":"xcode","locations":2,"bytes":700,"human":"700 B"},
        {"detector":"brew","locations":2,"bytes":400,"human":"400 B"},
        {"detector":"cargo","locations":1,"bytes":400,"human":"400 B"}])"));
    // 700 + 300 + 100. The tier is matched with its exact case, which leaves out cargo's 400.
    EXPECT_EQ(p["safe_to_reclaim"]["bytes"], 1100);  // npm and brew; "Auto" is not "auto"
}

TEST(StorageOverview, SharesAndUnclassifiedBytesStayInRange) {
    ToolFixture f;
    completeScan(f, "C", 3, 1);  // three 1-byte "Other" files
    auto scan = ScanSummaryStore::allScans(f.writer()).front();
    ASSERT_EQ(scan.totalAllocSize, 3);

    JSONValue p = f.call("get_storage_overview").payload;
    ASSERT_EQ(p["categories"].size(), 1u);
    EXPECT_EQ(p["categories"][0]["percent"], 100.0);
    EXPECT_EQ(p["unclassified"]["bytes"], 0);

    // Changes the local copy alone. The total is taken from the scan passed in, while the category
    // sums still come from the 3 stored bytes: 3 / 9 gives 33.3, and 9 - 3 leaves 6 unclassified.
    scan.totalAllocSize = 9;
    p = StorageOverviewTool::overview(scan, f.context, 10);
    EXPECT_EQ(p["categories"][0]["percent"], 33.3);
    EXPECT_EQ(p["unclassified"]["bytes"], 6);

    // The two figures behave differently here: 2 - 3 is held at 0, but the share is not capped, so
    // 3 / 2 shows as 150.
    scan.totalAllocSize = 2;  // categories add up to more than the total
    p = StorageOverviewTool::overview(scan, f.context, 10);
    EXPECT_EQ(p["unclassified"]["bytes"], 0);
    EXPECT_EQ(p["categories"][0]["percent"], 150.0);

    // A zero total must give a share of 0 and not a division by zero.
    scan.totalAllocSize = 0;
    p = StorageOverviewTool::overview(scan, f.context, 10);
    EXPECT_EQ(p["categories"][0]["percent"], 0);
    EXPECT_EQ(p["unclassified"]["bytes"], 0);
}

TEST(StorageOverview, TheToolShowsTenApplicationsAndCountsAll) {
    ToolFixture f;
    completeScan(f, "C", 1);
    std::vector<AppRollup> apps;
    // Sizes rise from 1000 to 1011, so the largest application is written last and the tool has to
    // sort to put org.app11 first.
    for (int i = 0; i < 12; ++i) {
        apps.push_back(AppRollup{std::nullopt, "C", "org.app" + std::to_string(i), "App " + std::to_string(i),
                                 1000 + i, "{}"});
    }
    AppRollupStore::replaceAppRollups(f.writer(), "C", apps);
    const JSONValue p = f.call("get_storage_overview").payload;
    EXPECT_EQ(p["app_count"], 12);
    ASSERT_EQ(p["top_apps"].size(), 10u);
    EXPECT_EQ(p["top_apps"][0], JSON::parse(R"({"bundle_id":"org.app11","display_name":"App 11","bytes":1011,
        "human":"1.01 KB"})"));
    const auto scan = f.context.resolveScan(std::nullopt);
    // The last argument limits the list, so a caller can ask for fewer than the ten the tool
    // shows.
    EXPECT_EQ(StorageOverviewTool::overview(scan, f.context, 5)["top_apps"].size(), 5u);
}

TEST(StorageOverview, AnExternalDriveScanShowsItsDriveAsNotConnected) {
    ToolFixture f;
    auto& w = f.writer();
    // The drive's name and mount path come from the scan's root. The expected "connected": false
    // relies on the test machine having nothing mounted at that path.
    ScanSummaryStore::writeScanMetadata(w, "EXT", test::dateAt(1772600000), {"/Volumes/Archive"});
    test::writeRecords(w, "EXT", "/Volumes/Archive", 0, 1);
    ScanSummaryStore::markScanComplete(w, "EXT", test::dateAt(1772600100));
    const JSONValue p = f.call("get_storage_overview", JSONValue{{"scan_id", "EXT"}}).payload;
    EXPECT_EQ(p["scan"]["drive"], (JSONValue{{"name", "Archive"}, {"mount_path", "/Volumes/Archive"}, {"connected", false}}));
}

}  // namespace
}  // namespace velmora
