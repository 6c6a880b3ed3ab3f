// The texts of a scan's progress: counts, bytes, rates, durations, time left
// and root labels, used in progress events, scan logs and fallback reasons.
// Durations, rates and time left are looked up through L10n with their
// English form as key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velmora::ScanProgressFormat {

// 1234567 -> "1,234,567" in the display locale's grouping.
std::string count(std::int64_t n);
// The grouped count in the text that fits it: `one` ("{} file") for 1, else
// `many` ("{} files").
std::string counted(std::int64_t n, std::string_view one, std::string_view many);
// ByteUnits' size text with one blank: "999 B", "1.00 MB".
std::string bytes(std::int64_t n);
// Units per second to two significant digits: "1,200 a second"; "0 a second"
// for anything not positive and finite.
std::string rate(double perSecond);
// "under 0.1 s", "2.5 s", "2 min 5 s", "1 h 1 min".
std::string duration(double seconds);
// "Less than a minute left", "About 2 min left", "About 1 h 5 min left".
std::string timeLeft(double seconds);
// "~" for the home folder, "~/..." below it, the path itself otherwise.
std::string path(const std::string& p, const std::string& home);

}  // namespace velmora::ScanProgressFormat
