// The developer-cache location that holds a path.
#pragma once

#include <string>

#include "Model/ReclaimSafety.hpp"

namespace velmora {

struct DevCacheMatch {
    std::string detector;   // name of the detector of that location
    std::string cachePath;  // the location: the path itself or a folder above it
    ReclaimSafety safety = ReclaimSafety::confirm;

    bool operator==(const DevCacheMatch&) const = default;
};

}  // namespace velmora
