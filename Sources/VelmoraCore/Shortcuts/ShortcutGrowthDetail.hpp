// Where recent growth went, as the what-grew answer needs it: the bytes of
// the files added in the period and the growth explanation's headline.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Investigation/GrowthExplanation.hpp"

namespace velmora {

struct ShortcutGrowthDetail {
    std::int64_t totalBytes = 0;
    std::string headline;

    ShortcutGrowthDetail() = default;
    ShortcutGrowthDetail(std::int64_t totalBytes, std::string headline)
        : totalBytes(totalBytes), headline(std::move(headline)) {}
    explicit ShortcutGrowthDetail(const GrowthExplanation& explanation)
        : totalBytes(explanation.totalBytes), headline(explanation.headline) {}

    bool operator==(const ShortcutGrowthDetail&) const = default;
};

}  // namespace velmora
