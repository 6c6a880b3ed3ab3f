// The application's disk-watch service. Until the watch's sampling lands it
// only binds itself to the application state once, keeps the counts of the
// scans that agents run in the application over the bridge, and records what
// the state tells it (scan ends, index changes, status-file rewrites).
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velmora {

class IndexStore;
class VelmoraAppState;

class DiskWatchController {
public:
    explicit DiskWatchController(std::shared_ptr<IndexStore> store) : store_(std::move(store)) {}

    // Once per controller; later calls do nothing.
    void start(VelmoraAppState& state);
    bool started() const { return state_ != nullptr; }

    // Start calls of bridged scans not answered yet, scans answered as
    // running, and scans that ended before their answer.
    int bridgedScanStarts = 0;
    std::set<std::string> bridgedScans;
    std::set<std::string> endedBridgedScans;
    // A scan an agent ran in the application ended: it leaves the running
    // scans, or, while a start is unanswered, is kept as ended before its
    // answer; the after-scan work is recorded as for the application's scans.
    void bridgedScanEnded(const std::string& scanId);

    // A scan of the application ended: with its id when it finished, without when it failed.
    struct ScanEnded {
        std::optional<std::string> scanId;
        bool onDrive = false;
        bool operator==(const ScanEnded&) const = default;
    };
    void scanEnded(std::optional<std::string> scanId, bool onDrive) { endedScans.push_back({std::move(scanId), onDrive}); }
    // A reclaim changed the index: the size rules measure again.
    void rulesIndexChanged() { ++rulesIndexChanges; }
    // The agent status file is to be rewritten after the delay.
    void writeAgentStatus(std::chrono::seconds after) { agentStatusWrites.push_back(after); }

    std::vector<ScanEnded> endedScans;
    int rulesIndexChanges = 0;
    std::vector<std::chrono::seconds> agentStatusWrites;

private:
    std::shared_ptr<IndexStore> store_;
    VelmoraAppState* state_ = nullptr;
};

}  // namespace velmora
