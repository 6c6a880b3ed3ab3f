// The texts the views make of byte counts, counts, paths and dates, so that
// one figure reads the same on every page: the full form with a space in
// running text, the compact form in badges, the axis form on charts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

std::string formatBytes(std::int64_t bytes);
std::string formatBytesCompact(std::int64_t bytes);
std::string formatBytesAxis(std::int64_t bytes);
// count + 1 tick values in bytes from 0, the last at or above maxValue.
std::vector<double> niceByteTicks(double maxValue, int count);

// A byte count handed over from QML (a double): 0 when it is not finite or
// not above 0, the largest count past the 64-bit range.
std::int64_t byteCount(double value);

// Grouped in the application's locale (the core's display locale).
std::string formatCount(std::int64_t count);

// A share in percent with that many decimals and "%" ("12.5%", with 0 digits
// "12%": an exact half goes to the even neighbour). Written without the C
// library's locale, which Qt sets from the environment; a value that is not
// finite reads as 0.
std::string formatShare(double percent, int digits = 1);

// Running text whose figures stay with their byte units when it wraps: each
// space between a digit and the unit after it ("31.0 GB") becomes a no-break
// space, so that a line never ends between the number and its unit.
std::string figuresHeldToUnits(const std::string& text);

// The system folders kept behind /private shown under their short names
// (none on Linux; the rules say which).
std::string withoutPrivatePrefix(const std::string& path,
                                 const PlatformPathRules& rules = PlatformPathRules::system());
// A path as the views show it: "~" for the home folder and "~/..." for a
// path inside it, every character written out as VisibleName does.
std::string abbreviateHome(const std::string& path, const std::string& home,
                           const PlatformPathRules& rules = PlatformPathRules::system());
std::string abbreviateHome(const std::string& path);

// Abbreviated month, two-digit day, hour in the locale's habit and minutes.
std::string formatShortDate(Date date, const Calendar& calendar, const std::string& locale);
std::string formatShortDate(Date date);

}  // namespace velmora
