// A set of 16-byte file identities (the resource identifiers both walkers
// make: inode number, then volume identifier) in one open-addressed table.
// Adding an identity allocates nothing but the table's growth, and the set
// is freed as one block however many it holds: a parallel walk adds the
// identity of every folder it meets, under one lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora {

class IdentitySet {
public:
    static constexpr std::size_t kIdentitySize = 16;
    using Identity = std::array<std::uint8_t, kIdentitySize>;

    // True when the identity was not in the set; it is from now on.
    bool insert(const Identity& identity);
    std::size_t size() const { return size_; }

private:
    struct Slot {
        Identity identity{};
        bool used = false;
    };

    // Where the identity is, or the free slot where it belongs.
    std::size_t find(const Identity& identity) const;
    void grow();

    std::vector<Slot> slots_;  // a power of two long, at most half full
    std::size_t size_ = 0;
};

}  // namespace velmora
