/*
 * Turns dates into short texts in two ways: month and day texts go through the given calendar,
 * while ages count elapsed seconds and use no calendar, so a date from late yesterday evening can
 * still read "today".
 */
#include "Unused/UnusedFormat.hpp"

#include <algorithm>
#include <array>
#include <chrono>

#include <fmt/format.h>

namespace velmora::UnusedFormat {

namespace {

constexpr std::array<const char*, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

double unixSeconds(UnusedDate date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

const char* monthName(int month) {
    // The clamp keeps the table index within 0 to 11: month 0 gives "Jan" and month 13 gives
    // "Dec".
    return monthNames[static_cast<std::size_t>(std::clamp(month, 1, 12) - 1)];
}

}  // namespace

const Calendar& systemCalendar() {
    static const Calendar calendar = Calendar::system();
    return calendar;
}

std::string monthYear(UnusedDate date, const Calendar& calendar) {
    const auto civil = calendar.components(unixSeconds(date));
    if (!civil) return {};
    return fmt::format("{} {:04}", monthName(civil->month), civil->year);
}

std::string day(UnusedDate date, UnusedDate now, const Calendar& calendar) {
    const auto civil = calendar.components(unixSeconds(date));
    const auto today = calendar.components(unixSeconds(now));
    // A date the calendar cannot split gives an empty text; if only `now` fails, the form with the
    // year is used.
    if (!civil) return {};
    if (today && today->year == civil->year) return fmt::format("{} {}", monthName(civil->month), civil->day);
    return fmt::format("{} {:04}", monthName(civil->month), civil->year);
}

// The divisions drop the remainder: 100 days give "3 mo", 729 give "24 mo" and 730 give "2 yr".
std::string age(UnusedDate date, UnusedDate now) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now - date).count();
    const long long days = seconds / 86'400;  // truncated toward zero
    if (days <= 0) return "today";
    if (days == 1) return "1 day";
    if (days <= 59) return fmt::format("{} days", days);
    if (days <= 729) return fmt::format("{} mo", days / 30);
    return fmt::format("{} yr", days / 365);
}

std::string ago(UnusedDate date, UnusedDate now) {
    const std::string text = age(date, now);
    return text == "today" ? text : text + " ago";
}

}  // namespace velmora::UnusedFormat
