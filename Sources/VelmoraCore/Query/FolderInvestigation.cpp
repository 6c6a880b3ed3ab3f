// The figures every reader of an investigation derives the same way.
#include "Query/FolderInvestigation.hpp"

#include <algorithm>

namespace velmora {

// The root is answered first because cutting after its only slash would leave an empty name. Text
// without any slash comes back whole.
std::string FolderInvestigation::name() const {
    if (path == "/") return "/";
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<TypeMixSlice> FolderInvestigation::dominantFamily() const {
    // Returns the first slice that qualifies, so this is the largest family only while typeMix
    // stays sorted largest first.
    for (const auto& slice : typeMix) {
        if (slice.family != FileTypeFamily::other && slice.bytes > 0) return slice;
    }
    return std::nullopt;
}

const AgeProfile& FolderInvestigation::preferredAge() const {
    const std::int64_t larger = std::max<std::int64_t>({added.totalBytes(), modified.totalBytes(), 0});
    const std::int64_t addedDated = added.datedBytes();
    // With a larger profile of 100 bytes, 50 dated added bytes choose the added dates, while 49
    // fall through to the modified ones. The result refers to a member, so it is valid only as
    // long as this object.
    if (addedDated > 0 && addedDated * 2 >= larger) return added;
    if (modified.datedBytes() > 0) return modified;
    return added;
}

std::int64_t FolderInvestigation::reclaimableBytes() const {
    std::int64_t sum = 0;
    for (const auto& item : reclaimable) sum += item.bytes;
    return sum;
}

std::int64_t FolderInvestigation::reclaimableBytes(ReclaimSafety tier) const {
    std::int64_t sum = 0;
    for (const auto& item : reclaimable) {
        if (item.tier == tier) sum += item.bytes;
    }
    return sum;
}

std::vector<ReclaimableGroup> FolderInvestigation::reclaimableGroups() const {
    std::vector<ReclaimableGroup> groups;
    for (const auto& item : reclaimable) {
        // Items share a group only when both source and tier agree, so one source can appear once
        // per tier.
        const auto it = std::find_if(groups.begin(), groups.end(), [&](const ReclaimableGroup& group) {
            return group.source == item.source && group.tier == item.tier;
        });
        if (it == groups.end()) {
            groups.push_back({item.source, item.tier, item.bytes, 1});
        } else {
            it->bytes += item.bytes;
            it->count += 1;
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const ReclaimableGroup& a, const ReclaimableGroup& b) {
        // Equal byte totals fall back to the id, so the order does not depend on which item came
        // first.
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.id() < b.id();
    });
    return groups;
}

}  // namespace velmora
