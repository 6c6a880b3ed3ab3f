/*
 * Fills an unsorted list up to the limit, then lets a new row in only by overwriting the smallest
 * one; order is made on demand, in a copy.
 */
#include "Ask/AskFilterCollector.hpp"

#include <algorithm>

namespace velmora {

void AskFilterCollector::offer(AskFilterRow row) {
    if (limit_ <= 0) return;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) {
        if (rows_.empty() || row.bytes < rows_[smallest_].bytes) smallest_ = rows_.size();
        rows_.push_back(std::move(row));
        return;
    }
    if (row.bytes <= rows_[smallest_].bytes) return;
    rows_[smallest_] = std::move(row);
    // The overwritten row was the smallest, so its successor has to be searched for; this scan
    // runs only when a row gets in.
    smallest_ = 0;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (rows_[i].bytes < rows_[smallest_].bytes) smallest_ = i;
    }
}

std::vector<AskFilterRow> AskFilterCollector::sorted() const {
    auto list = rows_;
    std::sort(list.begin(), list.end(), [](const AskFilterRow& a, const AskFilterRow& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.path < b.path;
    });
    return list;
}

}  // namespace velmora
