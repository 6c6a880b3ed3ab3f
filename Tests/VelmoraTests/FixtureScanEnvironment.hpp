// The application state's surroundings for tests that scan a fixture home for
// real: fixed mounted volumes, a recording disk watch, and the workflow with
// the fixture's classification and no cache detectors.
#pragma once

#include <memory>
#include <string>

#include "AppFakes.hpp"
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

}  // namespace velmora::test
