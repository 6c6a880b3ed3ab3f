// What the application state tells the disk watch, and the one thing it asks
// of it. The watch service lives above the state (Services/Watch) and
// implements this; the application hands the state its maker at start-up, so
// the state never includes the service. Main thread only.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

struct ScanWorkflowResult;

class DiskWatchController;
class VelmoraAppState;

class DiskWatching {
public:
    virtual ~DiskWatching() = default;

    // Once per watch; later calls do nothing.
    virtual void start(VelmoraAppState& state) = 0;
    virtual bool started() const = 0;

    // A scan of the application ended: with its id when it finished, without when it failed.
    virtual void scanEnded(std::optional<std::string> scanId, bool onDrive) = 0;
    // A reclaim changed the index: the size rules measure again.
    virtual void rulesIndexChanged() = 0;
    // The agent status file is to be rewritten after the delay.
    virtual void writeAgentStatus(std::chrono::seconds after) = 0;

    // The scans that agents run in the application over the bridge: a start
    // call began, its answer came back (with the scan's id when it started),
    // the scan ended.
    virtual void bridgedScanStarting() = 0;
    virtual void bridgedScanStartAnswered(const std::optional<std::string>& scanId) = 0;
    virtual void bridgedScanEnded(const std::string& scanId) = 0;
    // Whether an agent's scan with this id is answered as running and has not ended.
    virtual bool runsBridgedScan(const std::string& scanId) const = 0;

    // One of the state's own scans completed (told right after scanEnded).
    virtual void scanFinished(const ScanWorkflowResult& result) = 0;

    // The application quits: the volume's file-system event cursor is stored.
    virtual void saveCursor() = 0;

    // The watch service itself, for the pages that show and change its
    // settings; none for a watch that records nothing.
    virtual DiskWatchController* controller() { return nullptr; }

    // A watch that records nothing, for a state made without the service.
    static std::unique_ptr<DiskWatching> idle();
};

}  // namespace velmora
