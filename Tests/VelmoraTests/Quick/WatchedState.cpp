/*
 * Assembles an application state whose files lie in the given folder and whose background work
 * runs on a pool of its own, so that it can be waited for at the end.
 */
#include "WatchedState.hpp"

#include <chrono>

#include "IndexStore/IndexStore.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

WatchedState::WatchedState(const std::filesystem::path& folder, Date now)
    : store_(std::make_shared<IndexStore>(folder / "index.sqlite")) {
    AppStateEnvironment environment{UserDefaults(folder / "defaults.json"), (folder / "home").string(), &pool_, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    environment.makeWatch = &DiskWatchController::make;
    environment.watchServices.statusURL = folder / "run" / "status.json";
    environment.watchServices.log = [](const std::string&) {};
    environment.watchServices.now = [now] { return now; };
    state_ = std::make_unique<VelmoraAppState>(store_, std::move(environment));
}

WatchedState::~WatchedState() {
    // Work is asked to stop before the pool is waited for, up to 30 seconds each, while the state
    // and store still exist.
    state_->stopWork(std::chrono::seconds(30));
    pool_.waitForDone(30000);
}

}  // namespace velmora::test
