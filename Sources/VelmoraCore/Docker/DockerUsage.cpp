/*
 * Looks up the usage entry of a prune kind and adds up what can be reclaimed across the parts.
 */
#include "Docker/DockerUsage.hpp"

namespace velmora {

const std::optional<DockerUsageEntry>& DockerUsage::entry(DockerPruneKind kind) const {
    switch (kind) {
        case DockerPruneKind::images: return images;
        case DockerPruneKind::containers: return containers;
        case DockerPruneKind::volumes: return volumes;
        case DockerPruneKind::buildCache: break;
    }
    return buildCache;
}

int64_t DockerUsage::reclaimableBytes() const {
    int64_t sum = 0;
    for (const auto* part : {&images, &containers, &volumes, &buildCache}) {
        // A part without an entry adds nothing, so a sum of zero can also mean that no part was
        // reported.
        if (*part) sum += (*part)->reclaimableBytes;
    }
    return sum;
}

}  // namespace velmora
