// The application's disk-watch service. Until the watch's sampling lands it
// only binds itself to the application state once, keeps the counts of the
// scans that agents run in the application over the bridge, and keeps the
// newest of what the state tells it (scan ends, index changes, status-file
// rewrites) with their counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "State/DiskWatching.hpp"

namespace velmora {

class IndexStore;

class DiskWatchController final : public DiskWatching {
public:
    explicit DiskWatchController(std::shared_ptr<IndexStore> store) : store_(std::move(store)) {}

    // The maker the application hands its state.
    static std::unique_ptr<DiskWatching> make(std::shared_ptr<IndexStore> store);
    // The number of local file-system snapshots of the start-up volume. Linux
    // keeps none that the system lists: always none, and no process starts.
    static std::optional<int> localSnapshotCount() { return std::nullopt; }

    void start(VelmoraAppState& state) override;
    bool started() const override { return state_ != nullptr; }

    // Start calls of bridged scans not answered yet, scans answered as
    // running, and scans that ended before their answer.
    int bridgedScanStarts = 0;
    std::set<std::string> bridgedScans;
    std::set<std::string> endedBridgedScans;
    void bridgedScanStarting() override;
    // One answer fewer is pending; a scan that ended before its answer came
    // back is done, not running.
    void bridgedScanStartAnswered(const std::optional<std::string>& scanId) override;
    // A scan an agent ran in the application ended: it leaves the running
    // scans, or, while a start is unanswered, is kept as ended before its
    // answer; the after-scan work is recorded as for the application's scans.
    void bridgedScanEnded(const std::string& scanId) override;
    bool runsBridgedScan(const std::string& scanId) const override { return bridgedScans.contains(scanId); }

    struct ScanEnded {
        std::optional<std::string> scanId;
        bool onDrive = false;
        bool operator==(const ScanEnded&) const = default;
    };
    void scanEnded(std::optional<std::string> scanId, bool onDrive) override {
        lastEndedScan = ScanEnded{std::move(scanId), onDrive};
        ++endedScanCount;
    }
    void rulesIndexChanged() override { ++rulesIndexChanges; }
    void writeAgentStatus(std::chrono::seconds after) override {
        lastAgentStatusDelay = after;
        ++agentStatusWrites;
    }

    // What the state told, as far as anyone reads it: the newest of each and
    // how many there were, never a list (the application runs for weeks).
    std::optional<ScanEnded> lastEndedScan;
    std::int64_t endedScanCount = 0;
    std::int64_t rulesIndexChanges = 0;
    std::optional<std::chrono::seconds> lastAgentStatusDelay;
    std::int64_t agentStatusWrites = 0;

private:
    std::shared_ptr<IndexStore> store_;
    VelmoraAppState* state_ = nullptr;
};

}  // namespace velmora
