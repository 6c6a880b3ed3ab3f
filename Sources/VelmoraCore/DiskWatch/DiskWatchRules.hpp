// The disk watch's decisions, as pure functions: given the recent samples of
// one volume (oldest first, the newest stored last), its open events, the
// last notified closed events and the settings, which events open, update,
// notify or close. Growth: used space grew by at least the threshold within a
// day, confirmed by a sample at least ten minutes older. Low space: free
// space under the floor, confirmed the same way, closing only at 110 % of the
// floor. A quiet time (a scan running or just ended) blocks opening and
// notifying, never updating or closing. Reads no clock and no store.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "DiskWatch/GrowthReading.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "DiskWatch/WatchAction.hpp"
#include "Model/Date.hpp"

namespace velmora::DiskWatchRules {

inline constexpr std::chrono::seconds window{86'400};
inline constexpr std::chrono::seconds confirmationGap{600};
inline constexpr std::chrono::seconds growthMaxOpen{604'800};
inline constexpr std::chrono::seconds lowFreeRenotifyInterval{86'400};
inline constexpr std::chrono::seconds scanQuietTail{300};
inline constexpr double lowFreeCloseFactor = 1.1;
inline constexpr std::int64_t purgeableNoiseBytes = 500'000'000;
inline constexpr std::chrono::seconds noticeCarryOver{86'400};

// The last notice of a closed event: when, and the figure it reported.
struct PriorNotice {
    Date at{};
    std::int64_t delta = 0;
    bool operator==(const PriorNotice&) const = default;
};

// All growth actions first, then all low-space actions. No actions without
// samples or when the newest sample has no id.
std::vector<WatchAction> evaluate(const std::vector<VolumeSample>& samples, const DiskWatchSettings& settings,
                                  const std::vector<GrowthEvent>& openEvents, Date now,
                                  std::optional<Date> scanQuietUntil,
                                  const std::vector<GrowthEvent>& recentlyClosed = {});

std::optional<GrowthReading> growth(std::size_t index, const std::vector<VolumeSample>& samples);
std::optional<std::size_t> baselineIndex(std::size_t index, const std::vector<VolumeSample>& samples);
std::optional<std::size_t> confirmationIndex(std::size_t index, const std::vector<VolumeSample>& samples);
bool isPurgeable(std::size_t index, const std::vector<VolumeSample>& samples);

}  // namespace velmora::DiskWatchRules
