// The bounded top list of one filter search: keeps the largest rows offered,
// remembering where its smallest row sits so that a row that cannot enter
// costs one comparison. At equal sizes at the cut-off the row offered first
// stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Ask/AskFilterRow.hpp"

namespace velmora {

class AskFilterCollector {
public:
    explicit AskFilterCollector(std::int64_t limit) : limit_(limit) {}

    std::int64_t limit() const { return limit_; }
    std::size_t size() const { return rows_.size(); }
    // Full, and a row of `bytes` would not get in.
    bool rejects(std::int64_t bytes) const {
        return limit_ <= 0 ||
               (static_cast<std::int64_t>(rows_.size()) >= limit_ && rows_[smallest_].bytes >= bytes);
    }

    void offer(AskFilterRow row);
    // The kept rows, larger first, equal bytes by path in byte order.
    std::vector<AskFilterRow> sorted() const;

private:
    std::int64_t limit_;
    std::vector<AskFilterRow> rows_;
    std::size_t smallest_ = 0;
};

}  // namespace velmora
