// The largest single files of a large-file read, bounded: only a strictly
// larger row replaces the smallest kept one, so among equal sizes at the cut
// the row offered first stays.
#pragma once

#include <cstdint>
#include <vector>

#include "LargeFiles/LargeFileRow.hpp"

namespace velmora {

class LargeFileCollector {
public:
    // A limit of 0 or less keeps nothing.
    explicit LargeFileCollector(std::int64_t limit);

    // Whether a row of this size would enter now.
    bool accepts(std::int64_t bytes) const;
    // Adds the row, puts it in the place of the smallest kept row, or ignores it.
    void offer(LargeFileRow row);
    // The kept rows, larger first (stable).
    std::vector<LargeFileRow> sorted() const;

    std::int64_t limit() const { return limit_; }
    const std::vector<LargeFileRow>& rows() const { return rows_; }

private:
    std::int64_t limit_;
    std::vector<LargeFileRow> rows_;  // in arrival order
    std::size_t minIndex_ = 0;        // the first row with the smallest bytes
};

}  // namespace velmora
