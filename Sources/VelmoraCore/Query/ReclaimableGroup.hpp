// The reclaimable things of one source and tier added up. Identity: source
// and tier.
#pragma once

#include <cstdint>
#include <string>

#include "Model/ReclaimSafety.hpp"
#include "Query/ReclaimableSource.hpp"

namespace velmora {

struct ReclaimableGroup {
    ReclaimableSource source = ReclaimableSource::devCache;
    ReclaimSafety tier = ReclaimSafety::confirm;
    std::int64_t bytes = 0;
    std::int64_t count = 0;

    std::string id() const { return std::string(rawValue(source)) + "|" + std::string(rawValue(tier)); }
    bool operator==(const ReclaimableGroup&) const = default;
};

}  // namespace velmora
