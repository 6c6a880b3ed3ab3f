/*
 * Builds and compares runs of items held through one aliasing shared pointer: it points at the
 * run's first item but owns the whole list, so a copy of a run keeps the full list alive.
 */
#include "Unused/UnusedEntryItems.hpp"

#include <algorithm>
#include <utility>

namespace velmora {

UnusedEntryItems::UnusedEntryItems(std::vector<UnusedItem> items) {
    // An empty vector leaves the default state, a null pointer with count 0, and allocates no
    // list.
    if (items.empty()) return;
    const auto list = std::make_shared<const std::vector<UnusedItem>>(std::move(items));
    *this = UnusedEntryItems(list, 0, list->size());
}

UnusedEntryItems::UnusedEntryItems(std::initializer_list<UnusedItem> items)
    : UnusedEntryItems(std::vector<UnusedItem>(items)) {}

// The caller keeps `first` + `count` within the list. A count of 0 gives a null pointer, so an
// empty run does not hold the list.
UnusedEntryItems::UnusedEntryItems(const std::shared_ptr<const std::vector<UnusedItem>>& list,
                                   std::size_t first, std::size_t count)
    : first_(count == 0 ? nullptr : std::shared_ptr<const UnusedItem>(list, list->data() + first)),
      count_(count) {}

void UnusedEntryItems::clear() {
    first_.reset();
    count_ = 0;
}

bool operator==(const UnusedEntryItems& a, const UnusedEntryItems& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const UnusedEntryItems& a, const std::vector<UnusedItem>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace velmora
