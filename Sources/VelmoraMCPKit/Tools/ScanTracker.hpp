// The in-memory record of the scans one MCP server started: at most one runs
// at a time; the latest phase of the running scan; the outcome of every scan
// for as long as the process lives; and the stop of the running scan. Every
// operation runs alone under the tracker's lock; stopRunning waits for the
// scan without holding it, so the scan can report its own end meanwhile.
// Nothing here touches the index.
#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "Tools/ScanTask.hpp"
#include "Tools/TrackedScan.hpp"

namespace velmora {

class ScanTracker {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    explicit ScanTracker(Clock now = std::chrono::system_clock::now) : now_(std::move(now)) {}

    // Accepts the scan and returns nothing, or, while another scan runs,
    // changes nothing and returns that scan's id.
    std::optional<std::string> begin(const std::string& scanId, const std::vector<std::string>& roots);

    // Records the task that runs the scan, unless the scan no longer runs.
    void attach(std::shared_ptr<ScanTask> task, const std::string& scanId);

    // Cancels the running scan and waits for its task up to `timeout`;
    // returns the id that was running when called, or nothing. Without an
    // attached task it returns the id at once and cancels nothing. The
    // scan's own end (fail or finish) clears the running id, not this.
    std::optional<std::string> stopRunning(std::chrono::nanoseconds timeout);

    // Keeps the event's phase and detail while the scan runs; ignored after
    // its end and for scans this tracker does not hold.
    void progress(const std::string& scanId, const ScanWorkflowProgress& event);

    void finish(const std::string& scanId, const ScanWorkflowResult& result);
    void fail(const std::string& scanId, const std::string& message);

    std::optional<TrackedScan> scan(const std::string& scanId) const;
    std::optional<std::string> currentRunningId() const;
    std::optional<std::string> mostRecentId() const;

private:
    void end(const std::string& scanId, ScanState state);

    Clock now_;
    mutable std::mutex lock_;
    std::map<std::string, TrackedScan> scans_;
    std::optional<std::string> runningId_;
    std::shared_ptr<ScanTask> runningTask_;
    std::optional<std::string> lastStartedId_;
};

}  // namespace velmora
