// Remembers the identities of files with more than one name, so that a file
// reached under several names is recorded once.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ScanEngine/IdentitySet.hpp"

namespace velmora {

class HardLinkDeduper {
public:
    // False for a link count of 1 or less (nothing is remembered); otherwise
    // true when the identifier was seen before, else it is remembered.
    bool isDuplicate(const std::vector<std::uint8_t>& fileResourceIdentifier, std::int64_t linkCount) {
        if (linkCount <= 1) return false;
        // The walkers' identifiers all have one size: held in place. Any other
        // size keeps a set of its own.
        if (fileResourceIdentifier.size() == IdentitySet::kIdentitySize) {
            IdentitySet::Identity identity;
            std::copy(fileResourceIdentifier.begin(), fileResourceIdentifier.end(), identity.begin());
            return !identities_.insert(identity);
        }
        return !others_
                    .emplace(reinterpret_cast<const char*>(fileResourceIdentifier.data()),
                             fileResourceIdentifier.size())
                    .second;
    }
    std::size_t trackedCount() const { return identities_.size() + others_.size(); }

private:
    IdentitySet identities_;
    std::unordered_set<std::string> others_;
};

}  // namespace velmora
