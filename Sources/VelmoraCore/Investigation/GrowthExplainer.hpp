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
// A group or item under this share of the growth is not what the headline
// names it by.
inline constexpr double negligibleShare = 0.01;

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
// growth that no item accounts for, "Mostly no known source (<bytes>)" when
// the largest group (or item) is a negligible share of it; else after the
// largest groups or item.
std::string headline(const std::vector<GrowthLabelGroup>& groups, const std::vector<GrowthExplainedItem>& items,
                     std::int64_t totalBytes, std::string_view home);

std::vector<std::string> facts(const std::vector<GrowthLabelGroup>& groups,
                               const std::vector<GrowthReclaimable>& reclaimable, std::int64_t unexplainedBytes,
                               std::int64_t totalBytes, std::optional<std::int64_t> snapshotCount,
                               const std::vector<std::string>& method);

// The totals, headline and facts of an explanation from its subject,
// groups, items, reclaimable rows and snapshot count.
void summarise(GrowthExplanation& explanation, std::string_view home, const std::string& timeZone);

// A growth event's explanation made when the event was smaller, for the
// event's size now: its totals, headline and facts summed again over the
// same folders (unchanged when the size is the same).
GrowthExplanation forEventSize(GrowthExplanation explanation, std::int64_t eventDeltaBytes,
                               std::string_view home, const std::string& timeZone);

// "Measured against the Mar 4 scan", the date in the time zone.
std::string measuredAgainstFact(Date date, const std::string& timeZone);

}  // namespace velmora::GrowthExplainer
