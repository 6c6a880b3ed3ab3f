// What a duplicate plan leaves where it is: a file in a local model store
// (its tool keeps it) and a file the protection list withholds. The page's
// figures count only what the plan can free; a copy of several files frees
// the share of each file that goes, as the planner splits it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Duplicates/DuplicateChoice.hpp"
#include "Duplicates/DuplicateGroup.hpp"
#include "Duplicates/DuplicateSearchResult.hpp"
#include "ModelLibrary/ModelStoreRoots.hpp"
#include "Protection/ProtectionList.hpp"

namespace velmora {

class DuplicateStays {
public:
    // Nothing stays.
    DuplicateStays() = default;
    DuplicateStays(const std::string& home, ProtectionList protection);

    bool stays(std::string_view path) const;
    // What the copies other than the kept one free now, and once local
    // snapshots thin, leaving out the files that stay.
    std::int64_t freeableBytes(const DuplicateGroup& group, const std::string& keep) const;
    std::int64_t freeableBytesAfterSnapshots(const DuplicateGroup& group, const std::string& keep) const;
    // The same over every group of a search, each keeping its stored choice,
    // else its default one: what the page says it can free, and the
    // sidebar's badge.
    using Choices = std::map<std::string, DuplicateChoice>;
    std::int64_t freeableBytes(const DuplicateSearchResult& result, const Choices& choices) const;
    std::int64_t freeableBytesAfterSnapshots(const DuplicateSearchResult& result,
                                             const Choices& choices) const;

private:
    std::int64_t freeable(const DuplicateGroup& group, const std::string& keep, bool afterSnapshots) const;
    std::int64_t freeable(const DuplicateSearchResult& result, const Choices& choices,
                          bool afterSnapshots) const;

    std::vector<ModelStoreRoot> stores_;
    ProtectionList protection_;
};

}  // namespace velmora
