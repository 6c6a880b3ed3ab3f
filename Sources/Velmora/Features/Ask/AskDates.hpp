// The dates an on-device model writes into tool arguments ("2024-03-05",
// "2024-3"), read leniently: blanks and tabs at the ends are dropped (line
// breaks are not), the text is split at "-" and only the pieces that are
// whole decimal numbers are kept (one leading "+" allowed); year 1900 to
// 2200 and month 1 to 12, the day held to 1 to 31 (1 when missing). A
// number beyond the 64-bit range counts as the largest value. The date is
// the first moment of that day in the calendar.
#pragma once

#include <optional>
#include <string>

#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

namespace AskDates {

std::optional<Date> parse(const std::optional<std::string>& text,
                          const Calendar& calendar = Calendar::system());

}  // namespace AskDates

}  // namespace velmora
