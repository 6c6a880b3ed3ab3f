// Remembers the identities of files with more than one name, so that a file
// reached under several names is recorded once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmora {

class HardLinkDeduper {
public:
    // False for a link count of 1 or less (nothing is remembered); otherwise
    // true when the identifier was seen before, else it is remembered.
    bool isDuplicate(const std::vector<std::uint8_t>& fileResourceIdentifier, std::int64_t linkCount) {
        if (linkCount <= 1) return false;
        return !seen_
                    .emplace(reinterpret_cast<const char*>(fileResourceIdentifier.data()),
                             fileResourceIdentifier.size())
                    .second;
    }
    std::size_t trackedCount() const { return seen_.size(); }

private:
    std::unordered_set<std::string> seen_;
};

}  // namespace velmora
