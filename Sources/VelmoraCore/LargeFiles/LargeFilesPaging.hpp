// The page arithmetic of a large-file list: rows shown a hundred more at a
// time, at most 500 rows held.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "LargeFiles/LargeFileRow.hpp"

namespace velmora::LargeFilesPaging {

inline constexpr std::int64_t pageSize = 100;
inline constexpr std::int64_t keep = 500;

// The first `count` rows (none for 0 or less), as a view of the list.
inline std::span<const LargeFileRow> visible(const std::vector<LargeFileRow>& rows, std::int64_t count) {
    const auto n = std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(rows.size()));
    return std::span<const LargeFileRow>(rows.data(), static_cast<std::size_t>(n));
}

// The count to show after a request for more rows.
inline std::int64_t next(std::int64_t current, std::int64_t total) { return std::min(total, current + pageSize); }

// How many rows are not shown, never below 0.
inline std::int64_t hidden(const std::vector<LargeFileRow>& rows, std::int64_t count) {
    return std::max<std::int64_t>(static_cast<std::int64_t>(rows.size()) - std::max<std::int64_t>(count, 0), 0);
}

}  // namespace velmora::LargeFilesPaging
