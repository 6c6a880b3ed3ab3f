// A scanned home folder for the reclaim runner tests: a Trash inside the
// fixture (HOME and XDG_DATA_HOME point into it), an index with one complete
// scan and its developer-cache rows, and the command dispatch the runner
// executes through: real Trash moves, a fake tool and a fake docker.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Action/ReclaimRunner.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Platform/SystemLog.hpp"
#include "ScanEngine/Incremental/ScanRequest.hpp"
#include "TestSupport.hpp"
#include "Trash/SystemTrashClient.hpp"

namespace velmora::test {

class RecordingLog : public SystemLog {
public:
    std::vector<std::string> lines;
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
};

// Allocated bytes of the files at and below a path (folders count nothing,
// as in scan records), links not followed.
std::int64_t allocatedBytes(const std::filesystem::path& path);

}  // namespace velmora::test

namespace velmora {
void PrintTo(const ReclaimItemOutcome::Status& status, std::ostream* os);
}  // namespace velmora

namespace velmora::test {

struct RunnerFixture {
    static constexpr const char* scanId = "scan-1";

    TempDir root;
    std::filesystem::path home = root / "home";
    ScopedEnv homeEnv{"HOME", home.string()};
    ScopedEnv dataEnv{"XDG_DATA_HOME", (home / ".local/share").string()};
    std::filesystem::path work = home / "work";
    std::filesystem::path trash = home / ".local/share/Trash";
    std::unique_ptr<IndexStore> store;
    std::shared_ptr<SQLiteUndoLogStore> undoLog;
    std::shared_ptr<SystemTrashClient> trashClient = std::make_shared<SystemTrashClient>();
    std::shared_ptr<CleanCommandExecutor> commands;
    std::shared_ptr<RecordingLog> sink = std::make_shared<RecordingLog>();
    Logger log{"test", "core.scan", sink};
    // Commands the fake tools were asked to run: "executable args..." at the item's URL.
    std::vector<std::string> toolCalls;
    // Tools that fail: executable -> the error they throw.
    std::map<std::string, std::function<void()>> failingTools;

    // Writes work/{cache, big.log, gone.tmp, keep, tool/{a,b}} and what
    // `moreFiles` writes into work, scans it with dev-cache rows for the
    // tool folder ("FakeTool", a shell command that removes tool/a) and
    // Docker's images ("docker://images").
    explicit RunnerFixture(const std::function<void(const std::filesystem::path& work)>& moreFiles = {});

    // A scan of work as it is now, under the id.
    void scan(const std::string& id, ScanRequest request = ScanRequest::fullRescan);

    // The clean-command dispatch: Trash moves through the executor, "fake-tool"
    // removes <item>/a, "docker" succeeds.
    ActionEngine::Executor dispatch();
    std::unique_ptr<ReclaimRunner> runner(ReclaimRunner::Options options = {});

    std::string url(const std::string& relative) const;
    ReclaimPlanItem pathItem(const std::string& relative, std::int64_t size = 100) const;
    // The indexed bytes at or below the path; nothing without rows there.
    std::optional<std::int64_t> indexedSize(const std::filesystem::path& path) const;
    std::vector<std::string> devCachePaths() const;
    // Nothing was moved to the fixture's Trash.
    bool trashIsEmpty() const;
};

}  // namespace velmora::test
