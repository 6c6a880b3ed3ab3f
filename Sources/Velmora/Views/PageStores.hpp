// The per-scan caches and page models the application state owns, at their
// least until their pages land: the storage-map and time-range caches (a new
// object drops every cached result), the application launch recorder, the
// Docker panel model and the drive monitor.
#pragma once

#include <memory>
#include <string>

namespace velmora {

class IndexStore;
class VelmoraAppState;

// Folder trees and root paths of the Storage Map, per scan.
class StorageMapStore {};

// Time-range query results: added-date flags, extents, timelines and diffs.
class TimeRangeStore {};

// Records application launches into the index; start() once, later calls do nothing.
class AppLaunchRecorder {
public:
    explicit AppLaunchRecorder(std::shared_ptr<IndexStore> store) : store_(std::move(store)) {}
    void start() { started_ = true; }
    bool started() const { return started_; }

private:
    std::shared_ptr<IndexStore> store_;
    bool started_ = false;
};

// The Docker panel's model for one home folder.
class DockerPanelModel {
public:
    explicit DockerPanelModel(std::string home) : home_(std::move(home)) {}
    const std::string& home() const { return home_; }

private:
    std::string home_;
};

// The observer of mounted and unmounted volumes for one application state.
class DriveMonitor {
public:
    explicit DriveMonitor(VelmoraAppState& state) : state_(state) {}

private:
    [[maybe_unused]] VelmoraAppState& state_;
};

}  // namespace velmora
