// The System Data of a scan read in one pass: its largest paths and its
// split into buckets.
#pragma once

#include <vector>

#include "Query/CategoryPathRow.hpp"
#include "Query/SystemDataBucketRow.hpp"

namespace velmora {

struct SystemDataDetails {
    std::vector<CategoryPathRow> paths;
    std::vector<SystemDataBucketRow> buckets;

    bool operator==(const SystemDataDetails&) const = default;
};

}  // namespace velmora
