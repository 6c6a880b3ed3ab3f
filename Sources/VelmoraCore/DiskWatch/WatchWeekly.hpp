// The summary week of the watch rules: when a week is due, how a new one
// starts (the engine then fills the per-source baselines), and the summary
// of a week, absent for a quiet one.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "DiskWatch/WatchWeeklySummary.hpp"
#include "Model/Date.hpp"

namespace velmora::WatchWeekly {

inline constexpr std::chrono::seconds interval{604'800};
inline constexpr std::int64_t minimumGrowth = 1'000'000'000;
inline constexpr std::int64_t minimumSourceGrowth = 500'000'000;
inline constexpr std::size_t maxSources = 2;

// A week has started and lasted at least `interval`.
bool isDue(const WatchRuleState& state, Date now);
// Starts a week at `now` with empty baselines; measurements and notice marks stay.
void startWeek(WatchRuleState& state, Date now);
// The week's summary; absent without a started week, and for a week whose
// used space grew less than 1 GB while no source is over its limit.
std::optional<WatchWeeklySummary> summary(std::optional<std::int64_t> usedChange, const WatchRuleState& state,
                                          const WatchRuleSettings& settings);

}  // namespace velmora::WatchWeekly
