// Every text of the tray panel: the usage line, the used percentage, the
// free-space warning, the change of the last day, the last disk-watch event,
// relative times, day words and compact counts.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "DiskWatch/DiskWatchSettings.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::MenuBarCopy {

// The last-event line of the panel, drawn as a warning when `isWarning`.
struct EventLine {
    std::string text;
    bool isWarning = false;

    bool operator==(const EventLine&) const = default;
};

// "412 GB used · 88 GB free".
std::string usage(std::int64_t usedBytes, std::int64_t freeBytes);
// df's Use% of used and available space: "82%"; "-" when both are 0, as df
// prints it.
std::string usedPercent(std::int64_t usedBytes, std::int64_t availableBytes);
// "Under your 20 GB floor" while free space is below an active floor.
std::optional<std::string> lowFreeWarning(std::int64_t freeBytes, std::int64_t totalBytes,
                                          const DiskWatchSettings& settings);
// "+3.4 GB", "-1 GB", or "No change" within 50 MB.
std::string dayDelta(std::int64_t bytes);
// The span the day's change covers: "Last 24 h" from 23 h 30 min on (and
// without a span), else "Last 5 h", or "Last 30 min" under an hour.
std::string daySpan(std::optional<std::chrono::seconds> span);
// The line for the last event, with the volume's figures now when known.
EventLine eventLine(const GrowthEvent& event, std::optional<std::int64_t> freeBytes,
                    std::optional<std::int64_t> totalBytes, const DiskWatchSettings& settings, Date now,
                    const Calendar& calendar, std::string_view locale);
// "just now", "12 min ago", "5 h ago", "3 d ago".
std::string ago(Date date, Date now);
// "today", "yesterday", else the localized month and day.
std::string dayWord(Date date, Date now, const Calendar& calendar, std::string_view locale);
// "999", "1.2K", "1000K", "1M", "2.5M"; "0" below 0.
std::string compactCount(std::int64_t count);

}  // namespace velmora::MenuBarCopy
