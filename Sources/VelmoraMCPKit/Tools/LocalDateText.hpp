// ISO 8601 internet date-times in the process's time zone, whole seconds,
// with the zone's offset at that moment ("2026-01-31T00:00:00+01:00"; "Z"
// where the offset is zero). The date-range and growth payloads write their
// dates so; the UTC dates of scans stay with ScanAge::utcText.
#pragma once

#include <chrono>
#include <string>

#include <unicode/timezone.h>

namespace velmora::LocalDateText {

// In the given zone; the seconds are cut toward the past.
std::string iso(std::chrono::sys_seconds date, const icu::TimeZone& zone);
// In the process's time zone (ICU's default zone, which follows TZ).
std::string iso(std::chrono::sys_seconds date);

template <class Duration>
std::string iso(std::chrono::sys_time<Duration> date) {
    return iso(std::chrono::floor<std::chrono::seconds>(date));
}

}  // namespace velmora::LocalDateText
