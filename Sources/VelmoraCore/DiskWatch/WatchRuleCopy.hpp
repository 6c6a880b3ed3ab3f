// The words of the watch rules: a rule's notice, a batch of notices, the
// tray panel's over-limit line, a rule's header label, the line on bytes
// left to confirm, and the weekly summary.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "DiskWatch/NotificationText.hpp"
#include "DiskWatch/WatchRuleNotice.hpp"
#include "DiskWatch/WatchRuleStatus.hpp"
#include "DiskWatch/WatchWeeklySummary.hpp"

namespace velmora::WatchRuleCopy {

// From this many notices arriving together, one batch notification is posted.
inline constexpr std::size_t batchThreshold = 3;

// The source's display name with what it holds: "Docker", "Ollama models",
// "Codex leftovers", "Xcode caches".
std::string subject(std::string_view source);
// "Docker passed 30 GB" / "31.2 GB now, plan ready".
NotificationText notification(const WatchRuleNotice& notice, bool planReady);
// "3 tools passed their limits" / "Xcode 48 GB, Docker 35 GB +1 more".
NotificationText batch(const std::vector<WatchRuleNotice>& notices);
// "+4.2 GB to confirm in Dev Caches".
std::string confirmLine(std::int64_t bytes);
// "Docker 35 GB, over 30 GB +2 more"; absent for no statuses or an unmeasured first one.
std::optional<std::string> menuLine(const std::vector<WatchRuleStatus>& statuses);
// "Alert" / "Alert over 30 GB".
std::string headerLabel(std::optional<std::int64_t> limitBytes);
// "This week +6.2 GB" / "Docker 2.1 GB, Xcode 800 MB. Node over its limit".
NotificationText weekly(const WatchWeeklySummary& summary);

}  // namespace velmora::WatchRuleCopy
