// Making a forecast: the highest used space of each calendar day of the last
// two weeks, a Theil-Sen line through those points (the median of all pair
// slopes, robust to one cleanup), and the day it reaches the capacity.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "DiskWatch/DiskForecast.hpp"
#include "DiskWatch/VolumeSample.hpp"
#include "Model/Date.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::DiskForecastRules {

inline constexpr int windowDays = 14;
inline constexpr int minimumDays = 3;
inline constexpr double horizonDays = 90.0;
inline constexpr std::chrono::seconds maxSampleAge{172'800};

struct DailyMax {
    std::int64_t day = 0;  // whole days since the first day with samples
    std::int64_t used = 0;

    friend bool operator==(const DailyMax&, const DailyMax&) = default;
};

struct Trend {
    double slope = 0;      // bytes per day
    double intercept = 0;  // bytes at day 0
    double agreement = 0;  // share of pair slopes above 0
    double spread = 0;     // median absolute residual
    double span = 0;       // last day minus first day

    friend bool operator==(const Trend&, const Trend&) = default;
};

// Absent whenever the data does not support a forecast.
std::optional<DiskForecast> forecast(const std::vector<VolumeSample>& samples, Date now, const Calendar& calendar);
std::vector<DailyMax> dailyMaxima(const std::vector<VolumeSample>& samples, const Calendar& calendar);
double median(std::vector<double> values);
std::optional<Trend> theilSen(const std::vector<std::pair<double, double>>& points);

}  // namespace velmora::DiskForecastRules
