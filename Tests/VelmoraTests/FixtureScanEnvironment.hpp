// The application state's surroundings for tests that scan a fixture home for
// real: fixed mounted volumes, a recording disk watch, and the workflow with
// the fixture's classification and no cache detectors.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QTest>
#include <QThreadPool>

#include "AppFakes.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanFixture.hpp"
#include "State/VelmoraAppState.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora::test {

inline AppStateEnvironment fixtureScanEnvironment(const TempDefaults& files, const std::string& home,
                                                  QThreadPool* pool) {
    AppStateEnvironment environment{files.defaults(), home, pool, {}};
    environment.volumes = std::make_shared<FixedMountedVolumes>();
    environment.makeWatch = &RecordingDiskWatch::make;
    environment.makeWorkflow = [](IndexStore& index) {
        return std::make_unique<ScanWorkflowController>(
            index, nullptr, ScanWalker::bulk, VelmoraAppState::scanIncrementalOptions(),
            [](const std::string&) { return DevCacheDetectorList{}; }, ScanSkipList{},
            std::make_shared<FixedMountedVolumes>(), fixtureClassification());
    };
    return environment;
}

// A fixture HOME (`fill` writes it), a real index in a folder of its own, and
// the state over them, made in those surroundings as `adjust` changes them.
struct FixtureScanWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;

    explicit FixtureScanWorld(const std::function<void(const std::filesystem::path&)>& fill = writeFixtureHome,
                              const std::function<void(AppStateEnvironment&)>& adjust = {}) {
        fill(home.path());
        store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
        AppStateEnvironment environment = fixtureScanEnvironment(files, home.path().string(), &pool);
        if (adjust) adjust(environment);
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
    }
    ~FixtureScanWorld() { state.reset(); }

    FixtureScanWorld(const FixtureScanWorld&) = delete;
    FixtureScanWorld& operator=(const FixtureScanWorld&) = delete;

    bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 120000); }
};

}  // namespace velmora::test
