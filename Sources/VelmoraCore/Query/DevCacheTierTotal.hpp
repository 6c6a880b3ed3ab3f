// One safety tier's share of a scan's developer caches: the tier text as
// stored, its rows and their bytes. Identity: safety.
#pragma once

#include <cstdint>
#include <string>

namespace velmora {

struct DevCacheTierTotal {
    std::string safety;
    std::int64_t count = 0;
    std::int64_t bytes = 0;

    const std::string& id() const { return safety; }
    bool operator==(const DevCacheTierTotal&) const = default;
};

}  // namespace velmora
