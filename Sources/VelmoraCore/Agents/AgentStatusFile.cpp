/*
 * Turns index rows and volume figures into a status document and puts it on disk. refresh reads
 * the volume's capacity, passes it to build and hands the result to write. Failures are absorbed
 * at two levels: build drops the scan details it cannot read and still returns a status, while an
 * exception from write ends in refresh as a log line. The tool tables decide which detectors count
 * and under which key. Those tables and the logger are the only state kept here between calls,
 * each built on first use.
 */
#include "Agents/AgentStatusFile.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <limits>
#include <system_error>

#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/DefaultScan.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/DescribeError.hpp"
#include "Model/ProductConfig.hpp"
#include "Platform/HomeFolder.hpp"
#include "Platform/VelmoraPaths.hpp"

namespace velmora::AgentStatusFile {

namespace {

namespace fs = std::filesystem;

std::int64_t wholeSeconds(Date date) {
    // duration_cast truncates toward zero.
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

// b must not be negative, or max - b would itself overflow; totals passes positive sizes only.
// With a = max - 5 and b = 10, a is greater than max - 10, so the result is max instead of a
// signed overflow.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    return a > std::numeric_limits<std::int64_t>::max() - b ? std::numeric_limits<std::int64_t>::max()
                                                            : a + b;
}

// Creates the folder and its missing parents with mode 0700; folders that
// exist keep their permissions.
void createFolders(const fs::path& folder) {
    if (folder.empty()) return;
    fs::path prefix;
    for (const auto& part : folder) {
        // mkdir makes a single level, so parents come first: for a/b the prefix is a, then a/b.
        prefix /= part;
        if (::mkdir(prefix.c_str(), VelmoraPaths::privateDirectoryMode) == 0) {
            // The umask may have narrowed the mode.
            (void)::chmod(prefix.c_str(), VelmoraPaths::privateDirectoryMode);
            continue;
        }
        // Saved at once, because the stat call below may overwrite errno.
        const int error = errno;
        struct stat info {};
        // EEXIST also covers a folder that another refresh made a moment earlier. stat follows
        // links, so a link to a folder is accepted; a plain file in the way goes on to the throw
        // and is reported as ENOTDIR.
        if (error == EEXIST && ::stat(prefix.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        throw fs::filesystem_error(
            "cannot create the folder", prefix,
            std::error_code(error == EEXIST ? ENOTDIR : error, std::generic_category()));
    }
}

const Logger& statusLog() {
    // C++ runs this initialisation once even when two threads arrive together.
    static const Logger logger(ProductConfig::logSubsystem(), "core.agents", SystemLog::system());
    return logger;
}

}  // namespace

const ToolTable& agentTools() {
    // The first name of a pair must equal a record's detectorName exactly to be counted; the
    // second becomes a key in the file, so changing it changes what readers find.
    static const ToolTable table{
        {"ClaudeCode", "Claude Code"}, {"Codex", "Codex"}, {"Cursor", "Cursor"}, {"GeminiCLI", "Gemini CLI"}};
    return table;
}

const ToolTable& modelTools() {
    static const ToolTable table{
        {"Ollama", "Ollama"}, {"HuggingFace", "Hugging Face"}, {"LMStudio", "LM Studio"}};
    return table;
}

fs::path defaultURL() {
    return fs::path(HomeFolder::path()) / ".velmora" / "run" / "status.json";
}

std::map<std::string, std::int64_t> totals(const std::vector<DevCacheRecord>& records,
                                           const ToolTable& tools) {
    std::map<std::string, std::int64_t> out;
    for (const auto& [detector, display] : tools) {
        std::int64_t sum = 0;
        for (const auto& record : records) {
            // Leaving out sizes of 0 or less also keeps saturatingAdd within its precondition.
            // Sizes 5, -3 and 7 of one detector add up to 12.
            if (record.detectorName == detector && record.sizeBytes > 0)
                sum = saturatingAdd(sum, record.sizeBytes);
        }
        // The sum is assigned, not added, so display names have to be distinct within a table.
        if (sum > 0) out[display] = sum;
    }
    return out;
}

AgentStatus build(IndexStore& store, const std::optional<VolumeCapacity>& volume, std::int64_t freeFloorBytes,
                  const std::string& appVersion, Date now) {
    const std::string home = HomeFolder::path();
    AgentStatus status;
    try {
        const auto scans = ScanSummaryStore::allScans(store);
        if (const auto scan = DefaultScan::defaultScan(store, scans, {}, home)) {
            // The completion time wins over the creation time. With neither, scanAt stays absent
            // but the totals below are still computed.
            if (const auto at = scan->completedAt ? scan->completedAt : scan->createdAt) {
                status.scanAt = wholeSeconds(*at);
            }
            // Declared outside the inner try so that a failed read leaves it empty: scanAt is kept
            // and both maps come out empty.
            std::vector<DevCacheRecord> rows;
            try {
                rows = DevCacheStore::devCaches(store, scan->scanId);
            } catch (const std::exception&) {
                // A failed read counts as no rows.
            }
            status.agentLeftovers = totals(rows, agentTools());
            status.modelCaches = totals(rows, modelTools());
        }
    } catch (const std::exception&) {
        // No scan list or no default scan: the status speaks of no scan.
    }
    // Nothing from here on needs a scan, so the time, space and version fields are filled even
    // when the block above gave up.
    status.writtenAt = wholeSeconds(now);
    if (volume) {
        status.freeBytes = volume->availableBytes;
        status.capacityBytes = volume->totalBytes;
    }
    // A negative floor is stored as 0, which stands for no floor.
    status.freeFloorBytes = freeFloorBytes < 1 ? 0 : freeFloorBytes;
    // This counts the migrations the program registers; the store is not asked for its own state.
    status.schemaVersion = static_cast<int>(IndexSchema::makeMigrator(home).registeredIdentifiers().size());
    status.version = AgentStatus::currentVersion;
    status.appVersion = appVersion;
    return status;
}

void write(const AgentStatus& status, const fs::path& url) {
    // The folder has to exist before the file can be created in it.
    createFolders(url.parent_path());
    // Encoding comes before the file is touched, so text that is not UTF-8 throws while the old
    // file is still in place.
    const std::string text = status.encoded();
    VelmoraPaths::writePrivate(text, url);
    // The file was created 0600; this only repeats it.
    (void)::chmod(url.c_str(), VelmoraPaths::privateFileMode);
}

void refresh(IndexStore& store, std::int64_t freeFloorBytes, const std::string& appVersion,
             const fs::path& url, Date now) {
    // Picks the overload that takes a logger and gives it the shared one; callers with their own
    // logger call that overload directly.
    refresh(store, freeFloorBytes, appVersion, url, now, statusLog());
}

void refresh(IndexStore& store, std::int64_t freeFloorBytes, const std::string& appVersion,
             const fs::path& url, Date now, const Logger& log) {
    try {
        const auto volume = VolumeCapacity::current(HomeFolder::path());
        // build has finished with the index before write starts, so no file work happens during
        // the reads.
        write(build(store, volume, freeFloorBytes, appVersion, now), url);
    } catch (...) {
        // Catching everything also covers the capacity lookup. The exception is fetched inside the
        // handler, since current_exception returns null once the handler has ended.
        log.error("Velmora: could not write status.json: " + describeError(std::current_exception()));
    }
}

}  // namespace velmora::AgentStatusFile
