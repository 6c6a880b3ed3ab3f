// The summary week.
#include "DiskWatch/WatchWeekly.hpp"

#include <algorithm>
#include <limits>

#include "DiskWatch/WatchRuleEngine.hpp"

namespace velmora::WatchWeekly {

// False until a week has started. A week that has lasted exactly `interval` already counts as due.
bool isDue(const WatchRuleState& state, Date now) {
    return state.weekStartedAt && now - *state.weekStartedAt >= interval;
}

void startWeek(WatchRuleState& state, Date now) {
    state.weekStartedAt = now;
    state.weekBaseline.clear();
    state.weekBaselineAt.clear();
}

std::optional<WatchWeeklySummary> summary(std::optional<std::int64_t> usedChange, const WatchRuleState& state,
                                          const WatchRuleSettings& settings) {
    if (!state.weekStartedAt) return std::nullopt;
    const Date weekStart = *state.weekStartedAt;
    std::vector<WatchWeeklySummary::Growth> growths;
    for (const auto& [name, entry] : state.sources) {
        const auto baseline = state.weekBaseline.find(name);
        const auto baselineAt = state.weekBaselineAt.find(name);
        // startWeek clears both maps, so a source stays out of the summary until its new baseline
        // size and time are recorded.
        if (baseline == state.weekBaseline.end() || baselineAt == state.weekBaselineAt.end()) continue;
        // The two bounds differ on purpose of order: a baseline taken exactly at the week's start
        // counts, while a measurement needs a later time.
        if (entry.measuredAt <= weekStart || baselineAt->second < weekStart) continue;
        if (entry.measuredAt <= baselineAt->second) continue;  // only the baseline reading so far
        std::int64_t grown = 0;
        // A difference that does not fit in 64 bits is clamped. Subtraction overflows only when
        // the signs differ, so the sign of currentBytes gives the direction.
        if (__builtin_sub_overflow(entry.currentBytes, baseline->second, &grown)) {
            grown = entry.currentBytes < 0 ? std::numeric_limits<std::int64_t>::min()
                                           : std::numeric_limits<std::int64_t>::max();
        }
        // From a 2.0 GB baseline, 2.4 GB now is 400,000,000 bytes of growth and is dropped; 2.5 GB
        // is kept.
        if (grown >= minimumSourceGrowth) growths.push_back({name, grown});
    }
    // Sorting must precede the cut to maxSources. Equal growths fall back to the name, which keeps
    // the result stable between runs.
    std::sort(growths.begin(), growths.end(), [](const auto& a, const auto& b) {
        return a.bytes != b.bytes ? a.bytes > b.bytes : a.source < b.source;
    });
    if (growths.size() > maxSources) growths.resize(maxSources);
    const auto over = WatchRuleEngine::overLimit(settings, state);
    std::optional<std::string> overSource;
    if (!over.empty()) overSource = over.front().source;
    // An unknown change counts as 0, so such a week is reported only when a source is over its
    // limit; growth of single sources does not suffice.
    const std::int64_t change = usedChange.value_or(0);
    if (change < minimumGrowth && !overSource) return std::nullopt;
    return WatchWeeklySummary{change, std::move(growths), std::move(overSource)};
}

}  // namespace velmora::WatchWeekly
