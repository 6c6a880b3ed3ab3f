// The six-slice age profile and its sums.
#include "Query/AgeProfile.hpp"

namespace velmora {

AgeProfile::AgeProfile(FileDateField field, const std::vector<AgeSlice>& slices) : field_(field) {
    slices_.reserve(AgeBuckets::allCases.size());
    for (const auto bucket : AgeBuckets::allCases) {
        // A bucket with no given slice keeps this zero entry, so the profile still has one slice
        // for it.
        AgeSlice chosen{bucket, 0, 0};
        for (const auto& slice : slices) {
            if (slice.bucket == bucket) {
                chosen = slice;
                // The first match wins and nothing is added up: two slices of 5 and 9 bytes for
                // one bucket leave 5.
                break;
            }
        }
        slices_.push_back(chosen);
    }
}

std::int64_t AgeProfile::totalBytes() const {
    std::int64_t total = 0;
    for (const auto& slice : slices_) total += slice.bytes;
    return total;
}

// With 100 bytes in all and 30 of them undated, this gives 70.
std::int64_t AgeProfile::datedBytes() const { return totalBytes() - bytes(AgeBucket::undated); }

std::int64_t AgeProfile::bytes(AgeBucket bucket) const {
    for (const auto& slice : slices_) {
        if (slice.bucket == bucket) return slice.bytes;
    }
    return 0;
}

}  // namespace velmora
