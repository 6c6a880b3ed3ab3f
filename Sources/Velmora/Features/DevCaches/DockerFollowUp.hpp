// The following of Docker's disk image after a cleanup that pruned Docker:
// its on-disk bytes before the run, the latest measured since, when the
// following began and whether it still measures.
#pragma once

#include <cstdint>

#include "Model/Date.hpp"

namespace velmora {

struct DockerFollowUp {
    std::int64_t baseline = 0;
    std::int64_t current = 0;
    Date startedAt{};
    bool measuring = false;
    bool operator==(const DockerFollowUp&) const = default;
};

}  // namespace velmora
