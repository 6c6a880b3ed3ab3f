// An application state over a temporary index in a temporary HOME: a defaults
// file of its own, a pool, fixed mounted volumes and a recording disk watch.
// `adjust` changes the environment before the state is made.
#pragma once

#include <functional>
#include <memory>

#include <QThreadPool>

#include "AppFakes.hpp"
#include "IndexStore/IndexStore.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

struct StateWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;

    explicit StateWorld(const std::function<void(AppStateEnvironment&)>& adjust = {}) {
        AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.makeWatch = &RecordingDiskWatch::make;
        if (adjust) adjust(environment);
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }
    ~StateWorld() { pool.waitForDone(); }

    StateWorld(const StateWorld&) = delete;
    StateWorld& operator=(const StateWorld&) = delete;
};

}  // namespace velmora::test
