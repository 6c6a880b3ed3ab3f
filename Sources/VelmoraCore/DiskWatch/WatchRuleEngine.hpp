// The logic of the watch rules, as pure functions over the settings and the
// state: takes readings into the state, decides which ruled sources passed
// their limit or a further step and should be notified (at most once a day
// per source), and builds the statuses the views and the tools show. It
// sends nothing: the caller posts the notices and saves the state.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "DiskWatch/WatchRuleNotice.hpp"
#include "DiskWatch/WatchRuleReading.hpp"
#include "DiskWatch/WatchRuleSettings.hpp"
#include "DiskWatch/WatchRuleState.hpp"
#include "DiskWatch/WatchRuleStatus.hpp"
#include "Model/Date.hpp"

namespace velmora::WatchRuleEngine {

using Readings = std::map<std::string, WatchRuleReading>;

inline constexpr std::int64_t maxStep = 10'000'000'000;
inline constexpr std::chrono::seconds dailyCap{86'400};
// How far a stored measurement time may lie ahead of now before it stops
// holding back readings (a clock that was set back).
inline constexpr std::chrono::seconds clockSlack{60};

// The limit within 1 GB...10 GB.
std::int64_t step(std::int64_t limitBytes);
// Whole steps above the limit; absent below it or for a limit of 0 or less.
std::optional<int> level(std::int64_t currentBytes, std::int64_t limitBytes);

void apply(const Readings& readings, WatchRuleState& state, Date now);
// The notices in rule order.
std::vector<WatchRuleNotice> evaluate(const WatchRuleSettings& settings, WatchRuleState& state,
                                      const Readings& readings, Date now, bool canNotify);
// Takes back the notice of `source` given at `notifiedAt` that never reached
// the user: the source's notice marks return to `before` (none: no notice
// yet), so neither its level nor the daily cap counts it. A later notice's
// marks stay.
void withdraw(const std::string& source, Date notifiedAt, const std::optional<WatchRuleState::Source>& before,
              WatchRuleState& state);
// Clears the source's slow mark, so it is measured live again.
void ruleEdited(const std::string& source, WatchRuleState& state);
// The ruled sources to measure live now.
std::set<std::string> liveSources(const WatchRuleSettings& settings, const WatchRuleState& state);
// One status per rule, in rule order; a scan newer than the stored reading wins.
std::vector<WatchRuleStatus> statuses(const WatchRuleSettings& settings, const WatchRuleState& state,
                                      const std::map<std::string, std::int64_t>& scanBytes,
                                      std::optional<Date> scanAt);
// The statuses at or over their limit, furthest over first, ties in rule order.
std::vector<WatchRuleStatus> overLimit(const WatchRuleSettings& settings, const WatchRuleState& state);

}  // namespace velmora::WatchRuleEngine
