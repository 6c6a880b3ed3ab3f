// What one bounded measurement of a folder tree counted: allocated bytes and
// entries, whether the deadline cut it short, and whether the root was there.
#pragma once

#include <cstdint>

namespace velmora {

struct BoundedSizeResult {
    std::int64_t bytes = 0;
    std::int64_t items = 0;
    // The deadline passed first: bytes and items are lower bounds.
    bool truncated = false;
    // The root's attributes could be read.
    bool exists = false;

    friend bool operator==(const BoundedSizeResult&, const BoundedSizeResult&) = default;
};

}  // namespace velmora
