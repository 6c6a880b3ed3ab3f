// Where new disk space went: per-path growth labelled by well-known growth
// places, path signatures, developer-cache rows and unused items, grouped,
// summed into explained and unexplained bytes, with a headline, short facts
// and the reclaimable rows in and around the grown paths. Pure computation
// over values; never fails. `shortBytes` is the compact byte text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Investigation/GrowthExplanation.hpp"
#include "Investigation/GrowthExplanationContext.hpp"
#include "Model/Date.hpp"
#include "Model/GrowthItem.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::GrowthExplainer {

struct LabelMatch {
    std::string label;
    GrowthExplanationSource source = GrowthExplanationSource::hotFolder;
    std::optional<std::string> detail;
    bool operator==(const LabelMatch&) const = default;
};

inline constexpr std::size_t maxReclaimable = 8;

// "Includes growth before this event", in the language active when first asked.
const std::string& includesEarlierGrowthFact();

GrowthExplanation explain(const std::vector<GrowthItem>& items, const GrowthSubject& subject,
                          const GrowthExplanationContext& context);

std::optional<LabelMatch> label(std::string_view path, const GrowthExplanationContext& context);

std::optional<DevCacheRecord> coveringDetectorRow(std::string_view path, const std::vector<DevCacheRecord>& caches);

std::optional<UnusedItem> coveringUnusedItem(std::string_view path, const std::vector<UnusedItem>& unused);

std::vector<GrowthReclaimable> reclaimableRows(const std::vector<std::string>& paths,
                                               const GrowthExplanationContext& context);

// "No growth to explain" without growth, "No folders attributed." for a
// growth that no item accounts for; else after the largest groups or item.
std::string headline(const std::vector<GrowthLabelGroup>& groups, const std::vector<GrowthExplainedItem>& items,
                     std::int64_t totalBytes, std::string_view home);

std::vector<std::string> facts(const std::vector<GrowthLabelGroup>& groups,
                               const std::vector<GrowthReclaimable>& reclaimable, std::int64_t unexplainedBytes,
                               std::int64_t totalBytes, std::optional<std::int64_t> snapshotCount,
                               const std::vector<std::string>& method);

// "Measured against the Mar 4 scan", the date in the time zone.
std::string measuredAgainstFact(Date date, const std::string& timeZone);

}  // namespace velmora::GrowthExplainer
