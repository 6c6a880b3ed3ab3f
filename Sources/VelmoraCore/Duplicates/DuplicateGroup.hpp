// Files with identical content, as the stored copies they form: the copy
// with the most files first (a clone set), then the oldest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Duplicates/DuplicateCopy.hpp"

namespace velmora {

struct DuplicateGroup {
    std::string id;  // the content digest as lower-case hexadecimal
    std::int64_t size = 0;
    std::vector<DuplicateCopy> copies;
    // Other copies may be replaced by clones of a kept one: the volume can
    // clone, every file is on one device, none in a synced folder.
    bool cloneEligible = false;

    // Stores the copies in group order.
    static DuplicateGroup make(std::string id, std::int64_t size, std::vector<DuplicateCopy> copies,
                               bool cloneEligible);
    // Group order (stable): more files first; with equal counts, the earlier
    // oldest date; with equal dates, the first path with fewer characters,
    // then the smaller path.
    static std::vector<DuplicateCopy> ordered(std::vector<DuplicateCopy> copies);

    std::vector<DuplicateFile> files() const;
    std::size_t fileCount() const;
    std::string name() const { return copies.front().source().name(); }
    const std::string& defaultKeep() const { return copies.front().id(); }
    // The copy whose id is the path; none when no copy has it.
    const DuplicateCopy* copy(const std::string& path) const;

    std::int64_t freeableBytes(const std::string& keeping) const;
    std::int64_t freeableBytesAfterSnapshots(const std::string& keeping) const;
    std::int64_t cloneSavedBytes() const;

    bool operator==(const DuplicateGroup&) const = default;
};

}  // namespace velmora
