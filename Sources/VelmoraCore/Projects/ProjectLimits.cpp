// The standard project-scan limits.
#include "Projects/ProjectLimits.hpp"

#include "UnusedValues/UnusedThresholds.hpp"

namespace velmora {

// Builds the limits on the first call and hands every caller the same constant object; threads
// that arrive during that first call wait until it is filled.
const ProjectLimits& ProjectLimits::standard() {
    static const ProjectLimits limits = [] {
        const auto& thresholds = UnusedThresholds::standard();
        ProjectLimits value;
        value.repoLimit = thresholds.worktreeRepoLimit;
        value.walkLimit = thresholds.worktreeWalkLimit;
        value.minFolderBytes = 1'000'000;
        value.idleDays = thresholds.repoInactiveDays;
        value.concurrency = 4;
        return value;
    }();
    return limits;
}

}  // namespace velmora
