// The largest rows of a stream, at most `limit` of them: only a strictly
// larger row replaces the smallest kept one, so among equal sizes the
// earliest rows stay.
#pragma once

#include <cstdint>
#include <vector>

#include "Query/CategoryPathRow.hpp"

namespace velmora {

class TopPathsCollector {
public:
    explicit TopPathsCollector(std::int64_t limit);

    // Whether a row of that size would enter (read the path only then).
    bool accepts(std::int64_t allocSize) const;
    void offer(CategoryPathRow row);
    // Largest first, equal sizes by path.
    std::vector<CategoryPathRow> sorted() const;

    std::int64_t limit() const { return limit_; }
    const std::vector<CategoryPathRow>& rows() const { return rows_; }

private:
    std::int64_t limit_;
    std::vector<CategoryPathRow> rows_;
    std::size_t minIndex_ = 0;
};

}  // namespace velmora
