// Docker's disk use by part, as `docker system df` reports it.
#pragma once

#include <cstdint>
#include <optional>

#include "Docker/DockerPruneKind.hpp"

namespace velmora {

// Counts and bytes for one part of Docker's disk use, with 0 in each field until it is filled in.
struct DockerUsageEntry {
    int64_t totalCount = 0;
    int64_t active = 0;
    int64_t sizeBytes = 0;
    int64_t reclaimableBytes = 0;  // never negative

    bool operator==(const DockerUsageEntry&) const = default;
};

struct DockerUsage {
    std::optional<DockerUsageEntry> images;
    std::optional<DockerUsageEntry> containers;
    std::optional<DockerUsageEntry> volumes;
    std::optional<DockerUsageEntry> buildCache;

    // An entry whose numbers are all 0 still counts as present, so this is true only while all
    // four are absent.
    bool isEmpty() const { return !images && !containers && !volumes && !buildCache; }
    const std::optional<DockerUsageEntry>& entry(DockerPruneKind kind) const;
    int64_t reclaimableBytes() const;

    // An absent entry and an entry of zeros compare unequal.
    bool operator==(const DockerUsage&) const = default;
};

}  // namespace velmora
