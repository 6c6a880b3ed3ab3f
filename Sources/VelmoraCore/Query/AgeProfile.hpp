// A folder's bytes and files by the age of one date field: always six
// slices, one per bucket in bucket order.
#pragma once

#include <cstdint>
#include <vector>

#include "Model/FileDateField.hpp"
#include "Query/AgeSlice.hpp"

namespace velmora {

class AgeProfile {
public:
    // Takes, per bucket in order, the first given slice of that bucket or an
    // empty one; later slices of a bucket and the given order are ignored.
    AgeProfile(FileDateField field, const std::vector<AgeSlice>& slices);

    FileDateField field() const { return field_; }
    const std::vector<AgeSlice>& slices() const { return slices_; }

    std::int64_t totalBytes() const;
    // The total without the undated slice.
    std::int64_t datedBytes() const;
    bool hasDates() const { return datedBytes() > 0; }
    std::int64_t bytes(AgeBucket bucket) const;

    static AgeProfile empty(FileDateField field) { return AgeProfile(field, {}); }

    bool operator==(const AgeProfile&) const = default;

private:
    FileDateField field_;
    std::vector<AgeSlice> slices_;
};

}  // namespace velmora
