// Where new disk space went: the subject explained, a headline, short facts,
// the growth by label, per path, the reclaimable candidates, the explained
// and unexplained bytes and the kinds of knowledge used. Stored as a JSON
// document on growth events (GrowthExplanationDocument).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Investigation/GrowthExplainedItem.hpp"
#include "Investigation/GrowthExplanationSource.hpp"
#include "Investigation/GrowthLabelGroup.hpp"
#include "Investigation/GrowthReclaimable.hpp"
#include "Investigation/GrowthSubject.hpp"

namespace velmora {

struct GrowthExplanation {
    static constexpr std::size_t maxFacts = 4;
    static constexpr std::size_t maxFactLength = 60;

    GrowthSubject subject;
    std::string headline;
    std::vector<std::string> facts;
    std::vector<GrowthLabelGroup> groups;
    std::vector<GrowthExplainedItem> items;
    std::vector<GrowthReclaimable> reclaimable;
    std::int64_t totalBytes = 0;
    std::int64_t explainedBytes = 0;    // never above totalBytes
    std::int64_t unexplainedBytes = 0;  // never negative; the two add up to totalBytes
    std::vector<GrowthExplanationSource> sources;  // each once, in declared order
    std::optional<std::int64_t> snapshotCount;

    std::int64_t reclaimableBytes() const {
        std::int64_t sum = 0;
        for (const auto& row : reclaimable) sum += row.bytes;
        return sum;
    }
    bool operator==(const GrowthExplanation&) const = default;
};

}  // namespace velmora
