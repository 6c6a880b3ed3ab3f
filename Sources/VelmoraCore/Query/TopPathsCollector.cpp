/*
 * Keeps the kept rows unsorted in fixed slots, with one heap entry per row to find the smallest;
 * sorting happens only on a copy.
 */
#include "Query/TopPathsCollector.hpp"

#include <algorithm>

namespace velmora {

TopPathsCollector::TopPathsCollector(std::int64_t limit) : limit_(std::max<std::int64_t>(limit, 0)) {}

bool TopPathsCollector::accepts(std::int64_t allocSize) const {
    if (limit_ == 0) return false;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) return true;
    // The heap is not empty here, since `limit_` rows are kept. With limit 2 and sizes 5, 3, 3, 4,
    // the second 3 is refused and 4 takes slot 1.
    return allocSize > smallest_.top().first;
}

void TopPathsCollector::offer(CategoryPathRow row) {
    if (!accepts(row.allocSize)) return;
    std::size_t slot = rows_.size();
    if (static_cast<std::int64_t>(slot) < limit_) {
        rows_.push_back(std::move(row));
    } else {
        slot = smallest_.top().second;
        smallest_.pop();
        rows_[slot] = std::move(row);
    }
    smallest_.emplace(rows_[slot].allocSize, slot);
}

std::vector<CategoryPathRow> TopPathsCollector::sorted() const {
    auto result = rows_;
    std::stable_sort(result.begin(), result.end(), [](const CategoryPathRow& a, const CategoryPathRow& b) {
        if (a.allocSize != b.allocSize) return a.allocSize > b.allocSize;
        return a.path < b.path;
    });
    return result;
}

}  // namespace velmora
