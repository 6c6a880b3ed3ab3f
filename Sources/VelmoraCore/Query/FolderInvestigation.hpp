// Why one path of one scan is the size it is: its largest direct children,
// its mix of file types, the age of its bytes, its growth since an earlier
// scan, the reclaimable things inside it, the developer-cache location
// around it, its curated facts and a one-line headline. Built once by the
// investigation, then only read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/ReclaimSafety.hpp"
#include "PathSignatures/PathSignatureMatch.hpp"
#include "Query/AgeProfile.hpp"
#include "Query/FolderGrowth.hpp"
#include "Query/InvestigationChild.hpp"
#include "Query/InvestigationProfileCoverage.hpp"
#include "Query/InvestigationReclaimable.hpp"
#include "Query/ReclaimableGroup.hpp"
#include "Query/TypeMixSlice.hpp"

namespace velmora {

struct FolderInvestigation {
    std::string scanId;
    std::string path;  // expanded: absolute, no trailing "/", the root "/"
    bool isIndexed = false;
    bool isDirectory = false;
    std::int64_t totalBytes = 0;  // allocated bytes at and below the path
    std::int64_t fileCount = 0;
    std::vector<InvestigationChild> children;  // largest first
    std::int64_t otherChildrenBytes = 0;
    std::int64_t otherChildrenCount = 0;
    std::vector<TypeMixSlice> typeMix;  // largest first
    AgeProfile added = AgeProfile::empty(FileDateField::added);
    AgeProfile modified = AgeProfile::empty(FileDateField::modified);
    InvestigationProfileCoverage coverage;
    std::int64_t buildProjectCount = 0;
    std::optional<FolderGrowth> growth;
    std::vector<InvestigationReclaimable> reclaimable;  // inside the path, no byte twice
    std::optional<InvestigationReclaimable> enclosing;
    std::optional<PathSignatureMatch> signature;
    std::string headline;
    double durationSeconds = 0;

    bool operator==(const FolderInvestigation&) const = default;

    // "/" for the root, else the last component of the path.
    std::string name() const;
    // The largest family other than `other` with bytes; none without one.
    std::optional<TypeMixSlice> dominantFamily() const;
    // The added dates when the bytes carrying one reach half of the larger
    // profile, else the modified dates when any carry one, else the added.
    const AgeProfile& preferredAge() const;
    // The reclaimable bytes inside the path (`enclosing` not counted).
    std::int64_t reclaimableBytes() const;
    std::int64_t reclaimableBytes(ReclaimSafety tier) const;
    // One group per source and tier present, most bytes first, then by id.
    std::vector<ReclaimableGroup> reclaimableGroups() const;
};

}  // namespace velmora
