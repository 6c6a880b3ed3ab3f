/*
 * Makes a small home folder, scans it through the whole workflow with fixed classification rules
 * and detectors, and also writes scan records straight into an index without any files behind
 * them. The folder names tie the parts together: the annotator picks categories by them and the
 * detectors measure three of the cache folders, so a renamed folder must change in all these
 * places. The bundle ids the annotator sets are what the app rollups are later summed by. A
 * workflow scan therefore needs the home written first.
 */
#include "ScanFixture.hpp"

#include <map>

#include <nlohmann/json.hpp>

#include "Apps/AppRollupStore.hpp"
#include "Classification/ScanRecordAnnotator.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanEngine/ScanParallelism.hpp"
#include "ScanEngine/ScanWalker.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;

bool contains(const std::string& path, const std::string& part) {
    return path.find(part) != std::string::npos;
}

// The "Name.app" folder a path lies in, or the empty text.
std::string appName(const std::string& path) {
    // For "/h/Applications/Editor.app/Contents/Info.plist" this gives "Editor". The slash in the
    // pattern means that the path must go on below the folder, and the first match wins, so an app
    // nested in another counts for the outer one.
    const auto end = path.find(".app/");
    if (end == std::string::npos) return {};
    const auto start = path.rfind('/', end);
    return path.substr(start + 1, end - start - 1);
}

class FixtureAnnotator final : public ScanRecordAnnotator {
public:
    void annotate(ScanRecord& record) const override {
        const std::string& p = record.path;
        // The app test comes first, so a cache or music folder inside an app still counts as
        // "Apps". This branch is the one that sets a bundle id.
        if (!appName(p).empty()) {
            record.category = "Apps";
            record.bundleId = "org.fixture." + appName(p);
        } else if (contains(p, "/.npm/") || contains(p, "/.gradle/") || contains(p, "/.cache/")) {
            record.category = "DevCache";
        } else if (contains(p, "/Music/") || contains(p, "/Pictures/")) {
            record.category = "Media";
        } else if (contains(p, "/Documents/")) {
            record.category = "Documents";
        } else {
            record.category = "Other";
        }
    }
};

// Reports one given folder as one location, measured anew at each detect(). The name and safety it
// answers with are the same ones it puts in the location.
class FolderDetector final : public DevCacheDetector {
public:
    FolderDetector(std::string name, ReclaimSafety safety, fs::path folder, CleanCommand command)
        : name_(std::move(name)), safety_(safety), folder_(std::move(folder)), command_(std::move(command)) {}
    std::string name() const override { return name_; }
    ReclaimSafety defaultSafety() const override { return safety_; }
    std::vector<DevCacheLocation> detect() const override {
        std::int64_t bytes = 0;
        // Adds up file lengths, not the space taken on disk, through all levels below. The folder
        // must exist, as the iterator throws otherwise.
        for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
            if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
        }
        DevCacheLocation location;
        location.path = folder_.string();
        location.sizeBytes = bytes;
        location.detectorName = name_;
        location.safety = safety_;
        location.cleanCommand = command_;
        return {location};
    }

private:
    std::string name_;
    ReclaimSafety safety_;
    fs::path folder_;
    CleanCommand command_;
};

}  // namespace

// Eleven files, 939,008 bytes by length. By the annotator's rules that is 250,008 in "Apps",
// 170,000 in "DevCache", 380,000 in "Media", 129,000 in "Documents" and 10,000 in "Other", as long
// as the home's own path matches none of them. A changed size or folder moves these sums.
void writeFixtureHome(const fs::path& home) {
    writeFile(home / "Documents/report.pdf", std::string(120'000, 'r'));
    writeFile(home / "Documents/notes.txt", std::string(9'000, 'n'));
    writeFile(home / "Music/song.mp3", std::string(300'000, 'm'));
    writeFile(home / "Pictures/beach.jpg", std::string(80'000, 'p'));
    writeFile(home / "Applications/Editor.app/Contents/MacOS/Editor", std::string(200'000, 'e'));
    writeFile(home / "Applications/Editor.app/Contents/Info.plist", "<plist/>");
    writeFile(home / "Applications/Viewer.app/Contents/MacOS/Viewer", std::string(50'000, 'v'));
    writeFile(home / ".npm/_cacache/index", std::string(60'000, 'c'));
    writeFile(home / ".gradle/caches/jars/lib.jar", std::string(70'000, 'g'));
    writeFile(home / ".cache/pip/wheels/w.whl", std::string(40'000, 'w'));
    writeFile(home / "misc.bin", std::string(10'000, 'x'));
}

ScanWorkflowClassification fixtureClassification() {
    ScanWorkflowClassification classification;
    classification.makeAnnotator = [] { return std::make_shared<const FixtureAnnotator>(); };
    classification.computeAppRollups = [](IndexStore& store, const std::string& scanId,
                                          const std::function<void(long long)>& progress) {
        // Sums per bundle id, so Editor's two files make one row; the map also gives the rows a
        // fixed order, by bundle id.
        std::map<std::string, std::int64_t> totals;
        ScanRecordStore::forEachBundleRow(
            store, scanId, [&](const std::string&, std::int64_t bytes, const std::string& bundleId) {
                totals[bundleId] += bytes;
            });
        std::vector<AppRollup> rows;
        for (const auto& [bundleId, bytes] : totals) {
            // The part after the last dot: "org.fixture.Editor" gives "Editor". An id without a
            // dot is kept whole, since npos + 1 is 0.
            const std::string name = bundleId.substr(bundleId.rfind('.') + 1);
            nlohmann::json breakdown{{"bundle", bytes}};
            rows.push_back(AppRollup{std::nullopt, scanId, bundleId, name, bytes, breakdown.dump()});
        }
        AppRollupStore::replaceAppRollups(store, scanId, rows);
        // Progress is told once, after the rows are stored, with the same number that is returned.
        progress(static_cast<long long>(rows.size()));
        return static_cast<long long>(rows.size());
    };
    return classification;
}

// Expects the folders of writeFixtureHome() below `root`, because the detectors walk them. The
// scan runs sequentially.
ScanWorkflowResult workflowScan(IndexStore& store, const std::string& scanId, const fs::path& root) {
    const fs::path home = root;
    // The home is captured by value, so the list can be made at any later time. The three
    // detectors cover both safety levels used here and both sorts of clean command, a shell
    // command and the removal of a folder.
    auto detectors = [home](const std::string&) {
        return DevCacheDetectorList{
            std::make_shared<FolderDetector>(
                "npm", ReclaimSafety::auto_, home / ".npm/_cacache",
                CleanCommand::shellCommand("npm", {"cache", "clean", "--force"})),
            std::make_shared<FolderDetector>("gradle", ReclaimSafety::confirm, home / ".gradle/caches",
                                             CleanCommand::removeDirectory()),
            std::make_shared<FolderDetector>("pip", ReclaimSafety::auto_, home / ".cache/pip",
                                             CleanCommand::shellCommand("pip", {"cache", "purge"}))};
    };
    ScanWorkflowController controller(store, nullptr, ScanWalker::bulk, IncrementalOptions{}, detectors,
                                      ScanSkipList{}, std::make_shared<FixedMountedVolumes>(),
                                      fixtureClassification());
    return controller.runFullPipeline(scanId, {root.string()}, ScanParallelism::sequential(), std::nullopt,
                                      ScanRequest::automatic, [](const ScanWorkflowProgress&) {});
}

// Writes rows for "file-<first>" up to "file-<first + count - 1>"; nothing is made on disk. Calls
// that add to one scan need ranges that do not overlap, or paths and identifiers repeat.
void writeRecords(IndexStore& store, const std::string& scanId, const std::string& root, int first, int count,
                  std::int64_t bytes) {
    std::vector<ScanRecord> records;
    for (int i = first; i < first + count; ++i) {
        ScanRecord record;
        record.path = root + "/file-" + std::to_string(i);
        // The number's two low bytes, lowest first: 300 gives 44 and 1. Identifiers differ for
        // numbers from 0 to 65535; 65536 would give the same two bytes as 0.
        record.fileResourceIdentifier = {static_cast<std::uint8_t>(i & 0xff),
                                         static_cast<std::uint8_t>(i >> 8)};
        record.size = bytes;
        record.allocSize = bytes;
        record.linkCount = 1;
        record.isRegularFile = true;
        record.scanId = scanId;
        record.category = "Other";
        records.push_back(std::move(record));
    }
    ScanRecordStore::write(store, records);
}

// Leaves a scan with its metadata and its rows, but runs no later step of the workflow, so no
// totals or rollups are computed here.
void interruptedScan(IndexStore& store, const std::string& scanId, const std::string& root, Date createdAt,
                     int records) {
    ScanSummaryStore::writeScanMetadata(store, scanId, createdAt, {root});
    writeRecords(store, scanId, root, 0, records);
}

// Rows alone, without the metadata interruptedScan() writes: the scan is known just by the id its
// records carry.
void legacyScan(IndexStore& store, const std::string& scanId, const std::string& root, int records) {
    writeRecords(store, scanId, root, 0, records);
}

// Builds a record without storing it. The scan id is fixed to "scan-1", so a test that looks it up
// must use that id, and the category and file identifier are left as the type sets them.
ScanRecord fileRecord(const std::string& path, std::int64_t alloc, std::optional<std::string> bundleId) {
    ScanRecord r;
    r.path = path;
    r.size = alloc;
    r.allocSize = alloc;
    r.scanId = "scan-1";
    r.bundleId = std::move(bundleId);
    r.isRegularFile = true;
    return r;
}

}  // namespace velmora::test
