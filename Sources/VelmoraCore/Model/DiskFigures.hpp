// Used, free and total space of one volume, by the one rule every view
// follows: df's. Total is every block (f_blocks); used is total less the free
// blocks (f_bfree), so the blocks reserved for the administrator are not used;
// free is what a user can still write (f_bavail). The reserve is neither used
// nor free, and the bar's length is the used share of the total.
#pragma once

#include <cstdint>
#include <optional>

namespace velmora {

struct DiskFigures {
    std::int64_t totalBytes = 0;
    std::int64_t usedBytes = 0;
    std::int64_t freeBytes = 0;
    std::int64_t reservedBytes = 0;  // total less used and free; never negative
    double usedFraction = 0;         // used / total, within 0...1; 0 for an empty total

    bool operator==(const DiskFigures&) const = default;

    // `used` is df's used figure when the reader knows it, else total less
    // available is taken. Every figure is kept within 0...total, and free
    // within what used leaves.
    static DiskFigures make(std::int64_t total, std::int64_t available, std::optional<std::int64_t> used);
};

}  // namespace velmora
