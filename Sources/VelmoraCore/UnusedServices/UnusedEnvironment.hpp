// The outside world of unused detection and of the worktree re-checks, behind
// small services, so the same checks run against the system or against fakes.
// Every service accepts calls from several threads at once.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/OpenFileReading.hpp"
#include "Platform/ScreenTimeReading.hpp"
#include "Platform/SpotlightReading.hpp"
#include "Platform/UnusedClock.hpp"
#include "Platform/UnusedFileSystem.hpp"
#include "Platform/UnusedProcessRunning.hpp"
#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

struct UnusedEnvironment {
    std::shared_ptr<const UnusedProcessRunning> process;
    std::shared_ptr<const SpotlightReading> spotlight;
    std::shared_ptr<const UnusedFileSystem> fileSystem;
    std::shared_ptr<const UnusedClock> clock;
    std::shared_ptr<const ScreenTimeReading> screenTime;  // null: not to be read
    std::string homeDirectory;
    UnusedThresholds thresholds;
    std::vector<RunningApp> runningApps;  // taken when the environment was built
    std::shared_ptr<const OpenFileReading> openFiles;

    std::set<std::string> runningBundleIds() const;
    std::set<std::string> runningBundlePaths() const;

    // The live services. This system keeps no desktop search index, no usage
    // history and no application bundles, so those services answer empty: the
    // search reader knows no path (state unknown), no usage-history reader is
    // made whatever `readsKnowledgeC` says, and no application is running.
    static UnusedEnvironment system(const UnusedThresholds& thresholds);
};

}  // namespace velmora
