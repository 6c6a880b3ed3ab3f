// The total of one System Data bucket of a scan.
#pragma once

#include <cstdint>

#include "Classification/SystemDataBucket.hpp"

namespace velmora {

struct SystemDataBucketRow {
    SystemDataBucket bucket = SystemDataBucket::otherSystem;
    std::int64_t totalAllocSize = 0;
    std::int64_t fileCount = 0;  // records, files and folders alike

    bool operator==(const SystemDataBucketRow&) const = default;
};

}  // namespace velmora
