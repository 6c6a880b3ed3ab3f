// The outcome of one duplicate search over one scan: groups of copies with
// identical content, clone sets that already save space, the files that an
// unfinished swap left behind, and the search's counters. A value; bringing
// it up to date with the disk makes a new one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Duplicates/DuplicateCopy.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Duplicates/DuplicateLeftover.hpp"
#include "ScanEngine/FileCloneFacts.hpp"

namespace velmora {

struct DuplicateSearchResult {
    std::string scanId;
    std::vector<DuplicateGroup> groups;
    std::vector<DuplicateCopy> cloneSets;
    std::int64_t filesChecked = 0;
    std::int64_t bytesHashed = 0;
    std::int64_t minimumBytes = 0;
    std::vector<DuplicateLeftover> leftovers;

    using ReadFacts = std::function<std::optional<FileCloneFacts>(const std::string&)>;
    using InspectLeftover = std::function<std::optional<DuplicateLeftover>(const std::string&)>;

    struct Revalidation;

    // Every group keeping its default copy.
    std::int64_t freeableBytes() const;
    std::int64_t freeableBytesAfterSnapshots() const;
    // What groups and clone sets already save.
    std::int64_t cloneSavedBytes() const;

    // The result brought up to date with the disk without reading contents:
    // every file's facts read anew (defaults: the clone detector), files that
    // vanished or changed dropped, copies formed anew, leftovers inspected
    // anew (default: DuplicateLeftover::inspect). `split` tells that a copy
    // came apart, so the result must be searched again. Never fails.
    Revalidation revalidated(const ReadFacts& readFacts = {}, const InspectLeftover& inspectLeftover = {}) const;

    // The same result with other leftovers.
    DuplicateSearchResult listing(std::vector<DuplicateLeftover> leftovers) const;

    bool operator==(const DuplicateSearchResult&) const = default;
};

struct DuplicateSearchResult::Revalidation {
    DuplicateSearchResult result;
    bool split = false;
};

// Orders clone sets by the bytes they save, largest first, equal ones kept
// in their order.
void orderCloneSets(std::vector<DuplicateCopy>& cloneSets);

}  // namespace velmora
