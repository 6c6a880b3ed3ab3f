/*
 * Puts a small home folder on disk, scans it into an index, and hands out a ReclaimRunner whose
 * commands act on that folder. The constructor writes the files before it scans, because the index
 * can only hold what is there at that moment. The scan and the dispatch belong together: the scan
 * offers a tool folder and Docker images as developer caches, and the dispatch plays the tools
 * that clean them, noting each call. The remaining methods let a test compare disk, Trash and
 * index after a run.
 */
#include "RunnerFixture.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "DevCaches/DetectorBase/DevCacheDetector.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// outcome type; elsewhere a failed comparison would not use it.
void PrintTo(const ReclaimItemOutcome::Status& status, std::ostream* os) {
    *os << "status " << static_cast<int>(status.kind) << " freed " << status.freed << " reason \""
        << status.reason << "\" retriable " << status.retriable << " note \"" << status.note << "\"";
}

}  // namespace velmora

namespace velmora::test {

namespace fs = std::filesystem;

namespace {

// Reports the one location it was given, so a scan gets a developer-cache row that does not depend
// on the tools installed on the machine.
class FixedDetector final : public DevCacheDetector {
public:
    explicit FixedDetector(DevCacheLocation location) : location_(std::move(location)) {}
    std::string name() const override { return location_.detectorName; }
    ReclaimSafety defaultSafety() const override { return location_.safety; }
    std::vector<DevCacheLocation> detect() const override { return {location_}; }

private:
    DevCacheLocation location_;
};

std::int64_t blocksOf(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return 0;
    // st_blocks counts units of 512 bytes whatever the block size of the file system: 8 blocks are
    // 4096 bytes.
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

}  // namespace

std::int64_t allocatedBytes(const fs::path& path) {
    // A link to a folder ends here too and counts its own blocks, and a path that is missing
    // counts 0.
    if (!fs::is_directory(fs::symlink_status(path))) return blocksOf(path);
    std::int64_t total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (!fs::is_directory(entry.symlink_status())) total += blocksOf(entry.path());
    }
    return total;
}

RunnerFixture::RunnerFixture(const std::function<void(const fs::path& work)>& moreFiles) {
    writeFile(work / "cache/one.bin", std::string(40'000, '1'));
    writeFile(work / "cache/deep/two.bin", std::string(20'000, '2'));
    writeFile(work / "big.log", std::string(70'000, 'l'));
    writeFile(work / "gone.tmp", std::string(5'000, 'g'));
    writeFile(work / "keep/precious.txt", std::string(8'000, 'k'));
    writeFile(work / "tool/a/blob-1", std::string(30'000, 'a'));
    writeFile(work / "tool/a/blob-2", std::string(30'000, 'a'));
    writeFile(work / "tool/b/index", std::string(12'000, 'b'));
    // Runs before the scan, so what a test adds is indexed with the rest.
    if (moreFiles) moreFiles(work);
    fs::create_directories(trash);

    // The index lies beside the home folder, outside work, so the scan does not meet its own
    // database.
    fs::create_directories(root / "index");
    store = std::make_unique<IndexStore>(root / "index" / "index.sqlite");
    undoLog = std::make_shared<SQLiteUndoLogStore>(*store);
    scan(scanId, ScanRequest::automatic);
    commands = std::make_shared<CleanCommandExecutor>(trashClient, nullptr, nullptr);
}

void RunnerFixture::scan(const std::string& id, ScanRequest request) {
    DevCacheLocation tool;
    tool.path = (work / "tool").string();
    // Measured anew for each scan: once fake-tool has removed tool/a, the next scan reports just
    // the blocks of tool/b/index.
    tool.sizeBytes = allocatedBytes(work / "tool");
    tool.detectorName = "FakeTool";
    tool.safety = ReclaimSafety::auto_;
    tool.cleanCommand = CleanCommand::shellCommand("fake-tool", {"clean"});
    DevCacheLocation images;
    // No file URL and no folder on disk, hence the made-up size.
    images.path = "docker://images";
    images.sizeBytes = 3'000'000;
    images.detectorName = "Docker";
    images.safety = ReclaimSafety::confirm;
    images.cleanCommand = CleanCommand::shellCommand("docker", {"image", "prune", "-a", "-f"});
    auto detectors = [tool, images](const std::string&) {
        return DevCacheDetectorList{std::make_shared<FixedDetector>(tool),
                                    std::make_shared<FixedDetector>(images)};
    };
    ScanWorkflowController controller(*store, nullptr, ScanWalker::bulk, IncrementalOptions{}, detectors,
                                      ScanSkipList{}, std::make_shared<FixedMountedVolumes>());
    controller.runFullPipeline(id, {work.string()}, ScanParallelism::sequential(), std::nullopt, request,
                               [](const ScanWorkflowProgress&) {});
}

ActionEngine::Executor RunnerFixture::dispatch() {
    // The lambda holds the fixture by pointer, so the fixture must outlive every runner built on
    // it.
    return [this](const CleanCommand& command, const std::string& itemURL) -> CleanCommandResult {
        ReclaimPlanItem probe;
        probe.path = itemURL;
        // Returns before the call is noted, so toolCalls holds tool runs and no Trash moves.
        if (command.kind == CleanCommand::Kind::removeDirectory)
            return commands->moveToTrash(*probe.filePath());
        std::string call = command.executable;
        for (const auto& arg : command.args) call += " " + arg;
        toolCalls.push_back(call + " @ " + itemURL);
        // The call is already noted here, so a tool that fails still shows up in toolCalls.
        if (const auto failing = failingTools.find(command.executable); failing != failingTools.end()) {
            failing->second();
        }
        // Leaves tool/b in place, so the item's folder outlives its cleaning and frees part of its
        // size.
        if (command.executable == "fake-tool") fs::remove_all(fs::path(*probe.filePath()) / "a");
        return CleanCommandResult::shellExited(0);
    };
}

std::unique_ptr<ReclaimRunner> RunnerFixture::runner(ReclaimRunner::Options options) {
    if (!options.log) options.log = &log;
    return std::make_unique<ReclaimRunner>(*store, dispatch(), trashClient, undoLog, std::move(options));
}

std::string RunnerFixture::url(const std::string& relative) const {
    return ReclaimPlanItem::fileURL((work / relative).string());
}

ReclaimPlanItem RunnerFixture::pathItem(const std::string& relative, std::int64_t size) const {
    return {url(relative), size, ReclaimSafety::confirm, CleanCommand::removeDirectory(),
            ReclaimSource::path(relative)};
}

std::optional<std::int64_t> RunnerFixture::indexedSize(const fs::path& path) const {
    return ScanRecordStore::indexedSize(*store, scanId, path.string());
}

bool RunnerFixture::trashIsEmpty() const {
    const fs::path files = trash / "files";
    // A Trash without its "files" folder has received nothing yet and counts as empty.
    return !fs::exists(files) || fs::is_empty(files);
}

std::vector<std::string> RunnerFixture::devCachePaths() const {
    std::vector<std::string> paths;
    for (const auto& row : DevCacheStore::devCaches(*store, scanId)) paths.push_back(row.path);
    // Sorted so that tests can compare the list without relying on row order.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace velmora::test
