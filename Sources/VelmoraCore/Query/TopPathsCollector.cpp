#include "Query/TopPathsCollector.hpp"

#include <algorithm>

namespace velmora {

TopPathsCollector::TopPathsCollector(std::int64_t limit) : limit_(std::max<std::int64_t>(limit, 0)) {}

bool TopPathsCollector::accepts(std::int64_t allocSize) const {
    if (limit_ == 0) return false;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) return true;
    return allocSize > rows_[minIndex_].allocSize;
}

void TopPathsCollector::offer(CategoryPathRow row) {
    if (limit_ == 0) return;
    if (static_cast<std::int64_t>(rows_.size()) < limit_) {
        rows_.push_back(std::move(row));
        if (rows_.size() == 1) {
            minIndex_ = 0;
        } else if (rows_.back().allocSize < rows_[minIndex_].allocSize) {
            minIndex_ = rows_.size() - 1;
        }
        return;
    }
    if (rows_[minIndex_].allocSize >= row.allocSize) return;
    rows_[minIndex_] = std::move(row);
    minIndex_ = 0;
    for (std::size_t i = 1; i < rows_.size(); ++i) {
        if (rows_[i].allocSize < rows_[minIndex_].allocSize) minIndex_ = i;
    }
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
