// The bounds the Ask view gives a filter search.
#pragma once

#include <cstdint>

namespace velmora {

struct AskFilterLimits {
    static constexpr std::int64_t rows = 200;          // rows shown
    static constexpr std::int64_t openedChecks = 300;  // candidates checked against desktop search
    static constexpr std::int64_t openedBatch = 100;   // paths per desktop-search request
};

}  // namespace velmora
