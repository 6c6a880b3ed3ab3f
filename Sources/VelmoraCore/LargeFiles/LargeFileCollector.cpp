/*
 * Keeps the largest rows in one unsorted vector and remembers where the smallest sits, so an
 * admission test costs one comparison and only a replacement scans the list. Sorting happens on a
 * copy.
 */
#include "LargeFiles/LargeFileCollector.hpp"

#include <algorithm>

namespace velmora {

LargeFileCollector::LargeFileCollector(std::int64_t limit) : limit_(std::max<std::int64_t>(limit, 0)) {}

bool LargeFileCollector::accepts(std::int64_t bytes) const {
    if (limit_ == 0) return false;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) return true;
    return rows_[minIndex_].bytes < bytes;
}

void LargeFileCollector::offer(LargeFileRow row) {
    if (limit_ == 0) return;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) {
        // The strict comparison leaves the index on the first of equal rows: sizes 5, 3, 3 give
        // index 1.
        if (rows_.empty() || row.bytes < rows_[minIndex_].bytes) minIndex_ = rows_.size();
        rows_.push_back(std::move(row));
        return;
    }
    if (rows_[minIndex_].bytes >= row.bytes) return;
    rows_[minIndex_] = std::move(row);
    minIndex_ = 0;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (rows_[i].bytes < rows_[minIndex_].bytes) minIndex_ = i;
    }
}

std::vector<LargeFileRow> LargeFileCollector::sorted() const {
    auto list = rows_;
    std::stable_sort(list.begin(), list.end(), LargeFileRow::largerFirst);
    return list;
}

}  // namespace velmora
