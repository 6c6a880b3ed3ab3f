// The bytes and files of one age bucket. Identity: the bucket.
#pragma once

#include <cstdint>

#include "Query/AgeBucket.hpp"

namespace velmora {

struct AgeSlice {
    AgeBucket bucket = AgeBucket::undated;
    std::int64_t bytes = 0;
    std::int64_t fileCount = 0;

    AgeBucket id() const { return bucket; }
    bool operator==(const AgeSlice&) const = default;
};

}  // namespace velmora
