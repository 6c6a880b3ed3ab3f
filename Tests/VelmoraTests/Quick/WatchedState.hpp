// A real application state for the worlds of the disk watch's views: over
// an index in a world's folder, with the disk watch made as the application
// makes it (never started) on a clock that stands still, fixed mounted
// volumes, the agent status file in the folder and no log lines. Every piece
// of its work is stopped before it goes.
#pragma once

#include <filesystem>
#include <memory>

#include <QThreadPool>

#include "Model/Date.hpp"

namespace velmora {
class IndexStore;
class VelmoraAppState;
}  // namespace velmora

namespace velmora::test {

class WatchedState {
public:
    // The folder's "index.sqlite", "defaults.json" and "home".
    WatchedState(const std::filesystem::path& folder, Date now);
    ~WatchedState();
    WatchedState(const WatchedState&) = delete;
    WatchedState& operator=(const WatchedState&) = delete;

    VelmoraAppState& state() const { return *state_; }
    IndexStore& store() const { return *store_; }

private:
    QThreadPool pool_;
    std::shared_ptr<IndexStore> store_;
    std::unique_ptr<VelmoraAppState> state_;
};

}  // namespace velmora::test
