// The application's disk-watch service. Until the watch's sampling lands it
// only binds itself to the application state once and keeps the counts of the
// scans that agents run in the application over the bridge.
#pragma once

#include <memory>
#include <set>
#include <string>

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

private:
    std::shared_ptr<IndexStore> store_;
    VelmoraAppState* state_ = nullptr;
};

}  // namespace velmora
