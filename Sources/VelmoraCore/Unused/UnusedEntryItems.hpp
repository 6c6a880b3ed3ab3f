// The items a reclaim of an Unused entry acts on: a read-only run of items
// that an entry shares with the list it was built from, or holds alone. A
// catalog of a scan's items makes each item's entry point at that item in
// the scan's own list, so building and freeing a catalog copies and frees no
// item; an entry copied out of its catalog keeps the list alive.
// A plain value: copies share the items, which never change; safe to read
// and copy on any thread.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

#include "UnusedValues/UnusedItem.hpp"

namespace velmora {

class UnusedEntryItems {
public:
    using value_type = UnusedItem;
    using size_type = std::size_t;
    using const_iterator = const UnusedItem*;
    using iterator = const_iterator;

    UnusedEntryItems() = default;
    // Holds the items alone.
    UnusedEntryItems(std::vector<UnusedItem> items);  // NOLINT: a list of items stands for them
    UnusedEntryItems(std::initializer_list<UnusedItem> items);
    // Shares `count` items of the list from `first`, copying none.
    UnusedEntryItems(const std::shared_ptr<const std::vector<UnusedItem>>& list, std::size_t first,
                     std::size_t count);

    const UnusedItem* data() const { return first_.get(); }
    const_iterator begin() const { return first_.get(); }
    const_iterator end() const { return first_.get() + count_; }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const UnusedItem& front() const { return *first_; }
    const UnusedItem& operator[](std::size_t at) const { return first_.get()[at]; }
    void clear();
    // A copy of the items.
    std::vector<UnusedItem> vector() const { return {begin(), end()}; }

    // Equal when the items are, wherever they are kept.
    friend bool operator==(const UnusedEntryItems& a, const UnusedEntryItems& b);
    friend bool operator==(const UnusedEntryItems& a, const std::vector<UnusedItem>& b);

private:
    std::shared_ptr<const UnusedItem> first_;  // keeps the list it points into alive
    std::size_t count_ = 0;
};

}  // namespace velmora
