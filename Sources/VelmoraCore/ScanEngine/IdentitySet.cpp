/*
 * Hash table with linear probing: insert makes room first, then find gives the slot holding the
 * identity or the free one for it, and grow re-places the old identities through the same find.
 */
#include "ScanEngine/IdentitySet.hpp"

#include <cstring>
#include <utility>

namespace velmora {

namespace {

constexpr std::size_t kFirstSlots = 64;

// The inode number's bits decide most; the volume's tell volumes apart.
std::size_t hashOf(const IdentitySet::Identity& identity) {
    std::uint64_t inode = 0;
    std::uint64_t volume = 0;
    std::memcpy(&inode, identity.data(), sizeof inode);
    std::memcpy(&volume, identity.data() + sizeof inode, sizeof volume);
    std::uint64_t h = inode ^ (volume * 0x9E3779B97F4A7C15ULL);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

}  // namespace

std::size_t IdentitySet::find(const Identity& identity) const {
    const std::size_t mask = slots_.size() - 1;
    // Masking works as a modulo because the length is a power of two: with 64 slots, a probe past
    // 63 wraps to 0.
    std::size_t at = hashOf(identity) & mask;
    while (slots_[at].used && slots_[at].identity != identity) at = (at + 1) & mask;
    return at;
}

void IdentitySet::grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.used) slots_[find(slot.identity)] = slot;
    }
}

bool IdentitySet::insert(const Identity& identity) {
    // Must precede find, which needs a non-empty table with a free slot to stop at. With 64 slots
    // and 32 identities held, 2 * 33 = 66 exceeds 64, so the table doubles to 128.
    if (2 * (size_ + 1) > slots_.size()) grow();
    Slot& slot = slots_[find(identity)];
    if (slot.used) return false;
    slot.identity = identity;
    slot.used = true;
    ++size_;
    return true;
}

}  // namespace velmora
