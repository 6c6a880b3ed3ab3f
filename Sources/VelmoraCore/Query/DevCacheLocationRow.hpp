// One developer-cache location of a scan. Identity: path.
#pragma once

#include <cstdint>
#include <string>

#include "Model/ReclaimSafety.hpp"

namespace velmora {

struct DevCacheLocationRow {
    std::string detector;
    std::string path;
    std::int64_t bytes = 0;
    ReclaimSafety safety = ReclaimSafety::confirm;

    const std::string& id() const { return path; }
    bool operator==(const DevCacheLocationRow&) const = default;
};

}  // namespace velmora
