// The largest rows of a stream, at most `limit` of them: only a strictly
// larger row replaces the smallest kept one, so among equal sizes the
// earliest rows stay. Of several smallest kept rows, the one in the lowest
// slot goes, and the new row takes its slot; a heap of (size, slot) finds it
// without a pass over the kept rows.
#pragma once

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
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
    using Slot = std::pair<std::int64_t, std::size_t>;  // size, index in rows_

    std::vector<CategoryPathRow> rows_;
    std::priority_queue<Slot, std::vector<Slot>, std::greater<>> smallest_;
};

}  // namespace velmora
