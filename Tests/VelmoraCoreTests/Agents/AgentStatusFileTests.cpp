// The agent status file over a fixture index: its exact bytes, the default
// scan's totals per tool, what an empty index gives, the home volume's space,
// and writes that fail without losing the old file or leaving a temporary one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Agents/AgentStatusFile.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/Logger.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The environment variable through which the unwritable-folder test tells its child process which
// folder to refresh into.
constexpr const char* kChildFolderVariable = "VELMORA_TEST_STATUS_FOLDER";
// The child puts this before each logged line, so that the parent can find the line among the test
// framework's own output.
constexpr const char* kChildMarker = "logged: ";

// Milliseconds are a separate argument so that tests can pass times with a fraction and check that
// the file holds whole seconds.
Date at(long long seconds, long long milliseconds = 0) {
    return Date{std::chrono::seconds{seconds}} + std::chrono::milliseconds{milliseconds};
}

// Keeps the message texts in order and drops the other arguments. Each message is copied into a
// string, because a view need not outlive the call.
class RecordingLog : public SystemLog {
public:
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
    std::vector<std::string> lines;
};

// A set, because a folder is listed in no fixed order. Hidden names are included, so a leftover
// temporary file would show up as an extra entry.
std::set<std::string> entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The mask drops the file type and keeps the permission bits along with setuid, setgid and sticky.
// A failed stat gives 0, which matches none of the expected modes.
unsigned statusFileMode(const fs::path& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 07777;
}

// The order of the members matters: the store opens its file inside dir, so dir must be declared
// first. Destruction runs the other way round, so the store is gone before its folder is.
struct StatusIndex {
    test::TempHome home;
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};

    // The byte count is part of the path, which gives rows of one detector different paths: 100,
    // 200 and 300 make three. Two rows with the same scan, detector and size would share a path.
    void cache(const std::string& scanId, const std::string& detector, std::int64_t bytes) {
        DevCacheRecord row;
        row.scanId = scanId;
        row.detectorName = detector;
        row.path = home.path().string() + "/." + detector + "/" + std::to_string(bytes);
        row.sizeBytes = bytes;
        row.safety = "confirm";
        row.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
        DevCacheStore::write(store, row);
    }

    // A complete scan of the home folder with three Claude Code rows, a row
    // of a detector the file does not list, a negative size and model rows;
    // then a newer scan that never completed, with rows of its own.
    void fill() {
        const std::string root = home.path().string();
        ScanSummaryStore::writeScanMetadata(store, "done", at(1700000000), {root});
        test::writeRecords(store, "done", root, 0, 2);
        // The 900 milliseconds are there to be dropped: the status file must show 1700000100, the
        // time the scan completed and not the time it started.
        ScanSummaryStore::markScanComplete(store, "done", at(1700000100, 900));
        for (std::int64_t bytes : {100, 200, 300}) cache("done", "ClaudeCode", bytes);
        cache("done", "VSCode", 5000);
        cache("done", "Codex", -50);
        cache("done", "Ollama", 7000);
        cache("done", "HuggingFace", 1234);
        cache("done", "LMStudio", 0);
        // This scan started later than the completed one, so choosing the newest scan without
        // asking whether it completed would bring in its rows. Claude Code would then not total
        // 600, and Cursor would appear.
        test::interruptedScan(store, "running", root, at(1710000000), 2);
        cache("running", "ClaudeCode", 999999);
        cache("running", "Cursor", 999999);
    }
};

TEST(AgentStatusFile, WritesTheDefaultScansTotalsAsExactBytes) {
    StatusIndex index;
    index.fill();
    // The last two figures differ on purpose: the file must report 250000 as free, not 300000.
    const VolumeCapacity volume{"disk", 1000000, 250000, 300000};
    const auto status =
        AgentStatusFile::build(index.store, volume, 5000000000, "1.2/beta", at(1760000000, 999));
    // The test itself creates neither .velmora nor run. Writing the file has to make both, and the
    // modes checked below are those it gives them.
    const fs::path url = index.home.path() / ".velmora" / "run" / "status.json";
    AgentStatusFile::write(status, url);

    // The keys are in sorted order and the slash in the version is escaped. Claude Code is 100 +
    // 200 + 300 = 600. Codex with -50 and LM Studio with 0 get no entry, and VSCode is not listed
    // at all. The 999 milliseconds of the writing time are dropped.
    EXPECT_EQ(
        readFile(url),
        "{\"agentLeftovers\":{\"Claude Code\":600},\"appVersion\":\"1.2\\/beta\",\"capacityBytes\":1000000,"
        "\"freeBytes\":250000,\"freeFloorBytes\":5000000000,\"modelCaches\":{\"Hugging Face\":1234,"
        "\"Ollama\":7000},\"scanAt\":1700000100,\"schemaVersion\":22,\"version\":1,\"writtenAt\":"
        "1760000000}");
    EXPECT_EQ(statusFileMode(url), 0600u);
    EXPECT_EQ(statusFileMode(url.parent_path()), 0700u);
    EXPECT_EQ(statusFileMode(url.parent_path().parent_path()), 0700u);
    // The finished file must be the sole entry, so a temporary file used for writing may not stay
    // behind.
    EXPECT_EQ(entries(url.parent_path()), std::set<std::string>{"status.json"});
    EXPECT_EQ(AgentStatus::decode(readFile(url)), status);
}

TEST(AgentStatusFile, AnEmptyIndexGivesNoScanTimeAndEmptyTotals) {
    StatusIndex index;
    // With no volume and no completed scan, the capacity, free space and scan time keys are left
    // out rather than written as null or 0. The negative floor of -5 becomes 0.
    const auto status = AgentStatusFile::build(index.store, std::nullopt, -5, "dev", at(1760000000));
    EXPECT_EQ(status.encoded(),
              "{\"agentLeftovers\":{},\"appVersion\":\"dev\",\"freeFloorBytes\":0,\"modelCaches\":{},"
              "\"schemaVersion\":22,\"version\":1,\"writtenAt\":1760000000}");
    EXPECT_EQ(AgentStatus::decode(status.encoded()), status);
}

TEST(AgentStatusFile, TotalsCountOnlyTheListedDetectors) {
    auto row = [](const std::string& detector, std::int64_t bytes) {
        DevCacheRecord record;
        record.detectorName = detector;
        record.sizeBytes = bytes;
        return record;
    };
    // Names are matched by case, so "claudecode" adds nothing to the 5 of "ClaudeCode". The -9
    // does not lower Gemini CLI's total, which stays 3 and not -6. A tool whose total is 0, such
    // as Cursor, gets no entry, and VSCode belongs to neither list.
    const std::vector<DevCacheRecord> rows{row("ClaudeCode", 5), row("claudecode", 7), row("GeminiCLI", 3),
                                           row("GeminiCLI", -9), row("Cursor", 0),     row("LMStudio", 4),
                                           row("VSCode", 100)};
    EXPECT_EQ(AgentStatusFile::totals(rows, AgentStatusFile::agentTools()),
              (std::map<std::string, std::int64_t>{{"Claude Code", 5}, {"Gemini CLI", 3}}));
    EXPECT_EQ(AgentStatusFile::totals(rows, AgentStatusFile::modelTools()),
              (std::map<std::string, std::int64_t>{{"LM Studio", 4}}));
}

TEST(AgentStatus, DecodingNeedsEveryRequiredKey) {
    // This text has none of the optional capacity, free space and scan time keys, and its schema
    // version is not the one that build writes (17 against 22). It must still decode.
    const std::string full =
        "{\"agentLeftovers\":{},\"appVersion\":\"dev\",\"freeFloorBytes\":0,\"modelCaches\":{},"
        "\"schemaVersion\":17,\"version\":1,\"writtenAt\":5}";
    EXPECT_EQ(AgentStatus::decode(full).writtenAt, 5);
    for (const std::string key : {"agentLeftovers", "appVersion", "freeFloorBytes", "modelCaches",
                                  "schemaVersion", "version", "writtenAt"}) {
        std::string text = full;
        const auto start = text.find("\"" + key + "\"");
        const auto end = text.find_first_of(",}", text.find(':', start) + (key.ends_with("s") ? 2 : 1));
        text.erase(start, end - start + (text[end] == ',' ? 1 : 0));
        if (text.back() != '}') text += '}';
        EXPECT_THROW(AgentStatus::decode(text), AgentStatus::DecodeError) << text;
    }
    // Valid JSON of the wrong shape is reported with the same exception type, whether it is an
    // array or an object with a text version and no other keys.
    EXPECT_THROW(AgentStatus::decode("[1]"), AgentStatus::DecodeError);
    EXPECT_THROW(AgentStatus::decode("{\"version\":\"1\"}"), AgentStatus::DecodeError);
}

TEST(AgentStatusFile, RefreshReadsTheHomeFoldersVolume) {
    StatusIndex index;
    index.fill();
    const fs::path url = index.home.path() / "status.json";
    RecordingLog* log = nullptr;
    auto shared = std::make_shared<RecordingLog>();
    log = shared.get();
    const Logger logger("test", "agents", shared);
    // Free space moves while other programs write: a reading counts when it
    // lies between the system's figures just before and just after it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        struct statvfs before {
        }, after{};
        // The two readings must enclose the refresh closely: work added between them would widen
        // the range that is accepted below.
        ASSERT_EQ(statvfs(index.home.path().c_str(), &before), 0);
        AgentStatusFile::refresh(index.store, 1000, "dev", url, at(1760000000), logger);
        ASSERT_EQ(statvfs(index.home.path().c_str(), &after), 0);
        const auto status = AgentStatus::decode(readFile(url));
        // The total size does not move with other programs' writes, so it is checked exactly in
        // each attempt, unlike the free space.
        EXPECT_EQ(status.capacityBytes, static_cast<std::int64_t>(before.f_blocks * before.f_frsize));
        EXPECT_EQ(status.freeFloorBytes, 1000);
        EXPECT_EQ(status.scanAt, 1700000100);
        EXPECT_TRUE(log->lines.empty());
        // Space may shrink or grow during the refresh, so the bounds are sorted: with 100 blocks
        // before and 90 after, a reading of 95 counts. f_bavail is what unprivileged users may use
        // and leaves out blocks reserved for root.
        const auto low =
            static_cast<std::int64_t>(std::min(before.f_bavail, after.f_bavail) * before.f_frsize);
        const auto high =
            static_cast<std::int64_t>(std::max(before.f_bavail, after.f_bavail) * before.f_frsize);
        ASSERT_TRUE(status.freeBytes);
        // A reading outside the range is no failure yet, as space may have moved down and back up
        // in between. The test tries again and fails after 50 misses in a row.
        if (*status.freeBytes < low || *status.freeBytes > high) continue;
        return;
    }
    FAIL() << "the free space read was never the available blocks of the home volume";
}

TEST(AgentStatusFile, AFailedRenameKeepsWhatWasThereAndLeavesNoTemporaryFile) {
    StatusIndex index;
    auto shared = std::make_shared<RecordingLog>();
    const Logger logger("test", "agents", shared);
    const fs::path folder = index.dir / "run";
    writeFile(folder / "status.json" / "inside", "kept");  // a folder where the file should be
    // A file can't be renamed over a folder, even by root, so this failure does not depend on who
    // runs the test. The refresh must not throw but log exactly one line.
    AgentStatusFile::refresh(index.store, 0, "dev", folder / "status.json", at(1760000000), logger);
    ASSERT_EQ(shared->lines.size(), 1u);
    EXPECT_TRUE(shared->lines[0].starts_with("Velmora: could not write status.json: ")) << shared->lines[0];
    // The set would hold a second name if the temporary file had been left after the failed
    // rename.
    EXPECT_EQ(entries(folder), std::set<std::string>{"status.json"});
    EXPECT_EQ(readFile(folder / "status.json" / "inside"), "kept");
}

// The refresh as an unprivileged user sees it: run by the test below as a
// child process only (the build registers no ChildProcessOnly test).
TEST(ChildProcessOnly, AgentStatusRefreshIntoTheFolder) {
    const char* folder = std::getenv(kChildFolderVariable);
    ASSERT_NE(folder, nullptr) << "runs only as the child of the unwritable-folder test";
    // The child keeps its index in a temporary folder of its own, since it may not write in the
    // one it was handed.
    TempDir dir;
    IndexStore store(dir / "index.sqlite");
    auto shared = std::make_shared<RecordingLog>();
    AgentStatusFile::refresh(store, 0, "dev", fs::path(folder) / "status.json", at(1760000000),
                             Logger("test", "agents", shared));
    for (const auto& line : shared->lines) {
        // Writing straight to descriptor 1 bypasses the buffers of the C and C++ streams. The
        // newline marks where the parent cuts the message off. The "!" is there because some
        // compilers still warn about an unused result after a plain cast to void.
        const std::string out = kChildMarker + line + "\n";
        (void)!::write(1, out.data(), out.size());
    }
}

TEST(AgentStatusFile, AFolderItCannotWriteKeepsTheOldFile) {
    TempDir root;
    const fs::path folder = root / "run";
    // The old file must be in place before the folder's mode is changed, because after that it
    // could not be created.
    writeFile(folder / "status.json", "old");
    std::string logged;
    if (test::runningAsRoot()) {
        // Root writes everywhere: refresh as the unprivileged "nobody" user,
        // who may enter the folder but not write in it.
        fs::permissions(root.path(), fs::perms(0755));
        fs::permissions(folder, fs::perms(0755));
        // The link leads to the running test program, so the child is this same binary, narrowed
        // by the filter to one test.
        const std::string self = fs::read_symlink("/proc/self/exe").string();
        // Changing the user alone would not be enough: the group is changed and the supplementary
        // groups are cleared as well, since a group could still grant access. The folder travels
        // in the environment variable that the child test reads.
        const auto result =
            test::runProgram("setpriv",
                             {"--reuid=65534", "--regid=65534", "--clear-groups", self,
                              "--gtest_filter=ChildProcessOnly.AgentStatusRefreshIntoTheFolder"},
                             {std::string(kChildFolderVariable) + "=" + folder.string(),
                              "ASAN_OPTIONS=detect_leaks=0", "HOME=/nonexistent"});
        ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
        // Exit status 0 does not prove that anything was logged, since the child makes no check on
        // its log. Finding the marker does.
        const auto marker = result.out.find(kChildMarker);
        ASSERT_NE(marker, std::string::npos) << result.out << result.err;
        // Takes the text after the marker up to the end of its line, which leaves the same bare
        // message that the other branch reads from its log.
        logged = result.out.substr(marker + std::string(kChildMarker).size());
        logged = logged.substr(0, logged.find('\n'));
    } else {
        // Creating or renaming an entry needs write permission on the folder, not on the file, so
        // removing it here is enough to stop the replacement.
        fs::permissions(folder, fs::perms(0555));
        TempDir dir;
        // The index lives in a different, writable folder, so the status file is the one thing
        // that can't be written.
        IndexStore store(dir / "index.sqlite");
        auto shared = std::make_shared<RecordingLog>();
        AgentStatusFile::refresh(store, 0, "dev", folder / "status.json", at(1760000000),
                                 Logger("test", "agents", shared));
        // The mode is restored before the ASSERT, which may leave the test early: the entries of a
        // folder without write permission could not be deleted during cleanup.
        fs::permissions(folder, fs::perms(0755));
        ASSERT_EQ(shared->lines.size(), 1u);
        logged = shared->lines[0];
    }
    // Both branches meet here with the logged message, so the same checks hold whether the refresh
    // ran in this process or in the child. The reason must be the system's text for a permission
    // error, which rules out a write that failed for some other cause.
    EXPECT_TRUE(logged.starts_with("Velmora: could not write status.json: ")) << logged;
    EXPECT_NE(logged.find("Permission denied"), std::string::npos) << logged;
    EXPECT_EQ(readFile(folder / "status.json"), "old");
    EXPECT_EQ(entries(folder), std::set<std::string>{"status.json"});
}

}  // namespace
}  // namespace velmora
