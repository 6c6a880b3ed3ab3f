// Per-category byte figures of folder trees and rollups: seven signed 64-bit
// slots, 0 to 5 in the order of Categories::allCases and 6 for records
// without a recognised category.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Model/Category.hpp"

namespace velmora {

using CategorySlots = std::array<std::int64_t, 7>;

namespace CategorySlot {

inline constexpr int count = 7;

// A slot number as it came from SQL or a payload: 0 to 5 stay, anything else is 6.
inline int clamp(long long slot) {
    return slot >= 0 && slot <= 5 ? static_cast<int>(slot) : 6;
}

// Sums wrap instead of overflowing: figures decoded from a damaged payload
// must never make arithmetic undefined.
inline std::int64_t add(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t subtract(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

inline void addAll(CategorySlots& into, const CategorySlots& other) {
    for (int i = 0; i < count; ++i) into[i] = add(into[i], other[i]);
}

// The slot with the largest value above 0 (the lower slot on a tie); none
// when no slot is above 0 or the winner is slot 6.
std::optional<Category> dominant(const CategorySlots& slots);

}  // namespace CategorySlot
}  // namespace velmora
