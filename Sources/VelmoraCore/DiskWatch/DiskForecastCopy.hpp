// The forecast's sentences for the chart, the panel and a notification, and
// what it rests on.
#pragma once

#include <string>
#include <string_view>

#include "DiskWatch/DiskForecast.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::DiskForecastCopy {

std::string label(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale);
std::string menuLine(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale);
std::string notificationSentence(const DiskForecast& forecast, const Calendar& calendar, std::string_view locale);
std::string detail(const DiskForecast& forecast);

}  // namespace velmora::DiskForecastCopy
