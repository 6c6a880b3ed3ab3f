// The limits of one project scan.
#pragma once

#include <cstdint>

namespace velmora {

struct ProjectLimits {
    std::int64_t repoLimit = 2'000;
    std::int64_t walkLimit = 2'000'000;
    std::int64_t minFolderBytes = 1'000'000;
    std::int64_t idleDays = 90;
    std::int64_t concurrency = 4;

    // From the unused thresholds, with the smallest listed folder and the
    // number of projects handled at once as constants of their own.
    static const ProjectLimits& standard();

    bool operator==(const ProjectLimits&) const = default;
};

}  // namespace velmora
