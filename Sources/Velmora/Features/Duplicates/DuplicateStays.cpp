/*
 * Works out how many bytes a duplicate cleanup can free, leaving out files that must remain in
 * place. The public figures differ in scope, one group or a whole search, and in whether local
 * snapshots have thinned. They lead to two private sums: the search-wide one picks the kept copy
 * per group and adds up the per-group one, which asks stays() about each file of the other copies.
 */
#include "Features/Duplicates/DuplicateStays.hpp"

#include "Duplicates/DuplicatePlanner.hpp"
#include "Duplicates/DuplicateRules.hpp"

namespace velmora {

DuplicateStays::DuplicateStays(const std::string& home, ProtectionList protection)
    : stores_(ModelStoreRoots::forHome(home)), protection_(std::move(protection)) {}

bool DuplicateStays::stays(std::string_view path) const {
    if (DuplicateRules::modelStoreRefusal(path, stores_)) return true;
    // The empty check comes first, so no verdict is asked of a list that has nothing to withhold.
    return !protection_.isEmpty() && !protection_.verdict(path).isAllowed();
}

std::int64_t DuplicateStays::freeableBytes(const DuplicateGroup& group, const std::string& keep) const {
    return freeable(group, keep, false);
}

std::int64_t DuplicateStays::freeableBytesAfterSnapshots(const DuplicateGroup& group,
                                                         const std::string& keep) const {
    return freeable(group, keep, true);
}

std::int64_t DuplicateStays::freeableBytes(const DuplicateSearchResult& result,
                                           const Choices& choices) const {
    return freeable(result, choices, false);
}

std::int64_t DuplicateStays::freeableBytesAfterSnapshots(const DuplicateSearchResult& result,
                                                         const Choices& choices) const {
    return freeable(result, choices, true);
}

std::int64_t DuplicateStays::freeable(const DuplicateSearchResult& result, const Choices& choices,
                                      bool afterSnapshots) const {
    std::int64_t total = 0;
    for (const auto& group : result.groups) {
        const auto found = choices.find(group.id);
        const auto keep =
            found != choices.end() ? found->second.keep : DuplicateChoice::defaultFor(group).keep;
        total += freeable(group, keep, afterSnapshots);
    }
    return total;
}

std::int64_t DuplicateStays::freeable(const DuplicateGroup& group, const std::string& keep,
                                      bool afterSnapshots) const {
    std::int64_t total = 0;
    for (const auto& copy : group.copies) {
        // A keep that matches no copy skips nothing, so the sum then covers the whole group.
        if (copy.id() == keep) continue;
        const auto bytes = afterSnapshots ? copy.exclusiveBytesAfterSnapshots() : copy.exclusiveBytes();
        // The shares line up with copy.files by index. If the split is 40, 30 and 30 and the
        // second file stays, 70 is added.
        const auto shares = DuplicatePlanner::split(bytes, static_cast<std::int64_t>(copy.files.size()));
        for (std::size_t i = 0; i < copy.files.size(); ++i) {
            if (!stays(copy.files[i].path)) total += shares[i];
        }
    }
    return total;
}

}  // namespace velmora
