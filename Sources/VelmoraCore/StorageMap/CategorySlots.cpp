/*
 * Finds the category that takes up the most bytes in a set of slots.
 */
#include "StorageMap/CategorySlots.hpp"

namespace velmora::CategorySlot {

std::optional<Category> dominant(const CategorySlots& slots) {
    int best = -1;
    std::int64_t bestValue = 0;
    for (int i = 0; i < count; ++i) {
        if (slots[i] > bestValue) {
            best = i;
            bestValue = slots[i];
        }
    }
    // With 5 in slot 0 and 9 in slot 6 the answer is none, not slot 0's category.
    if (best < 0 || best == 6) return std::nullopt;
    return Categories::fromSlot(best);
}

}  // namespace velmora::CategorySlot
